#include "fichiers/lecture_ecriture.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vm::fichiers {

namespace {

std::string erreur_systeme(int err) { return std::strerror(err); }

bool adresse_document(std::string_view chemin) {
  return chemin.size() >= 10 && chemin.substr(0, 10) == "content://";
}

class Descripteur {
 public:
  explicit Descripteur(int fd) : fd_(fd) {}
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the close's own failure (the last chance to see a write error).
  int fermer() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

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
  if (fd.get() < 0) throw echec(errno);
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
  std::filesystem::path temporaire = cible;
  temporaire += ".vm-tmp";
  // A stale temporary file (or a link planted under its name) is removed, never followed.
  ::unlink(temporaire.c_str());
  Descripteur fd(::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) throw ErreurFichier(erreur_systeme(errno));
  // An existing target keeps its permissions.
  struct stat st {};
  if (::stat(cible.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd.get(), st.st_mode & 07777);
  std::size_t ecrit = 0;
  while (ecrit < octets.size()) {
    ssize_t n = ::write(fd.get(), octets.data() + ecrit, octets.size() - ecrit);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::unlink(temporaire.c_str());
      throw ErreurFichier(erreur_systeme(err));
    }
    ecrit += static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename makes it the target.
  if (::fsync(fd.get()) != 0 || fd.fermer() != 0) {
    int err = errno;
    ::unlink(temporaire.c_str());
    throw ErreurFichier(erreur_systeme(err));
  }
  if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
    int err = errno;
    ::unlink(temporaire.c_str());
    throw ErreurFichier(erreur_systeme(err));
  }
}

}  // namespace vm::fichiers
