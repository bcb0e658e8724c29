#pragma once
// Finds a page command by its exact name, takes its arguments and runs it on the event
// loop or as a task; every request gets exactly one answer.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "hote/arguments.hpp"
#include "hote/etat.hpp"
#include "hote/table_commandes.hpp"

namespace vm::cadre {
class Application;
}

namespace vm::hote {

// A failure of the command itself: its text goes to the page unchanged.
struct ErreurCommande : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Appel {
  Arguments args;
  Etat& etat;
  cadre::Application* app;                 // null in in-process tests
  std::optional<std::string> fenetre;      // only for the commands that receive it
};

using Gestionnaire = std::function<json(Appel&)>;

struct Requete {
  std::string nom;
  json args;
  std::string fenetre;
  std::function<void(bool ok, std::string texte)> repondre;  // JSON text or error text
  std::string langue;  // the calling page's interface language ("" when unknown)
};

class Dispatcher {
 public:
  using Lanceur = std::function<void(std::function<void()>)>;
  // lancer_tache runs a task command's work away from the event loop.
  Dispatcher(Etat& etat, cadre::Application* app, Lanceur lancer_tache);

  // Programming error (abort) when the name is not in the command table.
  void enregistrer(std::string_view nom, Gestionnaire g);
  bool est_enregistree(std::string_view nom) const;

  // False when the name is not one of ours: the caller refuses it as unknown.
  bool traiter(Requete requete);

 private:
  void executer(const DescriptionCommande& d, const Gestionnaire& g, Requete& r);

  Etat& etat_;
  cadre::Application* app_;
  Lanceur lancer_tache_;
  std::map<std::string, std::pair<const DescriptionCommande*, Gestionnaire>, std::less<>> commandes_;
};

}  // namespace vm::hote
