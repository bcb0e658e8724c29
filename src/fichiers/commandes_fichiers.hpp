#pragma once
#include "hote/dispatcher.hpp"

namespace vm::fichiers {

// choisir_image, choisir_son, choisir_video, info, confirmer.
void enregistrer_commandes_fichiers(hote::Dispatcher& d);

}  // namespace vm::fichiers
