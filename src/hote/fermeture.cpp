#include "hote/fermeture.hpp"

namespace vm::hote {

void enregistrer_commandes_fermeture(Dispatcher& d) {
  // Kept for the test pages of other programs of this family; it never closes anything.
  d.enregistrer("essai_demander_fermeture",
                [](Appel&) -> json { throw ErreurCommande("réservé aux essais"); });
}

}  // namespace vm::hote
