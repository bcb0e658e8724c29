/*
 * Runs the open dialogs and turns the user's choice into what the page needs. The two exercise
 * dialogs build their filters and share one helper, which grants the chosen path and records it as
 * recent. The link dialog bypasses that helper, so a web page picked there becomes neither
 * permitted nor recent.
 */
#include "documents/choix_documents.hpp"

#include <array>
#include <filesystem>
#include <utility>

#include "fichiers/chemins.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"
#include "reglages/langue.hpp"
#include "reglages/recents.hpp"

namespace vm::documents {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> choisir_et_permettre(hote::Etat& etat, const fichiers::DemandeFichier& demande) {
  auto chemin = fichiers::pick_file_str(demande);
  // Cancelling leaves here, before the permitted files or the recent files change.
  if (!chemin) return std::nullopt;
  fichiers::permettre(etat, *chemin);
  reglages::recents_ajouter(*chemin);
  return chemin;
}

}  // namespace

std::string extension_du_type(const std::string& type_exo) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> table{{
      {"jquiz", "jqz"}, {"jcloze", "jcl"}, {"jmix", "jmx"}, {"jcross", "jcw"}, {"jtl", "jtl"}, {"jspeak", "jsk"},
  }};
  // An exact, case-sensitive match: "jcloze" gives "jcl", while "JCloze" or an unlisted kind falls
  // through to "jmt".
  for (const auto& [type, ext] : table)
    if (type == type_exo) return std::string(ext);
  return "jmt";
}

namespace {

fichiers::FiltreFichiers filtre_tous_exercices() {
  return {reglages::tr("Exercices Hot Potatoes"), {"jmt", "jqz", "jcl", "jmx", "jcw", "jtl", "jsk", "vmu", "jms"}};
}

}  // namespace

std::optional<std::string> choisir_fichier_exercice(hote::Etat& etat) {
  fichiers::DemandeFichier demande;
  demande.filtres.push_back(filtre_tous_exercices());
  return choisir_et_permettre(etat, std::move(demande));
}

// The kind's own files first; every kind next, since the editor opens another kind's file
// in that kind's editor.
std::optional<std::string> ouvrir_dialogue(hote::Etat& etat, const std::string& type_exo) {
  fichiers::DemandeFichier demande;
  demande.filtres.push_back({reglages::tr("Exercices Velmora"), {extension_du_type(type_exo)}});
  demande.filtres.push_back(filtre_tous_exercices());
  return choisir_et_permettre(etat, std::move(demande));
}

std::optional<std::string> parcourir_page(const std::optional<std::string>& chemin_exercice) {
  std::optional<fs::path> dossier;
  if (chemin_exercice) {
    fs::path parent = fs::path(*chemin_exercice).parent_path();
    // A bare name such as "a.jqz" has an empty parent: the dialog then gets no folder, and the
    // answer is the chosen file's name alone.
    if (!parent.empty()) dossier = parent;
  }
  fichiers::DemandeFichier demande;
  demande.filtres = {{reglages::tr("Pages Web (*.htm, *.html)"), {"htm", "html"}},
                     {reglages::tr("Tous les fichiers"), {"*"}}};
  demande.dossier = dossier;
  auto chemin = fichiers::pick_file_str(demande);
  if (!chemin) return std::nullopt;
  // Tried even when the user browsed out of the exercise's folder; without a relative path only
  // the name is kept, not the absolute path.
  if (dossier)
    if (auto relatif = fichiers::chemin_relatif(*dossier, *chemin)) return relatif;
  return fichiers::extraire_nom(*chemin);
}

}  // namespace vm::documents
