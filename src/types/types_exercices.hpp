#pragma once
// Which editor a file belongs to, from its extension (and, for .jmt, its map marker).
#include <filesystem>
#include <optional>
#include <string>

namespace vm::types {

std::optional<std::string> type_du_chemin(const std::filesystem::path& chemin);
// "editeur-<kind>.html" for the nine editor kinds, compared exactly.
std::optional<std::string> page_de(std::string_view type);
// True when the file can be read and its first display-variant comment names a map kind.
bool est_jmm(const std::filesystem::path& chemin);

}  // namespace vm::types
