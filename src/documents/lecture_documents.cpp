/*
 * Reads documents and pictures for a page, deciding first whether the path may be read at all. A
 * permitted file goes straight to the file layer; another path gets one chance, as a picture
 * directly beside a permitted file, checked on the opened descriptor rather than on its name.
 * Pictures cited by an exercise follow a separate path that allows subfolders but stays below the
 * exercise's folder. File layer errors are turned into command errors for the page.
 */
#include "documents/lecture_documents.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "cadre/gobjet.hpp"
#include "documents/chemins_documents.hpp"
#include "fichiers/chemins.hpp"
#include "fichiers/copie_media.hpp"
#include "fichiers/descripteur.hpp"
#include "fichiers/lecture_bornee.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/medias_cites.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"

namespace vm::documents {

namespace fs = std::filesystem;

namespace {

// Compares whole parent folders, not prefixes: permitting "/a/x.jqz" opens "/a" to the picture
// exception, but neither "/a/images" nor "/".
bool dossier_d_un_permis(const hote::Etat& etat, const fs::path& dossier) {
  return etat.fichiers_permis.avec([&](const auto& ensemble) {
    for (const auto& cle : ensemble)
      if (cle.has_filename() && cle.parent_path() == dossier) return true;
    return false;
  });
}

std::string erreur_lecture(const std::string& chemin, int err) {
  return fichiers::extraire_nom(chemin) + " : " + fichiers::raison_systeme(err);
}

// The picture beside a permitted file, or none when the exception does not apply. The file
// itself must not be a link, and the file actually opened must lie in that very folder (a
// folder swapped after the check is caught too).
std::optional<std::string> lire_image_voisine(const hote::Etat& etat, const std::string& chemin) {
  fs::path p(chemin);
  if (!fichiers::est_image(p.filename()) || !p.has_filename() || p.parent_path().empty()) return std::nullopt;
  std::error_code ec;
  // Only the folder is resolved, not the picture's name: resolving the whole path would hide a
  // link that O_NOFOLLOW has to see.
  fs::path dossier = fs::canonical(p.parent_path(), ec);
  if (ec || !dossier_d_un_permis(etat, dossier)) return std::nullopt;
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the file's type is examined
  // only afterwards, on the descriptor.
  fichiers::Descripteur fd(::open((dossier / p.filename()).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valide()) {
    // ELOOP means the name is a link: the exception does not apply, and the caller answers
    // NON_CHOISI. Other failures give the system's reason.
    if (errno == ELOOP) return std::nullopt;
    throw hote::ErreurCommande(erreur_lecture(chemin, errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw hote::ErreurCommande(erreur_lecture(chemin, errno));
  if (S_ISDIR(st.st_mode)) throw hote::ErreurCommande(erreur_lecture(chemin, EISDIR));
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  const std::string lien = "/proc/self/fd/" + std::to_string(fd.get());
  // The kernel gives the path of the file really opened; if the folder was swapped in between, its
  // parent no longer equals the one checked.
  fs::path ouvert = fs::read_symlink(lien, ec);
  if (ec || ouvert.parent_path() != dossier) return std::nullopt;
  // The file layer reads the very file opened above.
  try {
    return fichiers::lire_octets_bornes(lien, fichiers::LIMITE_DOCUMENT);
  } catch (const fichiers::ErreurFichier& e) {
    // The file layer was given the descriptor's path, so its text would name a number: "7 :
    // reason" keeps " : reason" and gets the picture's own name in front.
    std::string texte = e.what();
    auto separateur = texte.find(" : ");
    throw hote::ErreurCommande(fichiers::extraire_nom(chemin) +
                               (separateur == std::string::npos ? " : " + texte : texte.substr(separateur)));
  }
}

std::string en_base64(const std::string& octets) {
  cadre::ChaineG b64(g_base64_encode(reinterpret_cast<const guchar*>(octets.data()), octets.size()));
  return b64.get();
}

}  // namespace

std::string lire_document(const hote::Etat& etat, const std::string& chemin) {
  if (fichiers::est_permis(etat, chemin)) {
    try {
      if (est_adresse_document(chemin)) return fichiers::lire_octets(chemin);
      // Opening a file is the moment its folder is cleared of what killed writes left.
      fichiers::retirer_temporaires_abandonnes(fs::path(chemin).parent_path().empty()
                                                   ? fs::path(".")
                                                   : fs::path(chemin).parent_path());
      return fichiers::lire_octets_bornes(chemin, fichiers::LIMITE_DOCUMENT);
    } catch (const fichiers::ErreurFichier& e) {
      throw hote::ErreurCommande(e.what());
    }
  }
  // Reached only for a path that is not permitted. No value means the exception does not apply; a
  // picture that qualifies but cannot be read has already thrown its own reason.
  if (auto image = lire_image_voisine(etat, chemin)) return std::move(*image);
  throw hote::ErreurCommande(NON_CHOISI);
}

std::string lire_base64(const hote::Etat& etat, const std::string& chemin) {
  return en_base64(lire_document(etat, chemin));
}

std::string lire_image_exercice(const hote::Etat& etat, const std::string& exercice, const std::string& nom) {
  if (est_adresse_document(exercice) || !fichiers::est_permis(etat, exercice)) throw hote::ErreurCommande(NON_CHOISI);
  const fs::path relatif(nom);
  // An embedded NUL would cut the path short at the system call, and an absolute name would
  // replace the folder when joined to it.
  if (nom.empty() || nom.find('\0') != std::string::npos || relatif.is_absolute() || !fichiers::est_image(relatif))
    throw hote::ErreurCommande(fichiers::ligne_echec(nom, fichiers::RAISON_NOM_REFUSE));
  const fs::path dossier = fichiers::cle_chemin(exercice).parent_path();
  const fs::path source = dossier / relatif;
  std::error_code ec;
  // Resolves links and "..": "images/../chat.png" stays inside and passes, "../chat.png" lands
  // outside and is refused below. A missing file fails here.
  const fs::path canonique = fs::canonical(source, ec);
  if (ec) throw hote::ErreurCommande(fichiers::ligne_echec(nom, fichiers::RAISON_INTROUVABLE));
  if (canonique == dossier || !fichiers::est_sous(canonique, dossier))
    throw hote::ErreurCommande(fichiers::ligne_echec(nom, fichiers::RAISON_HORS_DOSSIER));
  struct stat st {};
  // Refuses by size before loading anything; a picture of exactly the limit passes.
  if (::stat(canonique.c_str(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) > fichiers::LIMITE_DOCUMENT)
    throw hote::ErreurCommande(fichiers::ligne_echec(nom, fichiers::RAISON_ILLISIBLE));
  try {
    // Read confined: a link swapped in after the check still cannot lead out of the folder.
    return en_base64(fichiers::lire_source_media(source.string(), fichiers::OrigineSource::sous_dossier, dossier));
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
}

std::optional<bool> exo_existe(const hote::Etat& etat, const std::string& chemin) {
  // Elsewhere the answer is none rather than false, so the page learns nothing about files outside
  // the permitted folders.
  if (est_adresse_document(chemin) || !fichiers::dans_dossier_permis(etat, chemin)) return std::nullopt;
  struct stat st {};
  // Follows links and accepts any type: a folder of that name counts as existing, a dangling link
  // does not.
  return ::stat(chemin.c_str(), &st) == 0;
}

}  // namespace vm::documents
