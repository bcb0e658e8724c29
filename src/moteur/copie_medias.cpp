/*
 * Copies the media, then the map picture, into the exercise file's folder, gathering failures in
 * one list instead of stopping at the first. An empty list means success; otherwise the user sees
 * the report box, then the caller gets the same lines as an exception.
 */
#include "moteur/copie_medias.hpp"

#include "fichiers/copie_media.hpp"
#include "fichiers/image_jmm.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "moteur/adresses.hpp"
#include "moteur/rapport_copies.hpp"

namespace vm::moteur {

namespace fs = std::filesystem;

void copier_medias(const hote::Etat& etat, const std::string& chemin_fichier, const std::vector<fichiers::Media>& medias,
                   const std::optional<fichiers::Media>& image_jmm) {
  if (!fichiers::est_permis(etat, chemin_fichier)) throw hote::ErreurCommande("fichier non choisi dans Velmora");
  // Tested after the permission, so an address the user never chose is still refused.
  if (est_adresse_document(chemin_fichier)) return;
  const fs::path dossier = fs::path(chemin_fichier).parent_path();
  std::vector<std::string> lignes;
  for (const auto& media : medias) fichiers::copier_media(media, dossier, lignes, etat, dossier);
  if (image_jmm) fichiers::ecrire_image_jmm(*image_jmm, dossier, lignes);
  if (lignes.empty()) return;
  montrer_echecs(ENTETE_EXERCICE, lignes);
  throw hote::ErreurCommande(joindre(lignes, "; "));
}

}  // namespace vm::moteur
