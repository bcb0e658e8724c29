#pragma once
// Pure conversions of paths: relative paths, safe relative references, file addresses and
// pictures as data addresses. No permission checks here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm::fichiers {

// The steps from `base` to `cible` joined with "/", compared as texts (nothing resolved);
// none when they share no first component or are the same path.
std::optional<std::string> chemin_relatif(const std::filesystem::path& base, const std::filesystem::path& cible);

// A relative reference that stays below its folder: no root, drive, scheme, "." or "..".
bool relatif_sur(std::string_view reference);

// "file:///..." address of the (canonical when possible) path, percent-encoded as UTF-8.
std::string url_de_fichier(const std::filesystem::path& chemin);

// "data:<type>;base64,<bytes>"; throws ErreurFichier with lire_octets' text.
std::string data_url_de(const std::string& chemin);

bool est_image(const std::filesystem::path& chemin);

}  // namespace vm::fichiers
