/*
 * Reads a whole file into memory under a size limit and words each failure as a reason to show.
 * The rules on file type and size sit in raison_de: the read applies them to the file it has
 * opened, while raison_illisible and endommage apply them to the path's status without opening
 * anything.
 */
#include "fichiers/lecture_bornee.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fichiers/descripteur.hpp"

namespace vm::fichiers {

namespace {

std::string pas_ordinaire() { return "ce n'est pas un fichier ordinaire."; }
std::string un_dossier() { return "c'est un dossier, pas un fichier."; }

// The shift rounds down to whole units of 1048576 bytes: 52428800 gives 50, and a limit below one
// unit reads as 0.
std::string trop_grand(std::size_t limite) { return "le fichier dépasse " + std::to_string(limite >> 20) + " Mo."; }

// The reason a file with this status cannot be read, if any.
std::optional<std::string> raison_de(const struct stat& st, std::size_t limite) {
  if (S_ISDIR(st.st_mode)) return un_dossier();
  if (!S_ISREG(st.st_mode)) return pas_ordinaire();
  if (static_cast<std::uintmax_t>(st.st_size) > limite) return trop_grand(limite);
  return std::nullopt;
}

}  // namespace

std::string raison_systeme(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return "le fichier n'est plus à cet endroit.";
    case EISDIR: return un_dossier();
    case EACCES:
    case EPERM: return "vous n'avez pas le droit de lire ce fichier.";
    case ENXIO: return pas_ordinaire();
    default: return g_strerror(err);
  }
}

std::string lire_octets_bornes(const std::string& chemin, std::size_t limite) {
  auto echec = [&](const std::string& raison) { return ErreurFichier(extraire_nom(chemin) + " : " + raison); };
  // O_NONBLOCK: opening a pipe with no writer returns at once instead of waiting for one.
  Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valide()) throw echec(raison_systeme(errno));
  struct stat st {};
  // The status comes from the open descriptor, not the path, so the checks hold for the very file
  // being read even if the path is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) throw echec(raison_systeme(errno));
  if (auto raison = raison_de(st, limite)) throw echec(*raison);
  std::string octets;
  octets.reserve(static_cast<std::size_t>(st.st_size));
  char tampon[65536];
  // The file may grow while it is read: never past the limit.
  while (octets.size() <= limite) {
    ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw echec(raison_systeme(errno));
    }
    if (n == 0) return octets;
    octets.append(tampon, static_cast<std::size_t>(n));
  }
  // Reached once more than `limite` bytes are gathered, by one buffer at most. A file of exactly
  // `limite` bytes gets one more read, which returns 0 and ends normally.
  throw echec(trop_grand(limite));
}

std::optional<std::string> raison_illisible(const std::string& chemin, std::size_t limite) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) {
    // An absent file gives no reason, the same answer as one that passes the checks.
    if (errno == ENOENT) return std::nullopt;
    return std::string(g_strerror(errno)) + ".";
  }
  return raison_de(st, limite);
}

bool endommage(const std::string& chemin, std::size_t limite) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) return false;
  return !S_ISDIR(st.st_mode) && raison_de(st, limite).has_value();
}

}  // namespace vm::fichiers
