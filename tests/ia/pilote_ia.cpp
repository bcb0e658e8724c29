// Drives the assistant's calls for the fake-service tests: one JSON request on standard input,
// one JSON answer on standard output.
//   {"action":"appeler","reglages":IaConfig,"requete":IaRequete,"hotes":{...},"racine":path}
//   {"action":"modeles"}
//   {"action":"commande","nom":"ia_...","args":{...}}  (the real command, real settings folder)
#include <future>
#include <iostream>
#include <iterator>

#include "hote/dispatcher.hpp"
#include "ia/appel_ia.hpp"
#include "ia/commandes_ia.hpp"

using namespace vm::ia;
using json = nlohmann::json;

namespace {

// Serves one action per run: main chooses the path by name, any unknown action goes to commande,
// and the result is printed as an object with "ok" and a value or text. Nothing catches
// exceptions, so a missing required field ends the program without an answer.
json appeler(const json& e) {
  OptionsAppel options;
  if (auto h = e.find("hotes"); h != e.end()) {
    // Once "hotes" is given, all five addresses are required, in this order.
    options.hotes = {h->at("albert"), h->at("openai"), h->at("gemini"), h->at("mistral"), h->at("claude")};
  }
  if (auto r = e.find("racine"); r != e.end()) options.racine = r->get<std::string>();
  const IssueAppel issue =
      ia_appeler_avec(lire_ia_config(e.at("reglages")), lire_ia_requete(e.at("requete")), options);
  return {{"ok", issue.ok}, {"texte", issue.texte}};
}

json commande(const json& e) {
  vm::hote::Etat etat;
  // Tasks run at once on the calling thread.
  vm::hote::Dispatcher d(etat, nullptr, [](std::function<void()> t) { t(); });
  enregistrer_commandes_ia(d);
  std::promise<json> reponse;
  // The callback may refer to the local promise because get() below waits for it. It must answer
  // exactly once.
  d.traiter({e.at("nom"), e.value("args", json::object()), "vm-0", [&](bool ok, std::string texte) {
               // A successful answer is JSON text, parsed so that it nests as a value; a refusal
               // stays plain text.
               reponse.set_value(ok ? json{{"ok", true}, {"valeur", json::parse(texte)}}
                                    : json{{"ok", false}, {"texte", texte}});
             }});
  return reponse.get_future().get();
}

}  // namespace

int main() {
  // Reads to the end of input, so the caller must close the pipe.
  const json e = json::parse(std::string(std::istreambuf_iterator<char>(std::cin), {}));
  const std::string action = e.at("action");
  json r;
  if (action == "appeler") {
    r = appeler(e);
  } else if (action == "modeles") {
    const IssueModeles issue = ia_ollama_modeles();
    r = issue.ok ? json{{"ok", true}, {"valeur", issue.noms}} : json{{"ok", false}, {"texte", issue.erreur}};
  } else {
    r = commande(e);
  }
  std::cout << r.dump() << std::endl;
  return 0;
}
