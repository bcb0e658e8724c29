/*
 * Sorts the files cited by a unit's pages into those to take and report lines for those left out.
 * The folder's right is checked once, then the shared finder resolves the citations and
 * exiger_lecture judges each file found.
 */
#include "quellan/medias_quellan.hpp"

#include <filesystem>

#include "fichiers/medias_cites.hpp"
#include "quellan/autorisations.hpp"
#include "quellan/cles.hpp"
#include "quellan/controles.hpp"

namespace vm::quellan {

namespace fs = std::filesystem;

hote::json quellan_medias_cites(hote::Etat& etat, const std::string& racine, const std::vector<std::string>& relatifs) {
  // An empty racine gets no key and is refused below like an unknown folder.
  const auto cle = racine.empty() ? std::nullopt : cle_profonde(racine);
  std::error_code ec;
  if (!cle || !page_permise(etat, *cle) || !fs::is_directory(*cle, ec))
    throw hote::ErreurCommande("dossier d'unité non autorisé");
  std::vector<std::string> lignes;
  const auto cites = fichiers::fichiers_cites(relatifs, fs::path(racine), {}, lignes);
  hote::json noms = hote::json::array();
  for (const auto& c : cites) {
    // A refusal concerns one file only: it becomes a report line and the remaining files are still
    // examined.
    try {
      exiger_lecture(etat, c.source.string());
      noms.push_back(c.nom);
    } catch (const hote::ErreurCommande&) {
      lignes.push_back(fichiers::ligne_echec(c.nom, fichiers::RAISON_HORS_DOSSIER));
    }
  }
  return {{"noms", std::move(noms)}, {"lignes", std::move(lignes)}};
}

void enregistrer_medias_quellan(hote::Dispatcher& d) {
  d.enregistrer("quellan_medias_cites", [](hote::Appel& a) -> hote::json {
    return quellan_medias_cites(a.etat, a.args.texte("racine"), a.args.liste_textes("relatifs"));
  });
}

}  // namespace vm::quellan
