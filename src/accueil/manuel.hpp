#pragma once
// The user manual's page per interface language.
#include <string>
#include <string_view>

namespace vm::accueil {

// "manuel/manuel-utilisateur.html" for French, "...-<code>.html" for the other six; the
// English page for any other value.
std::string page_du_manuel(std::string_view langue);

}  // namespace vm::accueil
