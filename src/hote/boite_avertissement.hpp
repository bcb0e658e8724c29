#pragma once
// A warning box with two buttons of the host's own texts, asked through the close services:
// the first button goes ahead, the second (or closing the box) holds back.
#include <string_view>

#include "hote/fermeture.hpp"

namespace vm::hote {

// True when the teacher chose `bouton_oui`. The three texts are keys of the dialog-text table.
bool confirmer_avertissement(const ServicesFermeture& services, std::string_view message, std::string_view bouton_oui,
                             std::string_view bouton_non);

}  // namespace vm::hote
