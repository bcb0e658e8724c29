/*
 * Copies a cited medium into a granted folder through an open descriptor. quellan_copier asks both
 * rights, then looks for an existing destination, then opens the source, and creates folders only
 * after that, so a refusal or an unreadable source leaves the disk as it was.
 */
#include "quellan/copie_quellan.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "fichiers/descripteur.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "quellan/controles.hpp"

namespace vm::quellan {

namespace fs = std::filesystem;
using hote::ErreurCommande;

namespace {

bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::status(p, ec));
}

// The source opened for reading, regular files only: a pipe would hold the task forever.
fichiers::Descripteur ouvrir_source(const std::string& source) {
  // The error number is passed in as an argument, so building the message cannot overwrite it
  // first.
  auto echec = [&](int err) { return ErreurCommande(fichiers::extraire_nom(source) + " : " + g_strerror(err)); };
  // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before its type could
  // be checked.
  fichiers::Descripteur fd(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valide()) throw echec(errno);
  struct stat st {};
  // The type is read from the descriptor and not from the path, so it describes the very file that
  // will be copied.
  if (::fstat(fd.get(), &st) != 0) throw echec(errno);
  if (S_ISDIR(st.st_mode)) throw echec(EISDIR);
  if (!S_ISREG(st.st_mode)) throw echec(EINVAL);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool quellan_copier(hote::Etat& etat, const std::string& source, const std::string& destination) {
  exiger_lecture(etat, source);
  exiger_ecriture(etat, destination, true);
  if (existe(destination)) return false;
  fichiers::Descripteur fd = ouvrir_source(source);
  std::error_code ec;
  fs::create_directories(fs::path(destination).parent_path(), ec);
  if (ec) throw ErreurCommande(ec.message());
  try {
    fichiers::ecrire_sur_depuis(destination, fd.get());
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurCommande(e.what());
  }
  return true;
}

void enregistrer_copie_quellan(hote::Dispatcher& d) {
  d.enregistrer("quellan_copier", [](hote::Appel& a) -> hote::json {
    auto source = a.args.texte("source");
    auto destination = a.args.texte("destination");
    return quellan_copier(a.etat, source, destination);
  });
}

}  // namespace vm::quellan
