#pragma once
// Paths as the unit tool compares them: the deep key (canonical existing part, missing tail
// appended as typed), whole-component ancestry, the common folder and lower-cased extensions.
// They read the file system and change nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm::quellan {

// None when the path holds "..", or when no ancestor of a relative path exists.
std::optional<std::filesystem::path> cle_profonde(const std::filesystem::path& chemin);

// True when a's key is b's key or a leading part of it, by whole components.
bool ancetre_ou_egal(const std::filesystem::path& a, const std::filesystem::path& b);
// The same on keys already computed; `strict` refuses equality.
bool prefixe_de(const std::filesystem::path& cle_a, const std::filesystem::path& cle_b, bool strict = false);

// Deepest folder holding the folders of all paths that have a key, as a key; none when none.
std::optional<std::filesystem::path> dossier_commun(const std::vector<std::filesystem::path>& chemins);

// Lower-cased extension of the final name ("" when there is none).
std::string ext_min(const std::filesystem::path& chemin);

bool est_ext_exercice(std::string_view ext);
bool est_ext_media(std::string_view ext);
bool est_ext_page(std::string_view ext);
bool est_ext_unite(std::string_view ext);

}  // namespace vm::quellan
