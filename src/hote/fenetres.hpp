#pragma once
// Windows the host creates (every one but the configured home window), and page titles.
#include <optional>
#include <string>

#include "hote/dispatcher.hpp"
#include "hote/etat.hpp"

namespace vm::cadre {
class Application;
}

namespace vm::hote {

// The two initialisation scripts of a new window, in order: the user's english8.cfg as
// base64 (when it can be read) and the opened file's path (when given).
std::vector<std::string> scripts_initialisation(const std::optional<std::string>& cfg,
                                                const std::optional<std::string>& fichier);

// The page's address with the opened file as its parameter f (as the page itself would put
// it there), so that an editor starts on its first load instead of loading twice.
std::string page_avec_fichier(const std::string& page, const std::string& fichier);

// Creates a window labelled "vm-<n>" on an application page. Callable from any thread (the
// build itself happens on the event loop). Answers the label; throws ErreurCommande with
// the framework's text when the window cannot be built.
std::string creer_fenetre(cadre::Application& app, Etat& etat, const std::string& page,
                          const std::string& titre, double largeur, double hauteur,
                          bool redimensionnable, const std::optional<std::string>& fichier);

void enregistrer_commandes_fenetres(Dispatcher& d);

}  // namespace vm::hote
