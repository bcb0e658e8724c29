#pragma once
// Commands of the home window and of the pages' help: bringing the home window back,
// opening the manual, reading the clipboard for the menu's "Coller".
#include "hote/dispatcher.hpp"

namespace vm::accueil {

void enregistrer_commandes_accueil(hote::Dispatcher& d);

}  // namespace vm::accueil
