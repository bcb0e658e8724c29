#pragma once
#include "hote/dispatcher.hpp"

namespace vm::documents {

// choisir_fichier_exercice, ouvrir_dialogue, parcourir_page, lire_base64, remettre_fichier,
// lire_image_exercice, exo_existe, ecrire_fichier, secours_ecrire, secours_info,
// secours_effacer, apercu_deposer, apercu_jeton, apercu_vue.
void enregistrer_commandes_documents(hote::Dispatcher& d);

}  // namespace vm::documents
