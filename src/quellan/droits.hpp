#pragma once
// What the unit tool may touch: three sets of deep keys that only grow while the process runs.
// The operations on them live in quellan/autorisations.hpp.
#include <filesystem>
#include <set>

namespace vm::quellan {

struct QuellanDroits {
  std::set<std::filesystem::path> exercices_notes;    // exercise files it may read
  std::set<std::filesystem::path> dossiers_medias;    // folders of those: media at or below readable
  std::set<std::filesystem::path> dossiers_ecriture;  // pages and media may be written strictly below
};

}  // namespace vm::quellan
