/*
 * Fills numbered marks in one left-to-right pass, copying everything else unchanged.
 */
#include "reglages/marques.hpp"

namespace vm::reglages {

std::string remplir_marques(std::string_view modele, std::initializer_list<std::string_view> valeurs) {
  std::string r;
  r.reserve(modele.size());
  for (std::size_t i = 0; i < modele.size(); ++i) {
    // With two values "{1}" is replaced, while "{2}" and "{10}" stay as written.
    if (modele[i] == '{' && i + 2 < modele.size() && modele[i + 2] == '}' && modele[i + 1] >= '0' &&
        static_cast<std::size_t>(modele[i + 1] - '0') < valeurs.size()) {
      r += valeurs.begin()[modele[i + 1] - '0'];
      i += 2;
      continue;
    }
    r += modele[i];
  }
  return r;
}

}  // namespace vm::reglages
