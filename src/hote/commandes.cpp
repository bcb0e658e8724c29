/*
 * Fills the dispatcher with the page commands by passing it to each module's own registration
 * function, which run() does before the application starts its loop.
 */
#include "hote/commandes.hpp"

#include "accueil/commandes_accueil.hpp"
#include "documents/commandes_documents.hpp"
#include "export_print/commandes_papier.hpp"
#include "fichiers/commandes_fichiers.hpp"
#include "hote/editeurs.hpp"
#include "hote/fenetres.hpp"
#include "hote/fermeture.hpp"
#include "hote/journal.hpp"
#include "hote/ouvreur_url.hpp"
#include "ia/commandes_ia.hpp"
#include "mises_a_jour/commandes_mises_a_jour.hpp"
#include "moteur/commandes_moteur.hpp"
#include "oral/commandes_oral.hpp"
#include "quellan/commandes_quellan.hpp"
#include "reglages/commandes_reglages.hpp"
#include "scorm/commandes_scorm.hpp"

namespace vm::hote {

// A new module must be added here, or traiter answers false for its commands. Each name registered
// must also be in the command table, since enregistrer aborts the program otherwise. A name
// registered twice keeps the later handler, so the order of these calls matters only in that case.
void enregistrer_commandes(Dispatcher& d) {
  enregistrer_commandes_fenetres(d);
  enregistrer_commandes_editeurs(d);
  enregistrer_commandes_fermeture(d);
  enregistrer_commandes_journal(d);
  enregistrer_commandes_ouvreur(d);
  fichiers::enregistrer_commandes_fichiers(d);
  reglages::enregistrer_commandes_reglages(d);
  accueil::enregistrer_commandes_accueil(d);
  moteur::enregistrer_commandes_moteur(d);
  documents::enregistrer_commandes_documents(d);
  export_print::enregistrer_commandes_export_print(d);
  scorm::enregistrer_commandes_scorm(d);
  quellan::enregistrer_commandes_quellan(d);
  ia::enregistrer_commandes_ia(d);
  mises_a_jour::enregistrer_commandes_mises_a_jour(d);
  oral::enregistrer_commandes_oral(d);
}

}  // namespace vm::hote
