#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vm::reglages {

// Fills the marks {0}…{9} of a translated text in one pass, so a value holding "{1}" is
// never filled again; a mark without its value stays as written.
std::string remplir_marques(std::string_view modele, std::initializer_list<std::string_view> valeurs);

}  // namespace vm::reglages
