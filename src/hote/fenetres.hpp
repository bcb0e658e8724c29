#pragma once
// Windows the host creates (every one but the configured home window), and page titles.
#include <functional>
#include <optional>
#include <string>

#include "hote/dispatcher.hpp"
#include "hote/etat.hpp"

namespace vm::cadre {
class Application;
}

namespace vm::hote {

// The initialisation scripts of a new window, in order: the user's english8.cfg as base64
// (when it can be read), the opened file's path (when given) and, with it, the one-time
// address where its bytes already wait (when prepared).
std::vector<std::string> scripts_initialisation(const std::optional<std::string>& cfg,
                                                const std::optional<std::string>& fichier,
                                                const std::optional<std::string>& remise = std::nullopt);

// Reads the file a new editor window opens and answers the one-time address of its bytes for
// that window, or none (the page then asks for the file itself). The documents area sets it.
using PreparerRemise = std::function<std::optional<std::string>(cadre::Application&, Etat&, const std::string& fenetre,
                                                                const std::string& chemin)>;
void definir_preparer_remise(PreparerRemise preparer);

// The page's address with the opened file as its parameter f (as the page itself would put
// it there), so that an editor starts on its first load instead of loading twice.
std::string page_avec_fichier(const std::string& page, const std::string& fichier);

// The address an editor is loaded again at, from its page (without query) and the file it
// holds now: f names that file, or is empty for an untitled one (so that the file the window
// was opened with is not put back); with `reprise`, the page takes its autosave copy back.
std::string adresse_de_rechargement(const std::string& page, const std::optional<std::string>& fichier,
                                    bool reprise);

// Creates a window labelled "vm-<n>" on an application page. Callable from any thread (the
// build itself happens on the event loop). Answers the label; throws ErreurCommande with
// the framework's text when the window cannot be built.
std::string creer_fenetre(cadre::Application& app, Etat& etat, const std::string& page,
                          const std::string& titre, double largeur, double hauteur,
                          bool redimensionnable, const std::optional<std::string>& fichier);

void enregistrer_commandes_fenetres(Dispatcher& d);

}  // namespace vm::hote
