#pragma once
// The unit tool's file commands: quellan_autoriser, quellan_lire, quellan_verifier,
// quellan_ecrire and quellan_ouvrir_page, each deciding against the unit rights.
#include <functional>
#include <string>
#include <vector>

#include "hote/dispatcher.hpp"

namespace vm::quellan {

bool quellan_autoriser(hote::Etat& etat, const std::string& racine, const std::optional<std::string>& chemin_unite,
                       const std::vector<std::string>& exercices);
std::string quellan_lire(hote::Etat& etat, const std::string& chemin);  // base64
hote::json quellan_verifier(hote::Etat& etat, const std::vector<std::string>& chemins);
bool quellan_ecrire(hote::Etat& etat, const std::string& chemin, const std::string& contenu_b64, bool media);
// `ouvrir` hands the page's address to the desktop; its failures are the caller's to ignore.
void quellan_ouvrir_page(hote::Etat& etat, const std::string& chemin,
                         const std::function<void(const std::string&)>& ouvrir);

void enregistrer_commandes_quellan(hote::Dispatcher& d, std::function<void(const std::string&)> ouvrir);
void enregistrer_commandes_quellan(hote::Dispatcher& d);

}  // namespace vm::quellan
