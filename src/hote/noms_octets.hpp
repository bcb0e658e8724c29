#pragma once
// File names are bytes, and on an old archive they may not be UTF-8 ("lat\xe9.jqz" in
// Latin-1). Pages only hold Unicode text, so a name crosses the bridge in a text form that
// maps back to the exact bytes: each byte that is not part of a valid UTF-8 sequence becomes
// the character U+10FF00 + byte, in the last private-use plane; the few characters of that
// plane which could be mistaken for such bytes (U+10FF80 to U+10FFFF) are carried as their
// own four bytes the same way. Every other text passes unchanged.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vm::hote {

// Bytes -> valid UTF-8 text.
std::string texte_de_nom(std::string_view octets);
// The inverse of texte_de_nom, for any text.
std::string nom_de_texte(std::string_view texte);

// The same on every string of a JSON value (object keys are left alone).
void textes_de_noms(nlohmann::json& valeur);
void noms_de_textes(nlohmann::json& valeur);

}  // namespace vm::hote
