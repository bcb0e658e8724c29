#pragma once
// An editor whose page has stopped answering (a script of the exercise looping in a preview),
// or whose web process has ended (crashed, killed for memory): the teacher is offered to
// reload the document the window holds now, from its autosave copy when there is one, and is
// told plainly what a reload loses.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "hote/etat.hpp"
#include "hote/fermeture.hpp"

namespace vm::cadre {
class Application;
}

namespace vm::hote {

inline constexpr const char* MESSAGE_SANS_REPONSE =
    "L'éditeur ne répond plus.\nLe recharger depuis sa dernière copie de secours, ou attendre ? En le "
    "rechargeant, les modifications faites depuis cette copie seront perdues.";
inline constexpr const char* MESSAGE_SANS_REPONSE_SANS_COPIE =
    "L'éditeur ne répond plus.\nLe recharger, ou attendre ? Il n'a encore fait aucune copie de secours : en le "
    "rechargeant, toutes les modifications non enregistrées seront perdues.";
inline constexpr const char* MESSAGE_SANS_REPONSE_INTACT =
    "L'éditeur ne répond plus.\nLe recharger, ou attendre ? Il n'a aucune modification non enregistrée.";
inline constexpr const char* MESSAGE_ARRET =
    "L'éditeur s'est arrêté.\nLe recharger depuis sa dernière copie de secours ? Les modifications faites depuis "
    "cette copie sont perdues.";
inline constexpr const char* MESSAGE_ARRET_SANS_COPIE =
    "L'éditeur s'est arrêté.\nIl n'avait encore fait aucune copie de secours : les modifications non enregistrées "
    "sont perdues. Le recharger tel qu'il a été enregistré ?";
inline constexpr const char* MESSAGE_ARRET_INTACT =
    "L'éditeur s'est arrêté.\nIl n'avait aucune modification non enregistrée. Le recharger ?";
inline constexpr const char* BOUTON_RECHARGER = "Recharger";
inline constexpr const char* BOUTON_ATTENDRE = "Attendre";
// After "Attendre", a page still silent this much longer is offered again.
inline constexpr std::chrono::milliseconds NOUVELLE_PROPOSITION{30000};

// What the window holds, as the box must tell it.
struct SituationDocument {
  bool modifie = false;
  // An autosave copy newer than the file: a reload takes it back.
  bool copie = false;
};

// Worked out from the shared state and the disk; `copie_presente` tells a file's copy apart.
SituationDocument situation_de(const Etat& etat, const std::string& etiquette,
                               const std::function<bool(const std::string&)>& copie_presente);

// What the offer does to the window, by label; each does nothing when the window has gone.
struct ActionsSansReponse {
  // Reloads only a page that still does not answer (or whose process ended): one that came
  // back keeps its changes. With `reprise`, the autosave copy is taken back.
  std::function<void(const std::string& etiquette, bool reprise)> recharger;
  std::function<void(const std::string& etiquette)> patienter;
  // Closes without a question (the teacher chose to).
  std::function<void(const std::string& etiquette)> fermer;
  // Asked on the event loop while the offer is open: false once the page answers again (or
  // its window has gone), and the offer then closes by itself.
  std::function<bool(const std::string& etiquette)> toujours_muette;
};

// The offer for a stuck page and its answer, run on a worker.
void proposer_rechargement(const std::string& etiquette, const SituationDocument& situation,
                           const ActionsSansReponse& actions, const ServicesFermeture& services);

// The notice for an ended process and its answer ("Recharger" or "Fermer"), run on a worker.
void annoncer_arret(const std::string& etiquette, const SituationDocument& situation,
                    const ActionsSansReponse& actions, const ServicesFermeture& services);

// Makes the application offer it for every isolated window that stops answering or whose
// process ends.
void brancher_sans_reponse(cadre::Application& app, std::shared_ptr<Etat> etat);

}  // namespace vm::hote
