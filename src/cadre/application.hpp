#pragma once
// Our thin web-view application layer over GTK 3 and WebKitGTK: the shared web context,
// the application scheme, the windows, the command bridge and the event loop.
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cadre/apercus.hpp"
#include "cadre/contexte.hpp"
#include "cadre/fenetre.hpp"
#include "cadre/fin_programme.hpp"
#include "cadre/envois.hpp"
#include "cadre/remises.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/vue_reservee.hpp"

namespace vm::cadre {

// One command from a page: the answer goes back through repondre, from any thread, once.
struct RequeteCommande {
  std::string nom;
  std::string args_json;
  std::string fenetre;  // label of the calling window
  // ok: texte is the JSON answer; otherwise the error text.
  std::function<void(bool ok, std::string texte)> repondre;
  std::string langue;  // the interface language the page was built in ("" when unknown)
};

// Answers false when the name is not one of the program's commands.
using GestionnaireCommandes = std::function<bool(RequeteCommande&)>;
// Called on a close request; answers true to cancel it.
using CrochetFermeture = std::function<bool(Fenetre&)>;
using CrochetMiseEnPlace = std::function<void(Application&)>;
// Called on the event loop when an isolated window's page has stopped answering.
using CrochetSansReponse = std::function<void(Fenetre&)>;

struct ErreurLancement : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Application {
 public:
  explicit Application(ContexteApplication contexte);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void gerer_commandes(GestionnaireCommandes g) { commandes_ = std::move(g); }
  void crochet_fermeture(CrochetFermeture c) { fermeture_ = std::move(c); }
  void mise_en_place(CrochetMiseEnPlace c) { mise_en_place_ = std::move(c); }
  void crochet_sans_reponse(CrochetSansReponse c) { sans_reponse_ = std::move(c); }
  void crochet_terminee(CrochetSansReponse c) { terminee_ = std::move(c); }
  // The interface language's text of a French one, for the framework's own box buttons.
  void traduction(std::function<std::string(std::string_view)> t) { traduire_ = std::move(t); }
  std::function<std::string(std::string_view)> traducteur() const { return traduire_; }

  // Opens the configured window, runs the setup hook, then the loop until the last window
  // has closed. Throws ErreurLancement when the loop cannot start.
  void executer();

  const ContexteApplication& contexte() const { return contexte_; }
  Apercus& apercus() { return *apercus_; }
  Remises& remises() { return *remises_; }
  Envois& envois() { return *envois_; }
  WebKitWebContext* contexte_web() const { return web_.get(); }

  // Main thread only.
  Fenetre& creer_fenetre(const OptionsFenetre& options);
  // The configured home window, as at start-up.
  Fenetre& creer_fenetre_configuree();
  Fenetre* fenetre(const std::string& etiquette);
  // Called before executer: a web process of its own starts before the home window's, for
  // the next window to open after it (the start-up file's editor). liberer_vue_reservee
  // drops it when no window took it.
  void reserver_vue_au_demarrage() { reserver_ = true; }
  void liberer_vue_reservee() { reservee_.reset(); }

  // Called by Fenetre.
  bool fermeture_a_annuler(Fenetre& f);
  void fenetre_detruite(std::string etiquette);
  void fenetre_sans_reponse(Fenetre& f) {
    if (sans_reponse_) sans_reponse_(f);
  }
  // An isolated window's web process ended by itself (crash, killed).
  void fenetre_terminee(Fenetre& f) {
    if (terminee_) terminee_(f);
  }
  void commande_recue(Fenetre& f, JSCValue* message, WebKitScriptMessageReply* reponse);
  // The program is asked to end: the editor pages write their autosave copies, then
  // `ensuite` runs and the loop ends (see fin_programme.hpp). Asked a second time by a
  // signal, it ends at once.
  void terminer_apres_copies(DemandeDeFin demande, std::function<void()> ensuite = {});
  std::string script_cadre(const std::string& jeton) const;

 private:
  void preparer_contexte_web();
  void executer_operation(Fenetre& f, const std::string& operation, const std::string& args_json,
                          const std::function<void(bool, std::string)>& repondre);

  ContexteApplication contexte_;
  std::shared_ptr<Apercus> apercus_ = std::make_shared<Apercus>();
  std::shared_ptr<Remises> remises_ = std::make_shared<Remises>();
  std::shared_ptr<Envois> envois_ = std::make_shared<Envois>();
  Ref<WebKitWebContext> web_;
  std::map<std::string, std::unique_ptr<Fenetre>> fenetres_;
  std::unique_ptr<VueReservee> reservee_;
  GestionnaireCommandes commandes_;
  CrochetFermeture fermeture_;
  CrochetMiseEnPlace mise_en_place_;
  CrochetSansReponse sans_reponse_;
  CrochetSansReponse terminee_;
  std::function<std::string(std::string_view)> traduire_ = [](std::string_view t) { return std::string(t); };
  bool en_cours_ = false;
  bool reserver_ = false;
  struct FinProgramme;
  std::shared_ptr<FinProgramme> fin_;
};

}  // namespace vm::cadre
