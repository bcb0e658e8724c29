#include "hote/demarrage.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "cadre/apparence.hpp"
#include "cadre/application.hpp"
#include "cadre/contexte.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/runtime.hpp"
#include "documents/secours_sans_fichier.hpp"
#include "hote/commandes.hpp"
#include "hote/dispatcher.hpp"
#include "hote/editeurs.hpp"
#include "hote/fermeture.hpp"
#include "hote/json_borne.hpp"
#include "hote/etat.hpp"
#include "hote/ligne_commande.hpp"
#include "hote/sans_reponse.hpp"
#include "reglages/configuration.hpp"
#include "reglages/langue.hpp"
#include "reglages/langue_processus.hpp"
#include "types/types_exercices.hpp"

namespace vm::hote {

namespace {

constexpr int STATUT_ECHEC = 101;

struct Construction {
  std::optional<cadre::ContexteApplication> contexte;
};

// The context is built on a thread of its own with an 8 MiB stack.
std::optional<cadre::ContexteApplication> construire_sur_fil(int& statut) {
  pthread_attr_t attributs;
  pthread_attr_init(&attributs);
  pthread_attr_setstacksize(&attributs, 8u * 1024u * 1024u);
  Construction construction;
  pthread_t fil;
  int err = pthread_create(
      &fil, &attributs,
      [](void* p) -> void* {
        auto* c = static_cast<Construction*>(p);
        try {
          c->contexte = cadre::construire_contexte();
        } catch (...) {
          c->contexte.reset();
        }
        return nullptr;
      },
      &construction);
  pthread_attr_destroy(&attributs);
  if (err != 0) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", std::strerror(err));
    statut = STATUT_ECHEC;
    return std::nullopt;
  }
  pthread_join(fil, nullptr);
  if (!construction.contexte) {
    std::fprintf(stderr, "the generated application context failed during its creation\n");
    statut = STATUT_ECHEC;
  }
  return std::move(construction.contexte);
}

}  // namespace

int run(const std::vector<std::string>& arguments) {
  // Before any thread and before GTK reads the environment.
  reglages::appliquer_langue_processus(reglages::langue());
  std::optional<std::string> fichier = fichier_de_demarrage(arguments);

  // Shared by the commands and tasks; kept alive by them past the loop if need be.
  auto etat = std::make_shared<Etat>();

  int statut = 0;
  auto contexte = construire_sur_fil(statut);
  if (!contexte) return statut;

  cadre::Application app(std::move(*contexte));
  auto dispatcher = std::make_shared<Dispatcher>(
      *etat, &app, [etat](std::function<void()> t) { cadre::Runtime::global().bloquant(std::move(t)); });
  enregistrer_commandes(*dispatcher);

  app.gerer_commandes([dispatcher](cadre::RequeteCommande& r) {
    json args = analyser_json(r.args_json);
    if (args.is_discarded()) {
      r.repondre(false, "invalid args for command `" + r.nom + "`: not JSON, or nested too deep");
      return true;
    }
    return dispatcher->traiter(Requete{r.nom, std::move(args), r.fenetre, r.repondre, r.langue});
  });
  app.crochet_fermeture([etat, services = services_fermeture()](cadre::Fenetre& f) {
    const bool annulee =
        fermeture_a_annuler(etat, f.etiquette(), actions_de(f.application()), services, f.ne_repond_pas());
    // Closed by the teacher: saved, or its changes discarded. Either way the copy of an
    // exercise without a file has no use left (an end of the program keeps it).
    if (!annulee) documents::secours_sans_fichier_effacer(f.etiquette());
    return annulee;
  });
  app.traduction([](std::string_view t) { return reglages::tr(t); });
  brancher_sans_reponse(app, etat);
  // The start-up file's editor opens half a second after the home window: its web process
  // starts with the home window's rather than then.
  if (fichier && types::a_un_type(*fichier)) app.reserver_vue_au_demarrage();
  app.mise_en_place([fichier, etat](cadre::Application& a) {
    cadre::suivre_apparence_du_bureau();
    // Both read files the teacher did not pick just now: never on the event loop. The
    // migration comes first; its outcome changes nothing else in the start-up.
    cadre::Runtime::global().bloquant([app = &a, etat, fichier] {
      reglages::reprendre_cfg();
      if (!fichier) return;
      auto services = services_editeurs();
      // The view started for the editor goes before the teacher is told it will not open.
      services.signaler = [app, dire = std::move(services.signaler)](const std::string& texte) {
        cadre::poster([app] { app->liberer_vue_reservee(); });
        if (dire) dire(texte);
      };
      tache_fichier_de_demarrage(app, *etat, *fichier, services);
      // Not taken when the file could not be opened.
      cadre::poster([app] { app->liberer_vue_reservee(); });
    });
  });

  try {
    app.executer();
  } catch (const cadre::ErreurLancement& e) {
    std::fprintf(stderr, "erreur au lancement de Velmora: %s\n", e.what());
    return STATUT_ECHEC;
  }
  return 0;
}

}  // namespace vm::hote
