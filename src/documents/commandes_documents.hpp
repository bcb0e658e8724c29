#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "hote/dispatcher.hpp"

namespace vm::documents {

// choisir_fichier_exercice, ouvrir_dialogue, parcourir_page, lire_base64, remettre_fichier,
// lire_image_exercice, exo_existe, ecrire_fichier, secours_ecrire, secours_info,
// secours_effacer, apercu_deposer, apercu_jeton, apercu_vue.
// Also sets the preparation of an editor window's file (hote/fenetres.hpp).
void enregistrer_commandes_documents(hote::Dispatcher& d);

// remettre_fichier's read for a window: the file's bytes wait at the one-time address
// answered. Throws ErreurCommande with the refusal text.
std::string remettre_fichier(cadre::Application& app, hote::Etat& etat, const std::string& fenetre,
                             const std::string& chemin);

// Files larger than this are not read before their editor window is built: the window would
// show that much later. Its page asks for them once it runs.
inline constexpr std::size_t TAILLE_PREPAREE_MAX = std::size_t{8} << 20;

// The same read, made while a window is built on a regular file no larger than
// TAILLE_PREPAREE_MAX; none on any refusal, which the page will meet and show when it asks.
std::optional<std::string> preparer_remise(cadre::Application& app, hote::Etat& etat, const std::string& fenetre,
                                           const std::string& chemin);

}  // namespace vm::documents
