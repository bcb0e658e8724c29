#pragma once
// JSON read from disk or from a page. nlohmann's parser does not recurse, but printing,
// comparing and copying a value do: a text nested thousands of levels deep would overflow
// the stack long after it was read. Such a text is refused before it is parsed.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vm::hote {

inline constexpr std::size_t PROFONDEUR_JSON_MAX = 64;

// True when no array or object of the text lies deeper than `profondeur_max` levels.
// Only brackets outside strings count; the text need not be valid JSON.
bool profondeur_json_admise(std::string_view texte, std::size_t profondeur_max = PROFONDEUR_JSON_MAX);

// The parsed value, or a discarded value (is_discarded()) for invalid or too deeply nested text.
nlohmann::json analyser_json(std::string_view texte, std::size_t profondeur_max = PROFONDEUR_JSON_MAX);

}  // namespace vm::hote
