#include "documents/ecriture_documents.hpp"

#include <sys/stat.h>

#include <array>

#include "documents/chemins_documents.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/image_jmm.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "reglages/base64.hpp"
#include "reglages/langue.hpp"
#include "reglages/recents.hpp"

namespace vm::documents {

bool extension_ecrivable(std::string_view ext) {
  static constexpr std::array<std::string_view, 9> permises{"jqz", "jcl", "jmx", "jcw", "jmt",
                                                            "jtl", "jsk", "vmu", "zip"};
  for (auto e : permises)
    if (e == ext) return true;
  return false;
}

bool nouveau_de_serie(const hote::Etat& etat, const std::string& chemin, std::string_view ext) {
  if (est_adresse_document(chemin) || !a_pour_extension(chemin, ext)) return false;
  if (!fichiers::dans_dossier_permis(etat, chemin)) return false;
  struct stat st {};
  return ::stat(chemin.c_str(), &st) != 0;
}

namespace {

// A different picture of the same name beside the exercise: replaced only when the teacher
// says so, and before the exercise, so that its sizes and zones never describe another
// picture than the one beside it. False when the teacher keeps the old one.
bool accepter_image_jmm(const fichiers::Media& image, const std::string& cible) {
  const std::filesystem::path dossier = std::filesystem::path(cible).parent_path();
  if (!fichiers::image_jmm_differente(image, dossier)) return true;
  fichiers::DemandeMessage question;
  question.titre = "Velmora";
  question.message = reglages::tr("Remplacer l'image existante ?") + "\n\n" + fichiers::extraire_nom(image.nom);
  question.genre = fichiers::GenreMessage::avertissement;
  question.boutons = fichiers::Boutons::ok_annuler_perso;
  question.libelles = {reglages::tr("Remplacer"), reglages::tr("Annuler")};
  if (!fichiers::show_bool(question)) return false;
  try {
    fichiers::remplacer_image_jmm(image, dossier);
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
  return true;
}

}  // namespace

std::optional<std::string> ecrire_fichier(hote::Etat& etat, const DemandeEcriture& d) {
  // A page could otherwise turn a permitted picture or settings file into an exercise.
  if (!extension_ecrivable(d.ext)) throw hote::ErreurCommande("type de fichier refusé : " + d.ext);
  std::string octets;
  try {
    octets = reglages::decoder_base64(d.contenu_b64);
  } catch (const reglages::ErreurBase64& e) {
    throw hote::ErreurCommande(e.what());
  }

  std::string cible;
  if (!d.sous && d.chemin && a_pour_extension(*d.chemin, d.ext) &&
      (fichiers::est_permis(etat, *d.chemin) || nouveau_de_serie(etat, *d.chemin, d.ext))) {
    cible = *d.chemin;
  } else {
    fichiers::DemandeFichier demande;
    demande.filtres.push_back({d.filtre, {d.ext}});
    demande.nom = d.defaut_nom;
    auto choisi = fichiers::save_file_str(demande);
    if (!choisi) return std::nullopt;
    cible = *choisi;
  }
  if (d.image_jmm && !est_adresse_document(cible) && !accepter_image_jmm(*d.image_jmm, cible)) return std::nullopt;
  // Granted before the write, and kept even when the write fails.
  fichiers::permettre(etat, cible);
  cible = texte_de_chemin(cible);
  try {
    fichiers::ecrire_octets(cible, octets);
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
  reglages::recents_ajouter(cible);
  return cible;
}

}  // namespace vm::documents
