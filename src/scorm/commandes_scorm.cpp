/*
 * Registers the page command that builds a packaging request from the call's arguments and runs
 * the export with progress sent to the calling window.
 */
#include "scorm/commandes_scorm.hpp"

#include "hote/progression.hpp"
#include "scorm/export_scorm.hpp"

namespace vm::scorm {

using hote::Appel;
using hote::json;

void enregistrer_commandes_scorm(hote::Dispatcher& d) {
  d.enregistrer("exporter_scorm", [](Appel& a) -> json {
    DemandeScorm demande;
    demande.titre = a.args.texte("titre");
    demande.page = moteur::lire_demande_page(a.args);
    demande.version = a.args.texte_opt("version");
    auto chemin = exporter_scorm(a.etat, demande, hote::progression_fenetre(a.app, a.fenetre.value_or("")));
    // The page receives null when the save dialog was cancelled.
    return chemin ? json(*chemin) : json(nullptr);
  });
}

}  // namespace vm::scorm
