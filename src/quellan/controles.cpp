/*
 * Decides whether a unit command may read or write a path, and throws when it may not. Reading is
 * granted by the first of three independent rights that holds, while writing needs every condition
 * at once. Both functions take the extension from the path as given and look rights up by its deep
 * key.
 */
#include "quellan/controles.hpp"

#include <filesystem>

#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "quellan/autorisations.hpp"
#include "quellan/cles.hpp"

namespace vm::quellan {

namespace fs = std::filesystem;

namespace {

bool adresse_document(const std::string& t) { return t.rfind("content://", 0) == 0; }

bool fichier_regulier(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

void exiger_lecture(hote::Etat& etat, const std::string& chemin) {
  const std::string ext = ext_min(chemin);
  bool permis = false;
  if (est_ext_exercice(ext)) {
    auto cle = cle_profonde(chemin);
    permis = cle && exercice_note(etat, *cle);
  }
  // Asked for every extension: an exercise that was not noted may still be readable as a permitted
  // file.
  if (!permis) permis = fichiers::est_permis(etat, chemin);
  if (!permis && est_ext_media(ext) && fichier_regulier(chemin)) {
    auto cle = cle_profonde(chemin);
    permis = cle && media_lisible(etat, *cle);
  }
  if (!permis) throw hote::ErreurCommande("fichier non autorisé : " + fichiers::extraire_nom(chemin));
}

void exiger_ecriture(hote::Etat& etat, const std::string& chemin, bool media) {
  const std::string ext = ext_min(chemin);
  // With media true "png" passes and "htm" fails; with media false it is the reverse.
  bool ext_ok = media ? est_ext_media(ext) : est_ext_page(ext);
  auto cle = cle_profonde(chemin);
  if (!cle) throw hote::ErreurCommande("chemin refusé");
  if (adresse_document(chemin) || !ext_ok || !ecriture_permise(etat, *cle))
    throw hote::ErreurCommande("écriture non autorisée : " + fichiers::extraire_nom(chemin));
}

}  // namespace vm::quellan
