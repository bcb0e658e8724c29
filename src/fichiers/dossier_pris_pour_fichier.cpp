/*
 * Judges a folder by the text of its path alone, without touching the disk: its last name is
 * compared with each filter's extensions, and the same last name is put into the translated
 * refusal.
 */
#include "fichiers/dossier_pris_pour_fichier.hpp"

#include <glib.h>

#include "reglages/textes_dialogues.hpp"

namespace vm::fichiers {

namespace {

std::string_view dernier_nom(std::string_view chemin) {
  while (chemin.size() > 1 && chemin.back() == '/') chemin.remove_suffix(1);
  const auto barre = chemin.rfind('/');
  return barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
}

}  // namespace

bool dossier_pris_pour_fichier(std::string_view dossier, const std::vector<FiltreFichiers>& filtres) {
  const std::string_view nom = dernier_nom(dossier);
  for (const auto& f : filtres)
    for (const auto& e : f.extensions) {
      // The name must be longer than the dot and extension together: for "jqz", ".jqz" (4
      // characters) is skipped and "a.jqz" goes on. This also keeps the subtractions below from
      // wrapping.
      if (e.empty() || e == "*" || nom.size() <= e.size() + 1) continue;
      const std::string_view fin = nom.substr(nom.size() - e.size());
      if (nom[nom.size() - e.size() - 1] == '.' && g_ascii_strncasecmp(fin.data(), e.c_str(), e.size()) == 0)
        return true;
    }
  return false;
}

std::string texte_dossier_pris_pour_fichier(std::string_view code, std::string_view dossier) {
  std::string texte = reglages::traduire_dialogue(code, "Impossible d'ouvrir « {0} » : c'est un dossier, pas un fichier.");
  if (auto p = texte.find("{0}"); p != std::string::npos) texte.replace(p, 3, dernier_nom(dossier));
  return texte;
}

}  // namespace vm::fichiers
