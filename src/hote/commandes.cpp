#include "hote/commandes.hpp"

#include "hote/fermeture.hpp"

namespace vm::hote {

void enregistrer_commandes(Dispatcher& d) {
  enregistrer_commandes_fermeture(d);
}

}  // namespace vm::hote
