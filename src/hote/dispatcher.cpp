#include "hote/dispatcher.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "fichiers/fenetre_dialogues.hpp"
#include "hote/noms_octets.hpp"
#include "reglages/langue.hpp"

namespace vm::hote {

Dispatcher::Dispatcher(Etat& etat, cadre::Application* app, Lanceur lancer_tache)
    : etat_(etat), app_(app), lancer_tache_(std::move(lancer_tache)) {}

void Dispatcher::enregistrer(std::string_view nom, Gestionnaire g) {
  const DescriptionCommande* d = decrire_commande(nom);
  if (!d) {
    std::fprintf(stderr, "[vm] commande hors table : %.*s\n", static_cast<int>(nom.size()), nom.data());
    std::abort();
  }
  commandes_[std::string(nom)] = {d, std::move(g)};
}

bool Dispatcher::est_enregistree(std::string_view nom) const { return commandes_.count(nom) > 0; }

void Dispatcher::executer(const DescriptionCommande& d, const Gestionnaire& g, Requete& r) {
  // The dialogs the command asks for hold the window it came from, and start in the folder of
  // the exercise it holds.
  std::optional<std::filesystem::path> dossier;
  if (auto doc = etat_.document(r.fenetre); doc && *doc) {
    std::filesystem::path parent = std::filesystem::path(**doc).parent_path();
    if (!parent.empty()) dossier = std::move(parent);
  }
  fichiers::DialoguesDeFenetre dialogues(r.fenetre, std::move(dossier));
  // Its texts and dialogs in the language of the page that asked.
  reglages::LangueDeFenetre langue(r.langue);
  try {
    // Names come back from the page in their text form: the command sees the exact bytes.
    noms_de_textes(r.args);
    Appel appel{Arguments(r.nom, std::move(r.args)), etat_, app_,
                d.fenetre ? std::optional(r.fenetre) : std::nullopt};
    json resultat = g(appel);
    textes_de_noms(resultat);
    r.repondre(true, resultat.dump(-1, ' ', false, json::error_handler_t::replace));
  } catch (const ErreurArgument& e) {
    r.repondre(false, e.what());
  } catch (const ErreurCommande& e) {
    r.repondre(false, e.what());
  } catch (const std::exception& e) {
    r.repondre(false, e.what());
  }
}

bool Dispatcher::traiter(Requete requete) {
  auto it = commandes_.find(requete.nom);
  if (it == commandes_.end()) return false;
  const auto& [description, gestionnaire] = it->second;
  etat_.noter_langue(requete.fenetre, requete.langue);
  if (description->execution == Execution::Boucle) {
    executer(*description, gestionnaire, requete);
  } else {
    lancer_tache_([this, d = description, g = gestionnaire, r = std::move(requete)]() mutable {
      executer(*d, g, r);
    });
  }
  return true;
}

}  // namespace vm::hote
