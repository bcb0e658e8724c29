#include "documents/ecriture_documents.hpp"

#include <sys/stat.h>

#include <array>

#include "documents/chemins_documents.hpp"
#include "documents/versions_disque.hpp"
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

std::string octets_de(const Contenu& c) {
  if (c.octets) return *c.octets;
  try {
    return reglages::decoder_base64(c.base64);
  } catch (const reglages::ErreurBase64& e) {
    throw hote::ErreurCommande(e.what());
  }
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

enum class Choix { ecraser, ailleurs, annuler };

// The file changed on disk since this window saw it: the teacher decides. Return keeps the
// other version (saved elsewhere) and Escape cancels: overwriting it takes a deliberate choice.
Choix demander_si_change(const std::string& chemin) {
  const std::string ecraser = reglages::tr(BOUTON_ECRASER);
  const std::string ailleurs = reglages::tr(BOUTON_ENREGISTRER_SOUS);
  std::string message = reglages::tr(MESSAGE_CHANGE_SUR_DISQUE);
  if (auto p = message.find("{0}"); p != std::string::npos) message.replace(p, 3, fichiers::extraire_nom(chemin));
  fichiers::DemandeMessage demande{.titre = "Velmora",
                                   .message = message,
                                   .genre = fichiers::GenreMessage::avertissement,
                                   .boutons = fichiers::Boutons::oui_non_annuler_perso,
                                   .libelles = {ecraser, ailleurs, reglages::tr("Annuler")},
                                   .defaut = 1};
  const auto r = fichiers::show_result(demande);
  using Role = fichiers::ResultatDialogue::Role;
  if (r.role == Role::oui || (r.role == Role::libelle && r.libelle == ecraser)) return Choix::ecraser;
  if (r.role == Role::non || (r.role == Role::libelle && r.libelle == ailleurs)) return Choix::ailleurs;
  return Choix::annuler;
}

}  // namespace

std::optional<std::string> ecrire_fichier(hote::Etat& etat, const DemandeEcriture& d) {
  // A page could otherwise turn a permitted picture or settings file into an exercise.
  if (!extension_ecrivable(d.ext)) throw hote::ErreurCommande("type de fichier refusé : " + d.ext);
  std::string octets = octets_de(d.contenu);

  std::string cible;
  bool sur_place = !d.sous && d.chemin && a_pour_extension(*d.chemin, d.ext) &&
                   (fichiers::est_permis(etat, *d.chemin) || nouveau_de_serie(etat, *d.chemin, d.ext));
  if (sur_place && change_depuis_vue(etat, d.fenetre, *d.chemin)) {
    switch (demander_si_change(*d.chemin)) {
      case Choix::ecraser: break;
      case Choix::ailleurs: sur_place = false; break;
      case Choix::annuler: return std::nullopt;
    }
  }
  if (sur_place) {
    cible = *d.chemin;
  } else {
    fichiers::DemandeFichier demande;
    // The kind table names its filter in French: shown in the interface language.
    demande.filtres.push_back({reglages::tr(d.filtre), {d.ext}});
    demande.nom = d.defaut_nom;
    auto choisi = fichiers::save_file_str(demande);
    if (!choisi) return std::nullopt;
    cible = *choisi;
  }
  if (d.image_jmm && !est_adresse_document(cible) && !accepter_image_jmm(*d.image_jmm, cible)) return std::nullopt;
  // Granted before the write, and kept even when the write fails. The name's own bytes are
  // written to, whatever they are: the bridge carries them back to the page as they are.
  fichiers::permettre(etat, cible);
  try {
    fichiers::ecrire_octets(cible, octets);
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
  noter_version(etat, d.fenetre, cible, version_sur_disque(cible));
  reglages::recents_ajouter(cible);
  return cible;
}

}  // namespace vm::documents
