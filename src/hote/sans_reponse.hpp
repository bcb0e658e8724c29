#pragma once
// An editor whose page has stopped answering (a script of the exercise looping in a preview):
// the teacher is offered to reload it from its autosave copy, or to wait.
#include <chrono>
#include <functional>
#include <string>

#include "hote/fermeture.hpp"

namespace vm::cadre {
class Application;
}

namespace vm::hote {

inline constexpr const char* MESSAGE_SANS_REPONSE =
    "L'éditeur ne répond plus.\nLe recharger depuis sa dernière copie de secours, ou attendre ? En le "
    "rechargeant, les modifications faites depuis cette copie seront perdues.";
inline constexpr const char* BOUTON_RECHARGER = "Recharger";
inline constexpr const char* BOUTON_ATTENDRE = "Attendre";
// After "Attendre", a page still silent this much longer is offered again.
inline constexpr std::chrono::milliseconds NOUVELLE_PROPOSITION{30000};

// What the offer does to the window, by label; each does nothing when the window has gone.
struct ActionsSansReponse {
  // Reloads only a page that still does not answer: one that came back keeps its changes.
  std::function<void(const std::string& etiquette)> recharger;
  std::function<void(const std::string& etiquette)> patienter;
};

// The offer and its answer, run on a worker.
void proposer_rechargement(const std::string& etiquette, const ActionsSansReponse& actions,
                           const ServicesFermeture& services);

// Makes the application offer it for every isolated window that stops answering.
void brancher_sans_reponse(cadre::Application& app);

}  // namespace vm::hote
