/*
 * Refuses JSON text whose brackets nest too deep in a linear scan, then hands the rest to
 * nlohmann's parser; both failures come back as a discarded value, not as an exception.
 */
#include "hote/json_borne.hpp"

namespace vm::hote {

bool profondeur_json_admise(std::string_view texte, std::size_t profondeur_max) {
  std::size_t profondeur = 0;
  bool dans_chaine = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (dans_chaine) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        dans_chaine = false;
    } else if (c == '"') {
      dans_chaine = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 64, the 64th open bracket passes and the 65th ends the scan.
      if (++profondeur > profondeur_max) return false;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      --profondeur;
    }
  }
  return true;
}

nlohmann::json analyser_json(std::string_view texte, std::size_t profondeur_max) {
  if (!profondeur_json_admise(texte, profondeur_max)) return nlohmann::json::value_t::discarded;
  return nlohmann::json::parse(texte, nullptr, false);
}

}  // namespace vm::hote
