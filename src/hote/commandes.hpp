#pragma once
#include "hote/dispatcher.hpp"

namespace vm::hote {

// Registers every command built so far, each from the module that implements it.
void enregistrer_commandes(Dispatcher& d);

}  // namespace vm::hote
