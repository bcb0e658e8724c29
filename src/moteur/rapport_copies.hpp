#pragma once
// The one report of media that could not be put beside a written page or exercise.
#include <string>
#include <string_view>
#include <vector>

namespace vm::moteur {

// When `lignes` is not empty: one information box titled "Velmora", whose text is the
// translated lead-in, a blank line and the failure lines; waits until it is closed.
void montrer_echecs(std::string_view entete, const std::vector<std::string>& lignes);

std::string joindre(const std::vector<std::string>& lignes, std::string_view separateur);

}  // namespace vm::moteur
