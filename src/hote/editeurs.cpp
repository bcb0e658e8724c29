/*
 * Opens editor windows, on request from a page or for the file named at start-up. Each way in
 * finds an exercise type, turns it into a page through types::page_de and ends in the creer
 * service. The commands report failure by throwing ErreurCommande, whose text reaches the page;
 * the start-up task has no page to answer, so it shows a box, writes to stderr or just returns.
 */
#include "hote/editeurs.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "documents/secours_sans_fichier.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/lecture_bornee.hpp"
#include "fichiers/permis.hpp"
#include "hote/fenetres.hpp"
#include "reglages/langue.hpp"
#include "reglages/recents.hpp"
#include "types/types_exercices.hpp"

namespace vm::hote {

namespace {

std::string page_ou_refus(const std::string& type) {
  auto page = types::page_de(type);
  if (!page) throw ErreurCommande("type inconnu : " + type);
  return *page;
}

}  // namespace

ServicesEditeurs services_editeurs() {
  ServicesEditeurs s;
  s.est_permis = [](const Etat& etat, const std::string& chemin) { return fichiers::est_permis(etat, chemin); };
  // Permitted without counting as chosen: choisi_dans_dialogue stays false for the start-up file
  // unless a dialog had already picked it.
  s.permettre = [](Etat& etat, const std::string& chemin) { fichiers::permettre_hors_dialogue(etat, chemin); };
  s.recents_ajouter = [](const std::string& chemin) { reglages::recents_ajouter(chemin); };
  s.signaler = [](const std::string& texte) {
    fichiers::show_bool({.titre = "Velmora", .message = texte, .genre = fichiers::GenreMessage::erreur});
  };
  s.creer = [](cadre::Application* app, Etat& etat, const std::string& page,
               const std::optional<std::string>& fichier) {
    // The application is null in in-process tests, and the next line dereferences it.
    if (!app) throw ErreurCommande("no application to open a window in");
    return creer_fenetre(*app, etat, page, TITRE_EDITEUR, LARGEUR_EDITEUR, HAUTEUR_EDITEUR, true, fichier);
  };
  return s;
}

void enregistrer_commandes_editeurs(Dispatcher& d, ServicesEditeurs services) {
  // The handlers outlive this call and the dispatcher copies them for tasks, so they share one
  // constant set of services.
  auto s = std::make_shared<const ServicesEditeurs>(std::move(services));

  d.enregistrer("ouvrir_editeur", [s](Appel& appel) -> json {
    const std::string type = appel.args.texte("typeExo");
    const std::string page = page_ou_refus(type);
    s->creer(appel.app, appel.etat, page, std::nullopt);
    return nullptr;
  });

  d.enregistrer("ouvrir_editeur_fichier", [s](Appel& appel) -> json {
    const std::string type = appel.args.texte("typeExo");
    const std::string chemin = appel.args.texte("chemin");
    const std::string page = page_ou_refus(type);
    // The path comes from the page, so this test must stay before creer. A missing est_permis
    // service refuses too, rather than letting every path through.
    if (!s->est_permis || !s->est_permis(appel.etat, chemin)) throw ErreurCommande(FICHIER_NON_CHOISI);
    s->creer(appel.app, appel.etat, page, chemin);
    return nullptr;
  });

  // An untitled editor on the copy of an exercise that was never saved (its name checked
  // against the copies' own pattern); the editor takes the copy over as it starts.
  d.enregistrer("secours_sans_fichier_ouvrir", [s](Appel& appel) -> json {
    const std::string nom = appel.args.texte("nom");
    auto type = documents::secours_sans_fichier_type(nom);
    if (!type) throw ErreurCommande("cette copie de secours n'existe plus");
    // The copy travels in the page address, as in "<page>?copie=<nom>", and no file is given,
    // which leaves the editor untitled.
    s->creer(appel.app, appel.etat, page_ou_refus(*type) + "?copie=" + nom, std::nullopt);
    return nullptr;
  });
}

void enregistrer_commandes_editeurs(Dispatcher& d) { enregistrer_commandes_editeurs(d, services_editeurs()); }

// Must run on a worker, as it sleeps and reads the disk.
void tache_fichier_de_demarrage(cadre::Application* app, Etat& etat, const std::string& chemin,
                                const ServicesEditeurs& s) {
  // A plain sleep on this worker: the event loop and the home window go on meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(s.attente_demarrage_ms));
  if (!types::a_un_type(chemin)) return;
  // Tested before the permission and the recent list are touched, so an unreadable file enters
  // neither.
  if (auto raison = fichiers::raison_illisible(chemin, fichiers::LIMITE_DOCUMENT)) {
    if (s.signaler)
      s.signaler(reglages::tr_avec("Impossible d'ouvrir « {0} » : {1}", {fichiers::extraire_nom(chemin), reglages::tr(*raison)}));
    return;
  }
  auto type = types::type_du_chemin(chemin);
  if (!type) return;
  auto page = types::page_de(*type);
  if (!page) return;
  // Permitted before the window exists, so that its page finds the file already allowed when it
  // asks for it.
  if (s.permettre) s.permettre(etat, chemin);
  // Added before the window is created: the file stays in the list even if creer fails.
  if (s.recents_ajouter) s.recents_ajouter(chemin);
  try {
    s.creer(app, etat, *page, chemin);
  } catch (const std::exception& e) {
    // Caught here so that the task returns normally: run() releases the view reserved for this
    // editor just after this call, and an exception passing through would skip that step.
    std::fprintf(stderr, "[vm] ouverture de %s impossible : %s\n", chemin.c_str(), e.what());
  }
}

}  // namespace vm::hote
