#pragma once
// What the unit tool may touch: folders it may write into, files it may read.
#include <filesystem>
#include <set>

namespace vm::quellan {

struct QuellanDroits {
  std::set<std::filesystem::path> dossiers_ecriture;
  std::set<std::filesystem::path> fichiers_lecture;
};

}  // namespace vm::quellan
