/*
 * Picks the file to open at start by asking types::a_un_type about each argument after the program
 * path.
 */
#include "hote/ligne_commande.hpp"

#include "types/types_exercices.hpp"

namespace vm::hote {

std::optional<std::string> fichier_de_demarrage(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i)
    if (types::a_un_type(arguments[i])) return arguments[i];
  return std::nullopt;
}

}  // namespace vm::hote
