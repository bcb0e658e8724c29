#pragma once
// The user manual's page per interface language, and what the teacher sees while the
// manual is not part of the program.
#include <string>
#include <string_view>

namespace vm::accueil {

// "manuel/manuel-utilisateur.html" for French, "...-<code>.html" for the other six; the
// English page for any other value.
std::string page_du_manuel(std::string_view langue);

// The short notice shown instead of an empty window, in the interface language (English
// for an unknown code).
std::string_view texte_manuel_absent(std::string_view langue);

// Shows that notice in a non-modal information box titled `titre`; never waits.
void signaler_manuel_absent(const std::string& titre, const std::string& texte);

}  // namespace vm::accueil
