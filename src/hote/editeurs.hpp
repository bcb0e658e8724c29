#pragma once
// Editor windows: empty (ouvrir_editeur), on a file the user chose (ouvrir_editeur_fichier)
// and on the command line's file at start-up. Every call opens a new window.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hote/dispatcher.hpp"
#include "hote/etat.hpp"

namespace vm::cadre {
class Application;
}

namespace vm::hote {

inline constexpr const char* TITRE_EDITEUR = "Velmora";
inline constexpr double LARGEUR_EDITEUR = 1200;
inline constexpr double HAUTEUR_EDITEUR = 760;
inline constexpr const char* FICHIER_NON_CHOISI = "fichier non choisi dans Velmora";

// The permitted files live with the file access; the editors only ask and grant through these.
struct ServicesEditeurs {
  std::function<bool(const Etat&, const std::string&)> est_permis;
  std::function<void(Etat&, const std::string&)> permettre;
  std::function<void(const std::string&)> recents_ajouter;
  // Builds the window; answers its label or throws ErreurCommande with the build's text.
  std::function<std::string(cadre::Application*, Etat&, const std::string& page,
                            const std::optional<std::string>& fichier)>
      creer;
  // Tells the teacher, in a message box, why the start-up file cannot be opened.
  std::function<void(const std::string& texte)> signaler;
  unsigned attente_demarrage_ms = 500;
};

// The services of the running program.
ServicesEditeurs services_editeurs();

void enregistrer_commandes_editeurs(Dispatcher& d, ServicesEditeurs services);
void enregistrer_commandes_editeurs(Dispatcher& d);

// The start-up file task, run away from the event loop: half a second later the file is
// granted, put first in the recent files and opened in its editor. A file that exists but
// cannot be read (a pipe, a device, over the documents' limit) opens nothing: the teacher is
// told why. Window failures are reported on standard error.
void tache_fichier_de_demarrage(cadre::Application* app, Etat& etat, const std::string& chemin,
                                const ServicesEditeurs& services);

}  // namespace vm::hote
