// The host's output commands behind a real dispatcher, for tests that make a page, a SCORM
// package or a unit as the program does and then open the result in a browser. One JSON
// request a line on standard input, one JSON answer a line on standard output:
//   {"permettre": path}                      -> {"ok": true}   (as if chosen in a dialog)
//   {"commande": name, "args": {...}, "fichier": path?, "dossier": path?}
//     -> {"ok": bool, "texte": answer or refusal, "boites": [texts of the boxes shown]}
// "fichier" and "dossier" answer the save and folder dialogs the command opens; every box is
// answered OK.
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "../../hote/dialogues_scriptes.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "moteur/commandes_moteur.hpp"
#include "quellan/commandes_quellan.hpp"
#include "scorm/commandes_scorm.hpp"

using namespace vm;
using hote::json;

int main() {
  hote::Etat etat;
  hote::Dispatcher dispatcher(etat, nullptr, [](std::function<void()> t) { std::thread(std::move(t)).detach(); });
  moteur::enregistrer_commandes_moteur(dispatcher, [](const std::string&) {});
  scorm::enregistrer_commandes_scorm(dispatcher);
  quellan::enregistrer_commandes_quellan(dispatcher, [](const std::string&) {});
  auto dialogues = std::make_shared<essais::DialoguesScriptes>();
  fichiers::installer_service_dialogues(dialogues);

  std::string ligne;
  while (std::getline(std::cin, ligne)) {
    if (ligne.empty()) continue;
    const json q = json::parse(ligne);
    if (q.contains("permettre")) {
      fichiers::permettre(etat, q["permettre"].get<std::string>());
      std::cout << json{{"ok", true}}.dump() << std::endl;
      continue;
    }
    const std::size_t boites_avant = dialogues->messages.size();
    if (q.contains("fichier")) dialogues->reponses_fichier.push_back(q["fichier"].get<std::string>());
    if (q.contains("dossier")) dialogues->reponses_dossier.push_back(q["dossier"].get<std::string>());
    for (int i = 0; i < 4; ++i)
      dialogues->reponses_message.push_back(fichiers::ResultatDialogue{fichiers::ResultatDialogue::Role::ok, ""});
    auto promesse = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto futur = promesse->get_future();
    if (!dispatcher.traiter(hote::Requete{q["commande"].get<std::string>(), q.value("args", json::object()), "vm-0",
                                          [promesse](bool ok, std::string t) { promesse->set_value({ok, std::move(t)}); }})) {
      std::cout << json{{"ok", false}, {"texte", "commande inconnue"}, {"boites", json::array()}}.dump() << std::endl;
      continue;
    }
    const auto [ok, texte] = futur.get();
    json boites = json::array();
    for (std::size_t i = boites_avant; i < dialogues->messages.size(); ++i) boites.push_back(dialogues->messages[i].message);
    dialogues->reponses_message.clear();
    dialogues->reponses_fichier.clear();
    dialogues->reponses_dossier.clear();
    std::cout << json{{"ok", ok}, {"texte", texte}, {"boites", boites}}.dump() << std::endl;
  }
  fichiers::installer_service_dialogues(nullptr);
  return 0;
}
