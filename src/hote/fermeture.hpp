#pragma once
// Modified state and the close protocol: pages report unsaved changes; a close request of a
// modified window is held back and the user is asked whether to save, discard or stay.
#include <functional>
#include <memory>
#include <string>

#include "fichiers/dialogues.hpp"
#include "hote/dispatcher.hpp"
#include "hote/etat.hpp"

namespace vm::cadre {
class Application;
}

namespace vm::hote {

inline constexpr const char* SCRIPT_ENREGISTRER_PUIS_FERMER =
    "window.__vmMenu && window.__vmMenu('enregistrer-puis-fermer')";
inline constexpr const char* MESSAGE_FERMETURE =
    "L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?";
inline constexpr const char* BOUTON_ENREGISTRER = "Enregistrer";
inline constexpr const char* BOUTON_NE_PAS_ENREGISTRER = "Ne pas enregistrer";
inline constexpr const char* BOUTON_ANNULER = "Annuler";
// A window whose page no longer answers cannot save: it may only be closed as it stands.
inline constexpr const char* MESSAGE_FERMETURE_SANS_REPONSE =
    "L'éditeur ne répond plus.\nLe fermer quand même ? Les modifications faites depuis la dernière copie de "
    "secours seront perdues.";
inline constexpr const char* BOUTON_FERMER = "Fermer";

enum class Choix { enregistrer, ne_pas_enregistrer, annuler };

// The box reports a role or the text of the clicked button: both forms are understood.
Choix classer_reponse(const fichiers::ResultatDialogue& r, const std::string& enregistrer,
                      const std::string& ne_pas_enregistrer);

// What the protocol does to windows, by label; each call is handed to the event loop and
// does nothing when the window no longer exists.
struct ActionsFenetres {
  std::function<void(const std::string& etiquette, const std::string& script)> evaluer;
  std::function<void(const std::string& etiquette)> demander_fermeture;
};

struct ServicesFermeture {
  std::function<std::string(std::string_view)> tr;
  std::function<fichiers::ResultatDialogue(const fichiers::DemandeMessage&)> question;
  // Starts the ask-before-close work away from the event loop.
  std::function<void(std::function<void()>)> lancer;
};

ServicesFermeture services_fermeture();
ActionsFenetres actions_de(cadre::Application& app);

// The window-event hook on a close request: true cancels it (and starts the question). A
// window whose page does not answer (`ne_repond_pas`) is asked whether to close as it stands.
bool fermeture_a_annuler(const std::shared_ptr<Etat>& etat, const std::string& etiquette,
                         const ActionsFenetres& actions, const ServicesFermeture& services,
                         bool ne_repond_pas = false);

// The question and its answer, run on a worker.
void demander_avant_fermeture(Etat& etat, const std::string& etiquette, const ActionsFenetres& actions,
                              const ServicesFermeture& services);

// The question for a page that does not answer: close anyway, or cancel.
void demander_fermeture_sans_reponse(Etat& etat, const std::string& etiquette, const ActionsFenetres& actions,
                                     const ServicesFermeture& services);

// etat_modifie, fermer_fenetre and essai_demander_fermeture.
void enregistrer_commandes_fermeture(Dispatcher& d, std::function<ActionsFenetres(Appel&)> actions);
void enregistrer_commandes_fermeture(Dispatcher& d);

}  // namespace vm::hote
