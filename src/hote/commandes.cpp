#include "hote/commandes.hpp"

#include "fichiers/commandes_fichiers.hpp"
#include "hote/fermeture.hpp"

namespace vm::hote {

void enregistrer_commandes(Dispatcher& d) {
  enregistrer_commandes_fermeture(d);
  fichiers::enregistrer_commandes_fichiers(d);
}

}  // namespace vm::hote
