#include "fichiers/lecture_ecriture.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

#include "fichiers/descripteur.hpp"

namespace vm::fichiers {

namespace {

std::string erreur_systeme(int err) { return g_strerror(err); }

bool adresse_document(std::string_view chemin) {
  return chemin.size() >= 10 && chemin.substr(0, 10) == "content://";
}

// Two writes to one target share its temporary file: they are serialised so that one of them
// cannot rename the other's half-written file over the target. Striped locks, one held at a time.
std::mutex& verrou_de(const std::filesystem::path& cible) {
  static std::array<std::mutex, 64> verrous;
  std::error_code ec;
  std::filesystem::path absolu = std::filesystem::absolute(cible, ec);
  return verrous[std::hash<std::string>{}(ec ? cible.native() : absolu.native()) % verrous.size()];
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
void ecrire_atomique(const std::filesystem::path& cible, const std::function<int(int fd)>& remplir) {
  std::lock_guard verrou(verrou_de(cible));
  std::filesystem::path temporaire = cible;
  temporaire += ".vm-tmp";
  // A stale temporary file (or a link planted under its name) is removed, never followed.
  ::unlink(temporaire.c_str());
  Descripteur fd(::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.valide()) throw ErreurFichier(erreur_systeme(errno));
  auto echec = [&](int err) {
    ::unlink(temporaire.c_str());
    return ErreurFichier(erreur_systeme(err));
  };
  // An existing target keeps its permissions.
  struct stat st {};
  if (::stat(cible.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd.get(), st.st_mode & 07777);
  if (int err = remplir(fd.get())) throw echec(err);
  // The data must be on disk before the rename makes it the target.
  if (::fsync(fd.get()) != 0) throw echec(errno);
  if (fd.fermer() != 0) throw echec(errno);
  if (::rename(temporaire.c_str(), cible.c_str()) != 0) throw echec(errno);
  // Make the rename itself durable; a failure here changes nothing for the caller.
  std::filesystem::path dossier = cible.parent_path();
  Descripteur d(::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.valide()) ::fsync(d.get());
}

}  // namespace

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
  Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valide()) throw echec(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode)) throw echec(EISDIR);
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
