#include "hote/commandes.hpp"

#include "accueil/commandes_accueil.hpp"
#include "hote/fenetres.hpp"
#include "hote/fermeture.hpp"
#include "reglages/commandes_reglages.hpp"

namespace vm::hote {

void enregistrer_commandes(Dispatcher& d) {
  enregistrer_commandes_fenetres(d);
  enregistrer_commandes_fermeture(d);
  reglages::enregistrer_commandes_reglages(d);
  accueil::enregistrer_commandes_accueil(d);
}

}  // namespace vm::hote
