/*
 * Offers a reload when an editor's page goes silent or its process ends. Each hook set by
 * brancher_sans_reponse copies the window's label and starts a job through services.lancer; the
 * job reads the document's situation, asks the question and calls the chosen action with the
 * label. The actions that change a window go through cadre::poster and look it up again there,
 * since it may have closed in the meantime. The shared Etat supplies the modified flag and the
 * current document.
 */
#include "hote/sans_reponse.hpp"

#include "cadre/application.hpp"
#include "cadre/fil_principal.hpp"
#include "documents/secours.hpp"
#include "hote/fenetres.hpp"

namespace vm::hote {

using fichiers::ResultatDialogue;

SituationDocument situation_de(const Etat& etat, const std::string& etiquette,
                               const std::function<bool(const std::string&)>& copie_presente) {
  SituationDocument s;
  s.modifie = etat.est_modifie(etiquette);
  const auto document = etat.document(etiquette);
  // Two levels to test: nothing known for the label, or a document without a path. Either one,
  // like an empty copie_presente, leaves copie false.
  s.copie = document && *document && copie_presente && copie_presente(**document);
  return s;
}

namespace {

const char* message_sans_reponse(const SituationDocument& s) {
  // The modified flag goes first: with modifie false and copie true the text says nothing is
  // unsaved, which agrees with reprendre returning false for the same pair.
  if (!s.modifie) return MESSAGE_SANS_REPONSE_INTACT;
  return s.copie ? MESSAGE_SANS_REPONSE : MESSAGE_SANS_REPONSE_SANS_COPIE;
}

const char* message_arret(const SituationDocument& s) {
  if (!s.modifie) return MESSAGE_ARRET_INTACT;
  return s.copie ? MESSAGE_ARRET : MESSAGE_ARRET_SANS_COPIE;
}

// The copy comes back only for changes not saved: an unmodified window reloads its file as
// it is, whatever copy lies beside it.
bool reprendre(const SituationDocument& s) { return s.modifie && s.copie; }

}  // namespace

void proposer_rechargement(const std::string& etiquette, const SituationDocument& situation,
                           const ActionsSansReponse& actions, const ServicesFermeture& services) {
  // Translated once and kept, because the same string is the button's label and the value the
  // answer is compared with below.
  const std::string recharger = services.tr(BOUTON_RECHARGER);
  // Return waits: a reload drops what was typed since the last copy. The box goes by itself
  // once the page answers again, and it holds no watch of its own.
  fichiers::DemandeMessage demande{.titre = "Velmora",
                                   .message = services.tr(message_sans_reponse(situation)),
                                   .genre = fichiers::GenreMessage::avertissement,
                                   .boutons = fichiers::Boutons::ok_annuler_perso,
                                   .libelles = {recharger, services.tr(BOUTON_ATTENDRE)},
                                   .defaut = 1,
                                   .toujours_utile = actions.toujours_muette
                                                         ? std::function<bool()>([f = actions.toujours_muette, etiquette] {
                                                             return f(etiquette);
                                                           })
                                                         : std::function<bool()>{},
                                   .retient_veille = false};
  const auto r = services.question(demande);
  // Any other outcome, including a box closed without a choice, counts as waiting and leads to a
  // new offer after 30,000 ms if the page is still silent.
  if (r.role == ResultatDialogue::Role::ok || (r.role == ResultatDialogue::Role::libelle && r.libelle == recharger))
    actions.recharger(etiquette, reprendre(situation));
  else actions.patienter(etiquette);
}

void annoncer_arret(const std::string& etiquette, const SituationDocument& situation,
                    const ActionsSansReponse& actions, const ServicesFermeture& services) {
  const std::string recharger = services.tr(BOUTON_RECHARGER);
  const std::string fermer = services.tr(BOUTON_FERMER);
  // No toujours_utile is set here: a process that has ended will not start answering while the box
  // is open.
  fichiers::DemandeMessage demande{.titre = "Velmora",
                                   .message = services.tr(message_arret(situation)),
                                   .genre = fichiers::GenreMessage::avertissement,
                                   .boutons = fichiers::Boutons::ok_annuler_perso,
                                   .libelles = {recharger, fermer},
                                   .retient_veille = false};
  const auto r = services.question(demande);
  if (r.role == ResultatDialogue::Role::ok || (r.role == ResultatDialogue::Role::libelle && r.libelle == recharger))
    actions.recharger(etiquette, reprendre(situation));
  else if (r.role == ResultatDialogue::Role::libelle && r.libelle == fermer)
    actions.fermer(etiquette);
  // Closed without a choice: the window stays as it is; closing it later asks first.
}

void brancher_sans_reponse(cadre::Application& app, std::shared_ptr<Etat> etat) {
  // The actions keep this raw pointer, so the application must outlive them and the tasks they
  // post.
  cadre::Application* a = &app;
  ActionsSansReponse actions{
      .recharger =
          [a, etat](const std::string& etiquette, bool reprise) {
            cadre::poster([a, etat, etiquette, reprise] {
              cadre::Fenetre* f = a->fenetre(etiquette);
              // Tested inside the posted task: between the click and this point the page may have
              // come back, and a reload would then drop its changes.
              if (!f || !f->ne_repond_pas()) return;
              // The document the window holds now, not the one it was opened with.
              const auto document = etat->document(etiquette);
              f->recharger(adresse_de_rechargement(f->page(), document ? *document : std::nullopt, reprise));
            });
          },
      .patienter =
          [a](const std::string& etiquette) {
            cadre::poster([a, etiquette] {
              if (cadre::Fenetre* f = a->fenetre(etiquette)) f->patienter(NOUVELLE_PROPOSITION);
            });
          },
      .fermer =
          [a, etat](const std::string& etiquette) {
            // Recorded before the close request is posted, so that the request finds the
            // permission already given.
            etat->permettre_fermeture(etiquette);
            cadre::poster([a, etiquette] {
              if (cadre::Fenetre* f = a->fenetre(etiquette)) f->demander_fermeture();
            });
          },
      .toujours_muette =
          [a](const std::string& etiquette) {
            // The caller needs the answer at once, so this reads the window directly instead of
            // posting.
            const cadre::Fenetre* f = a->fenetre(etiquette);
            return f && f->ne_repond_pas();
          }};
  const auto copie = [](const std::string& chemin) { return documents::copie_plus_recente(chemin); };
  app.crochet_sans_reponse([actions, etat, copie, services = services_fermeture()](cadre::Fenetre& f) {
    // Of the window, only the label is captured: the Fenetre reference may be dead by the time the
    // job runs.
    services.lancer([etiquette = f.etiquette(), actions, etat, copie, services] {
      proposer_rechargement(etiquette, situation_de(*etat, etiquette, copie), actions, services);
    });
  });
  app.crochet_terminee([actions, etat, copie, services = services_fermeture()](cadre::Fenetre& f) {
    services.lancer([etiquette = f.etiquette(), actions, etat, copie, services] {
      annoncer_arret(etiquette, situation_de(*etat, etiquette, copie), actions, services);
    });
  });
}

}  // namespace vm::hote
