#pragma once
// The oral exercises' page command: copier_moteur_oral.
#include "hote/dispatcher.hpp"
#include "oral/copie_moteur.hpp"

namespace vm::oral {

// `embarques` gives the files to copy (replaceable in tests); by default the program's own.
void enregistrer_commandes_oral(hote::Dispatcher& d, Embarques embarques);
void enregistrer_commandes_oral(hote::Dispatcher& d);

}  // namespace vm::oral
