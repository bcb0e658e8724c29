#include "hote/sans_reponse.hpp"

#include "cadre/application.hpp"
#include "cadre/fil_principal.hpp"
#include "hote/boite_avertissement.hpp"

namespace vm::hote {

void proposer_rechargement(const std::string& etiquette, const ActionsSansReponse& actions,
                           const ServicesFermeture& services) {
  if (confirmer_avertissement(services, MESSAGE_SANS_REPONSE, BOUTON_RECHARGER, BOUTON_ATTENDRE))
    actions.recharger(etiquette);
  else actions.patienter(etiquette);
}

void brancher_sans_reponse(cadre::Application& app) {
  cadre::Application* a = &app;
  ActionsSansReponse actions{
      .recharger =
          [a](const std::string& etiquette) {
            cadre::poster([a, etiquette] {
              cadre::Fenetre* f = a->fenetre(etiquette);
              if (f && f->ne_repond_pas()) f->recharger_en_reprise();
            });
          },
      .patienter =
          [a](const std::string& etiquette) {
            cadre::poster([a, etiquette] {
              if (cadre::Fenetre* f = a->fenetre(etiquette)) f->patienter(NOUVELLE_PROPOSITION);
            });
          }};
  app.crochet_sans_reponse([actions, services = services_fermeture()](cadre::Fenetre& f) {
    services.lancer([etiquette = f.etiquette(), actions, services] {
      proposer_rechargement(etiquette, actions, services);
    });
  });
}

}  // namespace vm::hote
