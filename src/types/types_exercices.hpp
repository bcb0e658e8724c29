#pragma once
// Which editor a file belongs to, from its extension (and, for .jmt, its map marker).
#include <filesystem>
#include <optional>
#include <string>

namespace vm::types {

std::optional<std::string> type_du_chemin(const std::filesystem::path& chemin);
// True when the extension names a kind; the file itself is never read.
bool a_un_type(const std::filesystem::path& chemin);
// "editeur-<kind>.html" for the nine editor kinds, compared exactly.
std::optional<std::string> page_de(std::string_view type);
// True when the file's first display-variant comment names a map kind. Read without blocking
// and within the documents' size limit: a pipe or a huge file is no map.
bool est_jmm(const std::filesystem::path& chemin);

}  // namespace vm::types
