/*
 * Registers the commands that pages call for the home window, the manual and the clipboard. Each
 * handler receives its call from the dispatcher and answers null or, for the clipboard, the text.
 */
#include "accueil/commandes_accueil.hpp"

#include <gtk/gtk.h>

#include "accueil/manuel.hpp"
#include "accueil/presse_papiers.hpp"
#include "cadre/application.hpp"
#include "cadre/fil_principal.hpp"
#include "hote/fenetres.hpp"
#include "reglages/langue.hpp"

namespace vm::accueil {

using hote::json;

namespace {

cadre::Application& application(hote::Appel& appel) {
  if (!appel.app) throw hote::ErreurCommande("aucune application en cours");
  return *appel.app;
}

// The one home window, "main": brought forward, or opened again as it is at start-up.
void montrer_accueil(cadre::Application& app) {
  // GTK belongs to the main thread. Finding the window and presenting it happen in one task there,
  // so it cannot be closed between the two.
  cadre::executer_sur_fil_principal([&app] {
    if (cadre::Fenetre* f = app.fenetre("main")) {
      gtk_window_deiconify(f->fenetre());
      gtk_window_present(f->fenetre());
      return;
    }
    app.creer_fenetre_configuree();
  });
}

}  // namespace

void enregistrer_commandes_accueil(hote::Dispatcher& d) {
  d.enregistrer("montrer_accueil", [](hote::Appel& appel) -> json {
    cadre::Application& app = application(appel);
    try {
      montrer_accueil(app);
    } catch (const hote::ErreurCommande&) {
      // Passed on unchanged; the handler below turns other standard exceptions into an
      // ErreurCommande that keeps their text.
      throw;
    } catch (const std::exception& e) {
      throw hote::ErreurCommande(e.what());
    }
    return nullptr;
  });

  // Each call opens one more window; an open manual is not brought forward.
  d.enregistrer("ouvrir_manuel", [](hote::Appel& appel) -> json {
    cadre::Application& app = application(appel);
    const std::string page = page_du_manuel(reglages::langue());
    const std::string titre = reglages::tr("Velmora - Manuel de l'utilisateur");
    hote::creer_fenetre(app, appel.etat, page, titre, 980, 760, true, std::nullopt);
    return nullptr;
  });

  // Uses the default delay, so it can hold its thread for ten seconds. It must not run on the
  // event loop, which has to deliver the answer.
  d.enregistrer("lire_presse_papiers", [](hote::Appel&) -> json { return lire_presse_papiers(); });
}

}  // namespace vm::accueil
