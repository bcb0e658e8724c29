#pragma once
// The texts the host itself writes into a worksheet (name line, answer line, key heading,
// listening line, picture stand-ins) in the seven interface languages. French is the key.
#include <string>
#include <string_view>
#include <vector>

namespace vm::export_print {

// `fr` in the language `code` ("fr", "en", "es", "de", "it", "pt", "nl"), with {0} and {1}
// filled; French for an unknown code. A text without a row stays as given.
std::string texte_fiche(std::string_view code, std::string_view fr, std::string_view v0 = {},
                        std::string_view v1 = {});

// Every French text of the table, for the checks that no French is left in another language.
std::vector<std::string_view> textes_fiche_francais();

}  // namespace vm::export_print
