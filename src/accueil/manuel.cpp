#include "accueil/manuel.hpp"

#include <array>

namespace vm::accueil {

namespace {

// The languages with a page of their own besides French.
constexpr std::array<std::string_view, 6> TRADUITES{"en", "de", "es", "it", "pt", "nl"};

}  // namespace

std::string page_du_manuel(std::string_view langue) {
  if (langue == "fr") return "manuel/manuel-utilisateur.html";
  for (const auto code : TRADUITES)
    if (code == langue) return "manuel/manuel-utilisateur-" + std::string(code) + ".html";
  return "manuel/manuel-utilisateur-en.html";
}

}  // namespace vm::accueil
