/*
 * Shows the unit tool's dialogs and turns each choice into a right. Exercises are noted one by
 * one, unit and output files become permitted files, and a new unit's folder is granted for
 * writing. Later commands rely on these records, so a path is returned to the page only after its
 * right has been recorded. A cancelled dialog records nothing.
 */
#include "quellan/dialogues_quellan.hpp"

#include <filesystem>

#include "fichiers/dialogues.hpp"
#include "fichiers/permis.hpp"
#include "quellan/autorisations.hpp"
#include "quellan/cles.hpp"
#include "reglages/langue.hpp"
#include "reglages/recents.hpp"

namespace vm::quellan {

namespace fs = std::filesystem;
using hote::Appel;
using hote::ErreurCommande;
using hote::json;

namespace {

// Does not follow links: a dangling link still occupies its name, and a new folder could not be
// created there.
bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool est_dossier(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// The page receives null when the teacher cancelled, and the path otherwise.
template <typename T>
json ou_null(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

}  // namespace

std::vector<std::string> quellan_choisir_exercices(hote::Etat& etat) {
  fichiers::DemandeFichier demande;
  demande.titre = reglages::tr("Ajouter des exercices");
  demande.filtres.push_back({reglages::tr("Exercices Hot Potatoes"), {"jqz", "jcl", "jmx", "jcw", "jmt", "jtl"}});
  std::vector<std::string> gardes;
  // Files of other kinds are dropped silently, so the result may be shorter than the selection, or
  // empty although the teacher picked something.
  for (auto& chemin : fichiers::pick_files_str(demande)) {
    // The filter is only a hint: "all files" may still be picked.
    if (!est_ext_exercice(ext_min(chemin))) continue;
    noter_exercice(etat, chemin);
    gardes.push_back(std::move(chemin));
  }
  return gardes;
}

std::optional<std::string> quellan_choisir_unite(hote::Etat& etat) {
  fichiers::DemandeFichier demande;
  demande.titre = reglages::tr("Ouvrir une unité");
  demande.filtres.push_back({reglages::tr("Unités The Quellan et Hot Potatoes (*.vmu, *.jms)"), {"vmu", "jms"}});
  auto chemin = fichiers::pick_file_str(demande);
  if (!chemin) return std::nullopt;
  // The permission covers the unit file itself; it is also what later lets quellan_verifier note
  // the exercises at or below its folder.
  fichiers::permettre(etat, *chemin);
  reglages::recents_ajouter(*chemin);
  return chemin;
}

std::optional<std::string> quellan_choisir_sortie(hote::Etat& etat, const std::string& defaut_nom,
                                                  const std::optional<std::string>& dossier, const std::string& ext,
                                                  const std::string& filtre) {
  // Checked before the dialog opens, because ext comes from the page and the path chosen below
  // becomes a permitted file.
  if (ext != "vmu" && ext != "zip") throw ErreurCommande(TEXTE_EXTENSION_NON_PERMISE);
  fichiers::DemandeFichier demande;
  demande.filtres.push_back({filtre, {ext}});
  demande.nom = defaut_nom;
  // The folder is only a starting point; one that is missing or no longer exists is left out and
  // the dialog opens where it likes.
  if (dossier && !dossier->empty() && est_dossier(*dossier)) demande.dossier = fs::path(*dossier);
  auto chemin = fichiers::save_file_str(demande);
  if (!chemin) return std::nullopt;
  fichiers::permettre(etat, *chemin);
  return chemin;
}

std::optional<std::string> quellan_choisir_dossier(hote::Etat& etat, const std::string& suggestion) {
  const fs::path proposee(suggestion);
  // Only the last component of the suggestion is kept. "/u/Title" gives "Title", while "", "/" and
  // "/u/.." fall back to "unite".
  std::string nom = proposee.filename().string();
  if (nom.empty()) nom = proposee.parent_path().filename().string();  // "/u/Title/" names Title
  if (nom.empty() || nom == "." || nom == "..") nom = "unite";

  fichiers::DemandeFichier demande;
  demande.titre = reglages::tr("Choisissez le dossier qui contiendra la nouvelle unité");
  // The dialog starts in the folder that would hold the suggested one, provided it exists.
  if (!suggestion.empty() && proposee.has_parent_path() && est_dossier(proposee.parent_path()))
    demande.dossier = proposee.parent_path();
  auto choisi = fichiers::pick_folder_str(demande);
  if (!choisi) return std::nullopt;

  fs::path candidat = fs::path(*choisi) / nom;
  // Looks for a free name: if "Title" and "Title 2" exist, the result is "Title 3". Nothing is
  // created here, so a second call before the first write can give the same name again.
  for (unsigned long n = 2; existe(candidat); ++n) candidat = fs::path(*choisi) / (nom + " " + std::to_string(n));
  // The teacher picked the folder: their home itself may hold the new one.
  accorder_dossier(etat, candidat, true);
  return candidat.string();
}

void enregistrer_dialogues_quellan(hote::Dispatcher& d) {
  d.enregistrer("quellan_choisir_exercices", [](Appel& a) -> json { return quellan_choisir_exercices(a.etat); });
  d.enregistrer("quellan_choisir_unite", [](Appel& a) -> json { return ou_null(quellan_choisir_unite(a.etat)); });
  d.enregistrer("quellan_choisir_sortie", [](Appel& a) -> json {
    auto defaut_nom = a.args.texte("defautNom");
    auto dossier = a.args.texte_opt("dossier");
    auto ext = a.args.texte("ext");
    auto filtre = a.args.texte("filtre");
    return ou_null(quellan_choisir_sortie(a.etat, defaut_nom, dossier, ext, filtre));
  });
  d.enregistrer("quellan_choisir_dossier",
                [](Appel& a) -> json { return ou_null(quellan_choisir_dossier(a.etat, a.args.texte("suggestion"))); });
}

}  // namespace vm::quellan
