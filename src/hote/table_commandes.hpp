#pragma once
// The pages' 53 commands: name, where each runs, whether it learns the calling window,
// and the area of the host that implements it.
#include <span>
#include <string_view>

namespace vm::hote {

enum class Execution { Boucle, Tache };

struct DescriptionCommande {
  std::string_view nom;
  Execution execution;
  bool fenetre;  // receives the calling window's label
  std::string_view proprietaire;
};

std::span<const DescriptionCommande> table_commandes();
const DescriptionCommande* decrire_commande(std::string_view nom);

}  // namespace vm::hote
