/*
 * Keeps the folder and exercise rights held in droits_quellan. noter_exercice and accorder_dossier
 * fill its sets with keys from cle_profonde, and the query functions compare against them, so
 * callers must pass a key made the same way. dossiers_unites_permises reads no such right: it
 * works from the files the user was permitted.
 */
#include "quellan/autorisations.hpp"

#include <glib.h>

#include <algorithm>

#include "hote/dispatcher.hpp"
#include "quellan/cles.hpp"

namespace vm::quellan {

namespace fs = std::filesystem;

namespace {

// One matching folder is enough, and an empty set permits nothing.
bool un_prefixe(const std::set<fs::path>& ensemble, const fs::path& cle, bool strict) {
  return std::any_of(ensemble.begin(), ensemble.end(), [&](const fs::path& d) { return prefixe_de(d, cle, strict); });
}

}  // namespace

void noter_exercice(hote::Etat& etat, const fs::path& chemin) {
  // Another extension, a path that is not a regular file or one without a key is ignored silently:
  // returning does not prove the exercise was noted.
  if (!est_ext_exercice(ext_min(chemin))) return;
  std::error_code ec;
  if (!fs::is_regular_file(chemin, ec)) return;
  etat.droits_quellan.avec([&](QuellanDroits& d) {
    auto cle = cle_profonde(chemin);
    if (!cle) return;
    // Noting an exercise also opens its whole folder to media reads: /a/b/ex adds /a/b.
    if (cle->has_relative_path()) d.dossiers_medias.insert(cle->parent_path());
    d.exercices_notes.insert(*cle);
  });
}

void accorder_dossier(hote::Etat& etat, const fs::path& chemin, bool choisi_dans_dialogue) {
  auto cle = cle_profonde(chemin);
  // The root, or a folder holding the teacher's home, would open every file of theirs to
  // whatever a unit file names; the home itself only when they picked it.
  if (!cle || !cle->has_relative_path()) throw hote::ErreurCommande(TEXTE_DOSSIER_REFUSE);
  // Catches the home and each folder above it. With a home of /home/x, /home is refused even from
  // the dialog, /home/x passes only from the dialog, and /home/x/cours is not concerned.
  if (auto maison = cle_profonde(g_get_home_dir()); maison && prefixe_de(*cle, *maison)) {
    if (*cle != *maison || !choisi_dans_dialogue) throw hote::ErreurCommande(TEXTE_DOSSIER_REFUSE);
  }
  etat.droits_quellan.avec([&](QuellanDroits& d) { d.dossiers_ecriture.insert(*cle); });
}

bool exercice_note(const hote::Etat& etat, const fs::path& cle) {
  return etat.droits_quellan.avec([&](const QuellanDroits& d) { return d.exercices_notes.count(cle) > 0; });
}

bool media_lisible(const hote::Etat& etat, const fs::path& cle) {
  return etat.droits_quellan.avec([&](const QuellanDroits& d) { return un_prefixe(d.dossiers_medias, cle, false); });
}

bool ecriture_permise(const hote::Etat& etat, const fs::path& cle) {
  // Differs from page_permise only by the strict flag given to prefixe_de.
  return etat.droits_quellan.avec([&](const QuellanDroits& d) { return un_prefixe(d.dossiers_ecriture, cle, true); });
}

bool page_permise(const hote::Etat& etat, const fs::path& cle) {
  return etat.droits_quellan.avec([&](const QuellanDroits& d) { return un_prefixe(d.dossiers_ecriture, cle, false); });
}

std::vector<fs::path> dossiers_unites_permises(const hote::Etat& etat) {
  std::vector<fs::path> unites;
  // Paths are copied out first, so cle_profonde runs after avec has returned.
  etat.fichiers_permis.avec([&](const auto& ensemble) {
    for (const auto& p : ensemble)
      if (est_ext_unite(ext_min(p))) unites.push_back(p);
  });
  std::vector<fs::path> dossiers;
  // Two units in one folder give that folder twice.
  for (const auto& u : unites)
    if (auto cle = cle_profonde(u); cle && cle->has_relative_path()) dossiers.push_back(cle->parent_path());
  return dossiers;
}

}  // namespace vm::quellan
