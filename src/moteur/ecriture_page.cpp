/*
 * Saves a page in a fixed order: ask for the destination, write the page, note it in the state,
 * copy its media, report the failures, open it. Only a cancelled dialog or a failed write ends the
 * work early. The copy steps share one list of failure lines, shown in a single box.
 */
#include "moteur/ecriture_page.hpp"

#include <glib.h>

#include <set>

#include "cadre/gobjet.hpp"
#include "fichiers/chemins.hpp"
#include "fichiers/copie_media.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/image_jmm.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/medias_cites.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "moteur/adresses.hpp"
#include "moteur/pages_ecrites.hpp"
#include "moteur/rapport_copies.hpp"
#include "reglages/langue.hpp"

namespace vm::moteur {

namespace fs = std::filesystem;

std::string texte_valide(const std::string& octets) {
  // Invalid bytes become U+FFFD, so the result may no longer name the file on disk: file
  // operations keep the raw path.
  cadre::ChaineG v(g_utf8_make_valid(octets.c_str(), static_cast<gssize>(octets.size())));
  return v.get();
}

DemandePage lire_demande_page(const hote::Arguments& args) {
  DemandePage demande;
  demande.html = args.texte("html");
  demande.chemin_exercice = args.texte_opt("cheminExercice");
  demande.defaut_nom = args.texte("defautNom");
  demande.medias = args.lire<std::vector<fichiers::Media>>("medias", fichiers::lire_liste_medias);
  demande.image_jmm = args.lire_opt<fichiers::Media>("imageJmm", fichiers::lire_media);
  demande.relatifs = args.liste_textes_opt("relatifs");
  return demande;
}

std::optional<fs::path> dossier_exercice(const hote::Etat& etat, const std::optional<std::string>& chemin) {
  if (!chemin || !fichiers::est_permis(etat, *chemin)) return std::nullopt;
  fs::path dossier = fs::path(*chemin).parent_path();
  // A bare file name has an empty parent path; it counts as no folder, not as the current
  // directory.
  if (dossier.empty()) return std::nullopt;
  return dossier;
}

std::optional<std::string> ecrire_page(hote::Etat& etat, const DemandePage& demande, const OuvreurPage& ouvrir) {
  const std::optional<fs::path> dossier = dossier_exercice(etat, demande.chemin_exercice);

  fichiers::DemandeFichier dialogue;
  dialogue.filtres.push_back({reglages::tr("Page Web (*.htm)"), {"htm"}});
  dialogue.nom = demande.defaut_nom;
  dialogue.dossier = dossier;
  const std::optional<std::string> choisi = fichiers::save_file_str(dialogue);
  if (!choisi) return std::nullopt;

  try {
    fichiers::ecrire_octets(*choisi, demande.html);
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
  // Noted as soon as the write succeeds, whatever the copies give: copier_moteur_oral accepts only
  // pages noted in the state.
  noter_page_ecrite(etat, *choisi);

  // From here on the page stays written: every failure is a line of the report.
  const fs::path dossier_page = fs::path(*choisi).parent_path();
  std::vector<std::string> lignes;
  for (const auto& media : demande.medias)
    fichiers::copier_media(media, dossier_page, lignes, etat, dossier);
  if (demande.relatifs) {
    std::set<std::string> fournis = fichiers::noms_fournis(demande.medias);
    // The map picture is written further down from the request itself, so its name joins the
    // supplied ones before the cited files are worked out.
    if (demande.image_jmm) fournis.insert(fichiers::extraire_nom(fs::path(demande.image_jmm->nom)));
    const auto cites = fichiers::fichiers_cites(*demande.relatifs, dossier, fournis, lignes);
    // Without a permitted exercise folder there is no source to copy from, though fichiers_cites
    // has already run and received the report's list.
    if (dossier) fichiers::copier_cites(cites, *dossier, dossier_page, lignes);
  }
  if (demande.image_jmm) fichiers::ecrire_image_jmm(*demande.image_jmm, dossier_page, lignes);
  // Returns once the box is closed, so the browser opens only afterwards.
  montrer_echecs(ENTETE_PAGE, lignes);

  if (!est_adresse_document(*choisi)) {
    try {
      ouvrir(fichiers::url_de_fichier(*choisi));
    } catch (const std::exception&) {
      // The page is written; not seeing it open is no failure of the command.
    }
  }
  return texte_valide(*choisi);
}

}  // namespace vm::moteur
