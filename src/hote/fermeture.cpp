#include "hote/fermeture.hpp"

#include "cadre/application.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/runtime.hpp"
#include "hote/boite_avertissement.hpp"
#include "reglages/langue.hpp"

namespace vm::hote {

using fichiers::ResultatDialogue;

Choix classer_reponse(const ResultatDialogue& r, const std::string& enregistrer,
                      const std::string& ne_pas_enregistrer) {
  switch (r.role) {
    case ResultatDialogue::Role::oui: return Choix::enregistrer;
    case ResultatDialogue::Role::non: return Choix::ne_pas_enregistrer;
    case ResultatDialogue::Role::libelle:
      if (r.libelle == enregistrer) return Choix::enregistrer;
      if (r.libelle == ne_pas_enregistrer) return Choix::ne_pas_enregistrer;
      return Choix::annuler;
    default: return Choix::annuler;
  }
}

ServicesFermeture services_fermeture() {
  return {.tr = [](std::string_view t) { return reglages::tr(t); },
          .question = [](const fichiers::DemandeMessage& d) { return fichiers::show_result(d); },
          .lancer = [](std::function<void()> t) { cadre::Runtime::global().bloquant(std::move(t)); }};
}

ActionsFenetres actions_de(cadre::Application& app) {
  cadre::Application* a = &app;
  return {.evaluer =
              [a](const std::string& etiquette, const std::string& script) {
                cadre::poster([a, etiquette, script] {
                  if (cadre::Fenetre* f = a->fenetre(etiquette)) f->evaluer(script);
                });
              },
          .demander_fermeture =
              [a](const std::string& etiquette) {
                cadre::poster([a, etiquette] {
                  if (cadre::Fenetre* f = a->fenetre(etiquette)) f->demander_fermeture();
                });
              }};
}

bool fermeture_a_annuler(const std::shared_ptr<Etat>& etat, const std::string& etiquette,
                         const ActionsFenetres& actions, const ServicesFermeture& services, bool ne_repond_pas) {
  const bool modifie = etat->est_modifie(etiquette);
  const bool permise = etat->fermeture_permise(etiquette);
  if (!modifie || permise) {
    // A closed window must never count as modified later (the update check reads the flags).
    if (modifie) etat->noter_modifie(etiquette, false);
    return false;
  }
  // The question speaks the window's own language.
  if (ne_repond_pas)
    services.lancer([etat, etiquette, actions, services] {
      reglages::LangueDeFenetre langue(etat->langue(etiquette));
      demander_fermeture_sans_reponse(*etat, etiquette, actions, services);
    });
  else
    services.lancer([etat, etiquette, actions, services] {
      reglages::LangueDeFenetre langue(etat->langue(etiquette));
      demander_avant_fermeture(*etat, etiquette, actions, services);
    });
  return true;
}

void demander_fermeture_sans_reponse(Etat& etat, const std::string& etiquette, const ActionsFenetres& actions,
                                     const ServicesFermeture& services) {
  if (!confirmer_avertissement(services, MESSAGE_FERMETURE_SANS_REPONSE, BOUTON_FERMER, BOUTON_ANNULER)) return;
  etat.permettre_fermeture(etiquette);
  actions.demander_fermeture(etiquette);
}

void demander_avant_fermeture(Etat& etat, const std::string& etiquette, const ActionsFenetres& actions,
                              const ServicesFermeture& services) {
  const std::string a = services.tr(BOUTON_ENREGISTRER);
  const std::string b = services.tr(BOUTON_NE_PAS_ENREGISTRER);
  const std::string c = services.tr(BOUTON_ANNULER);
  const std::string message = services.tr(MESSAGE_FERMETURE);
  fichiers::DemandeMessage demande{.titre = "Velmora",
                                   .message = message,
                                   .genre = fichiers::GenreMessage::information,
                                   .boutons = fichiers::Boutons::oui_non_annuler_perso,
                                   .libelles = {a, b, c}};
  switch (classer_reponse(services.question(demande), a, b)) {
    case Choix::enregistrer:
      // The editor saves and, only when that worked, closes itself with fermer_fenetre.
      actions.evaluer(etiquette, SCRIPT_ENREGISTRER_PUIS_FERMER);
      break;
    case Choix::ne_pas_enregistrer:
      etat.permettre_fermeture(etiquette);
      actions.demander_fermeture(etiquette);
      break;
    case Choix::annuler:
      break;
  }
}

void enregistrer_commandes_fermeture(Dispatcher& d, std::function<ActionsFenetres(Appel&)> actions) {
  d.enregistrer("etat_modifie", [](Appel& appel) -> json {
    const bool modifie = appel.args.booleen("modifie");
    appel.etat.noter_modifie(*appel.fenetre, modifie);

    return nullptr;
  });

  // The file an editor holds from now on (an empty text: an untitled exercise), which a
  // reload of a stuck or ended page goes back to.
  d.enregistrer("document_ouvert", [](Appel& appel) -> json {
    const std::string chemin = appel.args.texte("chemin");
    appel.etat.noter_document(*appel.fenetre, chemin.empty() ? std::nullopt : std::optional(chemin));
    return nullptr;
  });

  d.enregistrer("fermer_fenetre", [actions](Appel& appel) -> json {
    const std::string& etiquette = *appel.fenetre;
    // A window with unsaved changes is not let off the question: the in-page "Fermer" goes
    // through the same close hook as the window manager's button. After a save the page has
    // reported itself unmodified, and then the window closes at once.
    if (!appel.etat.est_modifie(etiquette)) appel.etat.permettre_fermeture(etiquette);
    actions(appel).demander_fermeture(etiquette);
    return nullptr;
  });

  // Kept for the test pages of other programs of this family; it never closes anything.
  d.enregistrer("essai_demander_fermeture",
                [](Appel&) -> json { throw ErreurCommande("réservé aux essais"); });
}

void enregistrer_commandes_fermeture(Dispatcher& d) {
  enregistrer_commandes_fermeture(d, [](Appel& appel) -> ActionsFenetres {
    if (!appel.app) return {[](const std::string&, const std::string&) {}, [](const std::string&) {}};
    return actions_de(*appel.app);
  });
}

}  // namespace vm::hote
