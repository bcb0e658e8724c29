#pragma once
#include "hote/dispatcher.hpp"

namespace vm::hote {

void enregistrer_commandes_fermeture(Dispatcher& d);

}  // namespace vm::hote
