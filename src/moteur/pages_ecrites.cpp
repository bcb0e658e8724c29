#include "moteur/pages_ecrites.hpp"

#include "fichiers/permis.hpp"

namespace vm::moteur {

// Kept by the same key as the permitted files, so that another spelling of the path (a
// relative one, a link to the folder) still names the same page.
void noter_page_ecrite(hote::Etat& etat, const std::filesystem::path& chemin) {
  etat.pages_ecrites.avec([&](auto& ensemble) { ensemble.insert(fichiers::cle_chemin(chemin)); });
}

bool est_page_ecrite(const hote::Etat& etat, const std::filesystem::path& chemin) {
  return etat.pages_ecrites.avec([&](const auto& ensemble) { return ensemble.count(fichiers::cle_chemin(chemin)) > 0; });
}

}  // namespace vm::moteur
