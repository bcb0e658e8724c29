#include "cadre/vue_apercu.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cadre/apercus.hpp"
#include "cadre/polices.hpp"
#include "cadre/vue_reservee.hpp"

namespace vm::cadre {

namespace {

constexpr const char* CANAL = "vmApercu";
constexpr const char* VIDE = "about:blank";

bool adresse_annexe(std::string_view u) {
  return u.starts_with("about:") || u.starts_with("data:") || u.starts_with("blob:");
}

}  // namespace

std::optional<GdkRectangle> rectangle_apercu(const ZoneApercu& z, double zoom, int largeur_max, int hauteur_max) {
  if (!(zoom > 0) || !std::isfinite(z.x) || !std::isfinite(z.y) || !std::isfinite(z.largeur) ||
      !std::isfinite(z.hauteur))
    return std::nullopt;
  double x0 = std::max(0.0, std::floor(z.x * zoom)), y0 = std::max(0.0, std::floor(z.y * zoom));
  double x1 = std::min<double>(largeur_max, std::ceil((z.x + z.largeur) * zoom));
  double y1 = std::min<double>(hauteur_max, std::ceil((z.y + z.hauteur) * zoom));
  if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
  return GdkRectangle{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

VueApercu::VueApercu(WebKitWebContext* contexte, WebKitWebView* editeur, GtkOverlay* superposition,
                     std::string fenetre, std::function<void()> echap)
    : editeur_(editeur),
      superposition_(superposition),
      fenetre_(std::move(fenetre)),
      echap_(std::move(echap)),
      contenu_(Ref<WebKitUserContentManager>::prendre(webkit_user_content_manager_new())) {
  // Only this view's pages reach this handler: the editor's own has another manager.
  webkit_user_content_manager_register_script_message_handler(contenu_.get(), CANAL);
  g_signal_connect(contenu_.get(), "script-message-received::vmApercu",
                   G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* resultat, gpointer soi) {
                     auto* v = static_cast<VueApercu*>(soi);
                     JSCValue* message = webkit_javascript_result_get_js_value(resultat);
                     if (!jsc_value_is_string(message)) return;
                     ChaineG texte(jsc_value_to_string(message));
                     if (!texte || std::string_view(texte.get()) != "echap") return;
                     v->clic_ = false;
                     gtk_widget_grab_focus(GTK_WIDGET(v->editeur_));
                     if (v->echap_) v->echap_();
                   }),
                   this);

  // The same font stack as the editor's frames had.
  if (const auto& feuille = feuille_polices()) {
    WebKitUserStyleSheet* f = webkit_user_style_sheet_new(feuille->c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                          WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(contenu_.get(), f);
    webkit_user_style_sheet_unref(f);
  }

  auto reglages = reglages_vue();
  // No related view: a web process of its own.
  auto* vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte, "settings", reglages.get(),
                                           "user-content-manager", contenu_.get(), nullptr));
  vue_ = Ref<WebKitWebView>::prendre(WEBKIT_WEB_VIEW(g_object_ref_sink(vue)));
  webkit_web_view_set_zoom_level(vue_.get(), webkit_web_view_get_zoom_level(editeur_));

  // This window's preview pages and nothing else; no new window either.
  g_signal_connect(vue, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType type,
                                  gpointer soi) -> gboolean {
                     auto* v = static_cast<VueApercu*>(soi);
                     if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
                     if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
                       webkit_policy_decision_ignore(d);
                       return TRUE;
                     }
                     WebKitNavigationAction* action =
                         webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
                     WebKitURIRequest* requete = webkit_navigation_action_get_request(action);
                     const gchar* uri = requete ? webkit_uri_request_get_uri(requete) : nullptr;
                     if (uri && v->adresse_permise(uri)) return FALSE;
                     webkit_policy_decision_ignore(d);
                     return TRUE;
                   }),
                   this);
  // A pupil page may focus a button as it starts: the editor keeps the keyboard unless the
  // teacher clicked into the preview.
  g_signal_connect(vue, "button-press-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer soi) -> gboolean {
                     static_cast<VueApercu*>(soi)->clic_ = true;
                     return FALSE;
                   }),
                   this);
  g_signal_connect(vue, "focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer soi) -> gboolean {
                     auto* v = static_cast<VueApercu*>(soi);
                     if (!v->clic_) g_idle_add_full(G_PRIORITY_HIGH_IDLE, +[](gpointer e) -> gboolean {
                       gtk_widget_grab_focus(GTK_WIDGET(e));
                       g_object_unref(e);
                       return G_SOURCE_REMOVE;
                     }, g_object_ref(v->editeur_), nullptr);
                     return FALSE;
                   }),
                   this);
  g_signal_connect(editeur_, "focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer soi) -> gboolean {
                     static_cast<VueApercu*>(soi)->clic_ = false;
                     return FALSE;
                   }),
                   this);

  // The editor's page going (a reload, another page, its process ended) takes its panel away.
  g_signal_connect_swapped(editeur_, "load-changed", G_CALLBACK(+[](VueApercu* v, WebKitLoadEvent e) {
                             if (e == WEBKIT_LOAD_STARTED) v->retirer();
                           }),
                           this);
  g_signal_connect_swapped(editeur_, "web-process-terminated", G_CALLBACK(+[](VueApercu* v) { v->retirer(); }), this);

  gtk_widget_set_no_show_all(GTK_WIDGET(vue), TRUE);
  gtk_overlay_add_overlay(superposition_, GTK_WIDGET(vue));
  g_signal_connect(superposition_, "get-child-position", G_CALLBACK(&VueApercu::position), this);
  webkit_web_view_load_uri(vue, VIDE);
}

VueApercu::~VueApercu() {
  if (sonde_->minuterie) g_source_remove(sonde_->minuterie);
  g_signal_handlers_disconnect_by_data(contenu_.get(), this);
  webkit_user_content_manager_unregister_script_message_handler(contenu_.get(), CANAL);
  if (GTK_IS_WIDGET(editeur_)) g_signal_handlers_disconnect_by_data(editeur_, this);
  if (GTK_IS_WIDGET(superposition_)) g_signal_handlers_disconnect_by_data(superposition_, this);
  if (vue_) {
    g_signal_handlers_disconnect_by_data(vue_.get(), this);
    // A pupil page stuck in a loop would keep its process busy after the window.
    if (!webkit_web_view_get_is_web_process_responsive(vue_.get())) webkit_web_view_terminate_web_process(vue_.get());
    gtk_widget_destroy(GTK_WIDGET(vue_.get()));
  }
}

bool VueApercu::adresse_permise(std::string_view adresse) const {
  return adresse_annexe(adresse) || adresse_apercu_de(adresse, fenetre_) || adresse_apercu_oral(adresse);
}

bool VueApercu::placer(const EtatVueApercu& etat) {
  if (etat.adresse && !etat.adresse->empty() && !adresse_apercu_de(*etat.adresse, fenetre_) &&
      !adresse_apercu_oral(*etat.adresse))
    return false;
  zone_ = etat.zone;
  visible_ = etat.visible;
  webkit_web_view_set_zoom_level(vue_.get(), webkit_web_view_get_zoom_level(editeur_));
  if (etat.adresse) {
    // A page stuck in a loop holds only this view's process: the next page starts a new one.
    // WebKit's own flag is not raised by a load alone: a page left looping when the view was
    // emptied is told by its unanswered round trip.
    // The check left by the last emptying is settled now: ended later, it would fall on the
    // new page's load (a long one, or any on a busy machine) and end that process instead.
    if (sonde_->attente || !webkit_web_view_get_is_web_process_responsive(vue_.get()) ||
        (sonde_->minuterie && webkit_web_view_is_loading(vue_.get())))
      arreter_processus();
    else if (sonde_->minuterie)
      g_source_remove(std::exchange(sonde_->minuterie, 0));
    webkit_web_view_load_uri(vue_.get(), etat.adresse->empty() ? VIDE : etat.adresse->c_str());
    if (etat.adresse->empty()) sonder();
  }
  GtkWidget* w = GTK_WIDGET(vue_.get());
  if (visible_) {
    gtk_widget_show(w);
    gtk_widget_queue_resize(GTK_WIDGET(superposition_));
  } else {
    if (gtk_widget_has_focus(w)) gtk_widget_grab_focus(GTK_WIDGET(editeur_));
    gtk_widget_hide(w);
  }
  return true;
}

void VueApercu::arreter_processus() {
  if (sonde_->minuterie) g_source_remove(sonde_->minuterie);
  sonde_->minuterie = 0;
  sonde_->attente = false;
  webkit_web_view_terminate_web_process(vue_.get());
}

void VueApercu::sonder() {
  if (sonde_->attente) return;
  sonde_->attente = true;
  webkit_web_view_can_execute_editing_command(
      vue_.get(), WEBKIT_EDITING_COMMAND_COPY, nullptr,
      +[](GObject* vue, GAsyncResult* resultat, gpointer d) {
        std::unique_ptr<std::shared_ptr<Sonde>> sonde(static_cast<std::shared_ptr<Sonde>*>(d));
        GError* erreur = nullptr;
        webkit_web_view_can_execute_editing_command_finish(WEBKIT_WEB_VIEW(vue), resultat, &erreur);
        // An error (the process ended) is an answer too.
        if (erreur) g_error_free(erreur);
        (*sonde)->attente = false;
      },
      std::make_unique<std::shared_ptr<Sonde>>(sonde_).release());
  // Left looping while hidden, a page would keep a whole core busy: its process ends. The
  // probe may be answered just before the page starts its loop; the empty page then never
  // finishes loading, which tells it as well.
  if (!sonde_->minuterie)
    sonde_->minuterie = g_timeout_add(3000, +[](gpointer soi) -> gboolean {
      auto* v = static_cast<VueApercu*>(soi);
      v->sonde_->minuterie = 0;
      if (v->sonde_->attente || webkit_web_view_is_loading(v->vue_.get())) v->arreter_processus();
      return G_SOURCE_REMOVE;
    }, this);
}

void VueApercu::retirer() {
  placer({.adresse = std::string(), .zone = {}, .visible = false});
}

gboolean VueApercu::position(GtkOverlay* o, GtkWidget* enfant, GdkRectangle* r, gpointer soi) {
  auto* v = static_cast<VueApercu*>(soi);
  if (enfant != GTK_WIDGET(v->vue_.get())) return FALSE;
  auto rect = rectangle_apercu(v->zone_, webkit_web_view_get_zoom_level(v->editeur_),
                               gtk_widget_get_allocated_width(GTK_WIDGET(o)),
                               gtk_widget_get_allocated_height(GTK_WIDGET(o)));
  // Nothing left to show: out of sight rather than a pixel over the editor.
  *r = rect.value_or(GdkRectangle{-10, -10, 1, 1});
  return TRUE;
}

}  // namespace vm::cadre
