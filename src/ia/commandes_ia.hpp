#pragma once
// The assistant's four page commands: ia_lire, ia_ecrire, ia_appeler, ia_ollama_modeles.
#include <functional>
#include <memory>

#include "hote/dispatcher.hpp"
#include "ia/trousseau.hpp"
#include "reglages/acces_dossier.hpp"

namespace vm::ia {

struct ServicesIa {
  std::function<reglages::Dossier()> dossier = reglages::dossier_reglages;
  std::function<std::shared_ptr<Trousseau>()> trousseau = trousseau_du_bureau;
};

void enregistrer_commandes_ia(hote::Dispatcher& d, ServicesIa services = {});

}  // namespace vm::ia
