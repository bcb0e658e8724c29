#pragma once
// The page commands that put a generated page and an exercise's media on disk.
#include "hote/dispatcher.hpp"
#include "moteur/ecriture_page.hpp"

namespace vm::moteur {

// ecrire_page and copier_medias; `ouvrir` shows the written page (replaceable in tests).
void enregistrer_commandes_moteur(hote::Dispatcher& d, OuvreurPage ouvrir);
void enregistrer_commandes_moteur(hote::Dispatcher& d);

}  // namespace vm::moteur
