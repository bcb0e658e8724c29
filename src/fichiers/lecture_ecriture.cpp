#include "fichiers/lecture_ecriture.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>

#include "fichiers/descripteur.hpp"

namespace vm::fichiers {

namespace {

std::string erreur_systeme(int err) { return g_strerror(err); }

bool adresse_document(std::string_view chemin) {
  return chemin.size() >= 10 && chemin.substr(0, 10) == "content://";
}

// Writes to one target in this process go one after the other, so the last one asked is the
// one that stays. Striped locks, one held at a time.
std::mutex& verrou_de(const std::filesystem::path& cible) {
  static std::array<std::mutex, 64> verrous;
  std::error_code ec;
  std::filesystem::path absolu = std::filesystem::absolute(cible, ec);
  return verrous[std::hash<std::string>{}(ec ? cible.native() : absolu.native()) % verrous.size()];
}

constexpr const char* SUFFIXE_TEMPORAIRE = ".vm-tmp";
// A temporary file left by a write that died is removed once it is this old and no writer
// holds it; a younger one may belong to a write between its close and its rename.
constexpr auto AGE_PERIME = std::chrono::minutes(1);

std::filesystem::path dossier_de(const std::filesystem::path& cible) {
  return cible.has_parent_path() ? cible.parent_path() : std::filesystem::path(".");
}

// The earlier temporary files of this target that no running write owns any more: the old
// fixed name, and suffixed ones that are old enough and not locked by their writer.
void retirer_temporaires_perimes(const std::filesystem::path& cible) {
  const std::string prefixe = cible.filename().native() + SUFFIXE_TEMPORAIRE;
  const std::filesystem::path dossier = dossier_de(cible);
  ::unlink((dossier / prefixe).c_str());
  std::error_code ec;
  std::filesystem::directory_iterator it(dossier, ec), fin;
  const auto limite = std::chrono::system_clock::now() - AGE_PERIME;
  for (; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().native();
    if (nom.size() <= prefixe.size() + 1 || nom.compare(0, prefixe.size() + 1, prefixe + "-") != 0) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (std::chrono::system_clock::from_time_t(st.st_mtime) > limite) continue;
    Descripteur fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.valide() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
  }
}

// A new temporary file beside the target, under a name no other write (in this process or
// another) uses: the target's name, ".vm-tmp-", the process and a random number.
Descripteur creer_temporaire(const std::filesystem::path& cible, std::filesystem::path& temporaire,
                             mode_t creation) {
  int err = EEXIST;
  for (int essai = 0; essai < 16 && err == EEXIST; ++essai) {
    char suffixe[32];
    std::snprintf(suffixe, sizeof suffixe, "-%x-%08x", static_cast<unsigned>(::getpid()), g_random_int());
    temporaire = cible;
    temporaire += std::string(SUFFIXE_TEMPORAIRE) + suffixe;
    Descripteur fd(::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, creation));
    if (fd.valide()) {
      // Held until the file is closed: the mark of a write still running. Another instance
      // may have removed the file between its creation and the lock: then take a new one.
      ::flock(fd.get(), LOCK_EX | LOCK_NB);
      struct stat ouvert {}, nomme {};
      if (::fstat(fd.get(), &ouvert) == 0 && ::lstat(temporaire.c_str(), &nomme) == 0 &&
          ouvert.st_ino == nomme.st_ino && ouvert.st_dev == nomme.st_dev)
        return fd;
      err = EEXIST;
      continue;
    }
    err = errno;
  }
  throw ErreurFichier(erreur_systeme(err));
}

// 0 or the errno of the first failure.
int ecrire_tout(int fd, const char* donnees, std::size_t taille) {
  std::size_t ecrit = 0;
  while (ecrit < taille) {
    ssize_t n = ::write(fd, donnees + ecrit, taille - ecrit);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    ecrit += static_cast<std::size_t>(n);
  }
  return 0;
}

// The atomic write itself: `remplir` fills the temporary file (answers 0 or an errno).
void ecrire_atomique(const std::filesystem::path& cible, const std::function<int(int fd)>& remplir,
                     std::optional<unsigned> mode = std::nullopt) {
  std::lock_guard verrou(verrou_de(cible));
  retirer_temporaires_perimes(cible);
  // An existing target keeps its permissions, unless the caller fixes them. The temporary
  // file is then made private first: opened at the umask's wider mode, it could be opened by
  // another user and read once written.
  struct stat st {};
  std::optional<mode_t> voulu;
  if (mode) voulu = static_cast<mode_t>(*mode);
  else if (::stat(cible.c_str(), &st) == 0 && S_ISREG(st.st_mode)) voulu = st.st_mode & 07777;
  std::filesystem::path temporaire;
  Descripteur fd = creer_temporaire(cible, temporaire, voulu ? 0600 : 0666);
  auto echec = [&](int err) {
    ::unlink(temporaire.c_str());
    return ErreurFichier(erreur_systeme(err));
  };
  if (voulu && ::fchmod(fd.get(), *voulu) != 0) {
    if (mode) throw echec(errno);
  }
  int err = 0;
  try {
    err = remplir(fd.get());
  } catch (...) {
    ::unlink(temporaire.c_str());
    throw;
  }
  if (err) throw echec(err);
  // The data must be on disk before the rename makes it the target.
  if (::fsync(fd.get()) != 0) throw echec(errno);
  // Renamed while still open, so its lock marks it as in use until it is the target.
  if (::rename(temporaire.c_str(), cible.c_str()) != 0) throw echec(errno);
  fd.fermer();
  // Make the rename itself durable; a failure here changes nothing for the caller.
  Descripteur d(::open(dossier_de(cible).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.valide()) ::fsync(d.get());
}

bool est_hexa(std::string_view t) {
  return !t.empty() && t.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

bool est_temporaire(std::string_view nom) {
  // "<target>.vm-tmp-<process>-<8 hex digits>"
  const auto position = nom.rfind(std::string(SUFFIXE_TEMPORAIRE) + "-");
  if (position == std::string_view::npos || position == 0) return false;
  const std::string_view suffixe = nom.substr(position + std::char_traits<char>::length(SUFFIXE_TEMPORAIRE) + 1);
  const auto tiret = suffixe.find('-');
  if (tiret == std::string_view::npos) return false;
  const std::string_view processus = suffixe.substr(0, tiret), hasard = suffixe.substr(tiret + 1);
  return est_hexa(processus) && processus.size() <= 8 && hasard.size() == 8 && est_hexa(hasard);
}

std::size_t retirer_temporaires_abandonnes(const std::filesystem::path& dossier) {
  std::size_t retires = 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(dossier, ec), fin;
  for (; !ec && it != fin; it.increment(ec)) {
    if (!est_temporaire(it->path().filename().native())) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A write running in any instance holds its file's lock until the file is renamed.
    Descripteur fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.valide() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0) ++retires;
  }
  return retires;
}

std::string extraire_nom(const std::filesystem::path& chemin) {
  std::string nom = chemin.filename().string();
  if (nom.empty() || nom == ".." || nom == ".") return "fichier";
  gchar* valide = g_utf8_make_valid(nom.c_str(), static_cast<gssize>(nom.size()));
  std::string r = valide;
  g_free(valide);
  return r;
}

std::string lire_octets(const std::string& chemin) {
  auto echec = [&](int err) { return ErreurFichier(extraire_nom(chemin) + " : " + erreur_systeme(err)); };
  if (adresse_document(chemin)) throw echec(EPROTONOSUPPORT);
  // O_NONBLOCK: a named pipe with no writer must not stall the caller; only a regular file
  // is read (a device or a pipe could feed it without end).
  Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valide()) throw echec(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw echec(errno);
  if (S_ISDIR(st.st_mode)) throw echec(EISDIR);
  if (!S_ISREG(st.st_mode)) throw ErreurFichier(extraire_nom(chemin) + " : ce n'est pas un fichier ordinaire.");
  std::string octets;
  if (st.st_size > 0) octets.reserve(static_cast<std::size_t>(st.st_size));
  char tampon[65536];
  while (true) {
    ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw echec(errno);
    }
    if (n == 0) break;
    octets.append(tampon, static_cast<std::size_t>(n));
  }
  return octets;
}

void ecrire_octets(const std::string& chemin, std::string_view octets) {
  if (adresse_document(chemin)) throw ErreurFichier(erreur_systeme(EPROTONOSUPPORT));
  ecrire_sur(chemin, octets);
}

void ecrire_sur(const std::filesystem::path& cible, std::string_view octets) {
  ecrire_atomique(cible, [&](int fd) { return ecrire_tout(fd, octets.data(), octets.size()); });
}

void ecrire_sur(const std::filesystem::path& cible, std::string_view octets, unsigned mode) {
  ecrire_atomique(cible, [&](int fd) { return ecrire_tout(fd, octets.data(), octets.size()); }, mode);
}

void ecrire_sur_par(const std::filesystem::path& cible, const std::function<int(int fd)>& remplir) {
  if (adresse_document(cible.native())) throw ErreurFichier(erreur_systeme(EPROTONOSUPPORT));
  ecrire_atomique(cible, remplir);
}

void ecrire_sur_depuis(const std::filesystem::path& cible, int source) {
  ecrire_atomique(cible, [source](int fd) {
    char tampon[65536];
    while (true) {
      ssize_t n = ::read(source, tampon, sizeof tampon);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) return 0;
      if (int err = ecrire_tout(fd, tampon, static_cast<std::size_t>(n))) return err;
    }
  });
}

}  // namespace vm::fichiers
