#include "documents/ecriture_documents.hpp"

#include <sys/stat.h>

#include <array>

#include "documents/chemins_documents.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "reglages/base64.hpp"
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
