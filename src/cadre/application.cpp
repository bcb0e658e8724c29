#include "cadre/application.hpp"

#include <gtk/gtk.h>
#include <libsoup/soup.h>

#include <cstdio>
#include <filesystem>

#include "cadre/droits.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/fin_programme.hpp"
#include "cadre/session_bureau.hpp"
#include "cadre/garde_principale.hpp"
#include "cadre/ouvreur.hpp"
#include "cadre/schema.hpp"

namespace vm::cadre {

namespace {

std::string chaine_js(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

void liberer_reponse(gpointer p) {
  webkit_script_message_reply_unref(static_cast<WebKitScriptMessageReply*>(p));
}
using RefReponse = Ref<WebKitScriptMessageReply, liberer_reponse>;

}  // namespace

Application::Application(ContexteApplication contexte) : contexte_(std::move(contexte)) {}

Application::~Application() {
  // Windows go before the web context they use.
  fenetres_.clear();
}

void Application::preparer_contexte_web() {
  // Website data (local storage above all) lives in the user's data folder under the
  // application identifier, so it is shared by all windows and kept from run to run.
  std::string id(contexte_.config.identifiant);
  std::string donnees = (std::filesystem::path(g_get_user_data_dir()) / id).string();
  std::string cache = (std::filesystem::path(g_get_user_cache_dir()) / id).string();
  auto gestionnaire = Ref<WebKitWebsiteDataManager>::prendre(webkit_website_data_manager_new(
      "base-data-directory", donnees.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  web_ = Ref<WebKitWebContext>::prendre(
      webkit_web_context_new_with_website_data_manager(gestionnaire.get()));
  // The document viewer's model keeps no resource a page is not using at that moment, so each
  // script and style sheet the parser found ahead was thrown away and fetched again when its
  // turn came, one after the other. Pages are never kept for going back (see reglages_vue).
  webkit_web_context_set_cache_model(web_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);

  std::string schema(manifest::SCHEMA);
  WebKitSecurityManager* securite = webkit_web_context_get_security_manager(web_.get());
  webkit_security_manager_register_uri_scheme_as_secure(securite, schema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, schema.c_str());
  enregistrer_schema(web_.get(), schema, apercus_, remises_, envois_, [this](WebKitWebView* vue) -> std::optional<std::string> {
    for (const auto& [etiquette, f] : fenetres_)
      if (f->vue() == vue) return f->page_de_l_application() ? std::optional(etiquette) : std::nullopt;
    return std::nullopt;
  });
}

std::string Application::script_cadre(const std::string& jeton) const {
  // The framework's page object: one command call, holding the window's secret in a
  // closure. Installed only in the top frame and only for the application's own pages.
  return "(() => {\n"
         "  if (!location.href.startsWith(" + chaine_js(std::string(manifest::ORIGINE) + "/") + ")) return;\n"
         "  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vm;\n"
         "  if (!canal) return;\n"
         "  const envoyer = canal.postMessage.bind(canal);\n"
         "  const jeton = " + chaine_js(jeton) + ";\n"
         "  const texte = (e) => (e instanceof Error ? e.message : String(e));\n"
         // The language the page was built in: the host speaks it in what it shows for the
         // page, whatever the teacher picked since in another window.
         "  const langue = () => { try { const l = window.VM_LANGUE;\n"
         "      const c = l && typeof l.langue === 'function' ? l.langue() : document.documentElement.lang;\n"
         "      return typeof c === 'string' ? c : ''; } catch { return ''; } };\n"
         "  const invoquer = (nom, args) => envoyer({ jeton, nom: String(nom), langue: langue(),\n"
         "      args: JSON.stringify(args === undefined ? {} : args) })\n"
         "    .then((r) => JSON.parse(r), (e) => { throw texte(e); });\n"
         "  Object.defineProperty(window, '__vmCadre', {\n"
         "    value: Object.freeze({ invoquer }), writable: false, configurable: false });\n"
         // Outside links the page does not handle itself: a primary click on a link meant
         // for a new window (or with Ctrl or Shift) opens in the desktop's application.
         "  const protocoles = ['http:', 'https:', 'mailto:', 'tel:'];\n"
         "  window.addEventListener('click', (e) => {\n"
         "    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;\n"
         "    const lien = e.composedPath().find((n) => n instanceof Element && n.localName === 'a');\n"
         "    if (!lien || !lien.href) return;\n"
         "    const base = document.querySelector('base');\n"
         "    const cible = lien.getAttribute('target') || (base && base.getAttribute('target')) || '';\n"
         "    if (cible !== '_blank' && !e.ctrlKey && !e.shiftKey) return;\n"
         "    let protocole;\n"
         "    try { protocole = new URL(lien.href).protocol; } catch { return; }\n"
         "    if (!protocoles.includes(protocole)) return;\n"
         "    e.preventDefault();\n"
         "    envoyer({ jeton, operation: " + chaine_js(std::string(OPERATION_OUVRIR_ADRESSE)) + ",\n"
         "      args: JSON.stringify({ url: lien.href }) }).catch((err) => console.error('[vm]', texte(err)));\n"
         "  });\n"
         "})();";
}

void Application::commande_recue(Fenetre& f, JSCValue* message, WebKitScriptMessageReply* reponse) {
  auto lire = [&](const char* cle) -> std::string {
    if (!jsc_value_is_object(message)) return {};
    Ref<JSCValue> v = Ref<JSCValue>::prendre(jsc_value_object_get_property(message, cle));
    if (!v || !jsc_value_is_string(v.get())) return {};
    ChaineG s(jsc_value_to_string(v.get()));
    return s ? s.get() : "";
  };
  std::string nom = lire("nom");
  Ref<JSCContext> js = Ref<JSCContext>::partager(jsc_value_get_context(message));
  auto garde = RefReponse::prendre(webkit_script_message_reply_ref(reponse));

  // Shared so the one-shot answer can travel to a worker and back; a worker may let the last
  // copy go, and the reply and its context are then released on the loop all the same.
  struct Reponse {
    RefReponse r;
    Ref<JSCContext> js;
    bool donnee = false;
  };
  auto etat = garde_principale(Reponse{std::move(garde), std::move(js)});
  auto repondre = [etat](bool ok, std::string texte) {
    poster([etat, ok, texte = std::move(texte)] {
      if (etat->donnee) return;
      etat->donnee = true;
      if (ok) {
        auto v = Ref<JSCValue>::prendre(jsc_value_new_string(etat->js.get(), texte.c_str()));
        webkit_script_message_reply_return_value(etat->r.get(), v.get());
      } else {
        webkit_script_message_reply_return_error_message(etat->r.get(), texte.c_str());
      }
    });
  };

  // Only the top frame of an application page holds this window's secret.
  if (lire("jeton") != f.jeton() || !f.page_de_l_application()) {
    repondre(false, "Command " + nom + " not allowed: the page is not one of the application's");
    return;
  }
  // A framework operation rather than one of the program's commands: one gate decides.
  if (std::string operation = lire("operation"); !operation.empty()) {
    executer_operation(f, operation, lire("args"), repondre);
    return;
  }
  RequeteCommande requete{nom, lire("args"), f.etiquette(), repondre, lire("langue")};
  if (!commandes_ || !commandes_(requete)) repondre(false, "Command " + nom + " not found");
}

void Application::executer_operation(Fenetre& f, const std::string& operation, const std::string& args_json,
                                     const std::function<void(bool, std::string)>& repondre) {
  nlohmann::json args = nlohmann::json::parse(args_json, nullptr, false);
  if (!args.is_object()) args = nlohmann::json::object();
  if (auto refus = verifier_operation(droits_pages(), operation, f.etiquette(), f.page_de_l_application(), args)) {
    repondre(false, *refus);
    return;
  }
  if (operation == OPERATION_OUVRIR_ADRESSE) {
    try {
      ouvrir_adresse(args["url"].get<std::string>());
      repondre(true, "null");
    } catch (const ErreurOuvreur& e) {
      repondre(false, e.what());
    }
    return;
  }
  repondre(false, "operation " + operation + " not allowed");
}

Fenetre& Application::creer_fenetre(const OptionsFenetre& options) {
  // A window shares the web process of one already open, if any, unless a view was started
  // ahead for it; an isolated window never shares one, nor lends its own.
  WebKitWebView* voisine = nullptr;
  if (!options.isolee)
    for (const auto& [etiquette, autre] : fenetres_)
      if (autre->vue() && !autre->isolee()) { voisine = autre->vue(); break; }
  // The home window never takes the view started for the editor.
  auto f = std::make_unique<Fenetre>(*this, options, voisine, fenetres_.empty() ? nullptr : std::move(reservee_));
  Fenetre& ref = *f;
  fenetres_[options.etiquette] = std::move(f);
  return ref;
}

Fenetre& Application::creer_fenetre_configuree() {
  const auto& cf = contexte_.config.fenetre;
  return creer_fenetre(OptionsFenetre{.etiquette = std::string(cf.etiquette),
                                      .page = std::string(cf.page),
                                      .titre = std::string(cf.titre),
                                      .largeur = cf.largeur,
                                      .hauteur = cf.hauteur,
                                      .centree = cf.centree,
                                      .maximisable = cf.maximisable,
                                      .fond = cf.fond,
                                      .scripts_init = {}});
}

Fenetre* Application::fenetre(const std::string& etiquette) {
  auto it = fenetres_.find(etiquette);
  return it == fenetres_.end() ? nullptr : it->second.get();
}

bool Application::fermeture_a_annuler(Fenetre& f) { return fermeture_ && fermeture_(f); }

// The label by value: the caller passes its window's own, which goes with the window below.
void Application::fenetre_detruite(std::string etiquette) {
  auto it = fenetres_.find(etiquette);
  if (it == fenetres_.end()) return;
  auto garde = std::move(it->second);
  fenetres_.erase(it);
  garde.reset();
  apercus_->oublier(etiquette);
  remises_->oublier(etiquette);
  envois_->oublier(etiquette);
  if (fenetres_.empty() && en_cours_) gtk_main_quit();
}

void Application::executer() {
  // The name the desktop shows for a window without a title of its own.
  g_set_application_name("Velmora");
  GError* erreur = nullptr;
  if (!gtk_init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &erreur)) {
    std::string texte = erreur ? erreur->message : "cannot open display";
    if (erreur) g_error_free(erreur);
    throw ErreurLancement("Failed to setup app: " + texte);
  }
  marquer_fil_principal();
  ecouter_signaux_de_fin(*this);
  ecouter_fin_de_session(*this);
  preparer_contexte_web();

  if (reserver_) reservee_ = std::make_unique<VueReservee>(web_.get());
  creer_fenetre_configuree();
  if (mise_en_place_) mise_en_place_(*this);
  en_cours_ = true;
  if (!fenetres_.empty()) gtk_main();
  en_cours_ = false;
}

}  // namespace vm::cadre
