#include "cadre/fenetre.hpp"

#include <gdk/gdk.h>

#include <array>
#include <cstdio>

#include "cadre/application.hpp"
#include "cadre/boites_script.hpp"
#include "cadre/permissions.hpp"
#include "cadre/polices.hpp"
#include "cadre/taille_fenetre.hpp"
#include "cadre/veille.hpp"
#include "cadre/vue_apercu.hpp"
#include "cadre/vue_reservee.hpp"
#include "config_application.hpp"

namespace vm::cadre {

namespace {

// A per-window secret that only our top-frame script holds: a frame or a page of another
// origin cannot produce it, so its commands are refused.
std::string nouveau_jeton() {
  std::array<guint32, 4> alea{};
  for (auto& a : alea) a = g_random_int();
  char texte[40];
  std::snprintf(texte, sizeof texte, "%08x%08x%08x%08x", alea[0], alea[1], alea[2], alea[3]);
  return texte;
}

Ref<GdkPixbuf> pixbuf_icone(const manifest::PixelsIcone& px) {
  GBytes* octets = g_bytes_new_static(px.data(), px.size());
  auto pb = Ref<GdkPixbuf>::prendre(gdk_pixbuf_new_from_bytes(
      octets, GDK_COLORSPACE_RGB, TRUE, 8, manifest::TAILLE_ICONE, manifest::TAILLE_ICONE,
      manifest::TAILLE_ICONE * 4));
  g_bytes_unref(octets);
  return pb;
}

}  // namespace

Fenetre::Fenetre(Application& app, const OptionsFenetre& o, WebKitWebView* voisine,
                 std::unique_ptr<VueReservee> reservee)
    : app_(app), etiquette_(o.etiquette), jeton_(nouveau_jeton()), isolee_(o.isolee) {
  contenu_ = reservee ? Ref<WebKitUserContentManager>::partager(reservee->contenu())
                      : Ref<WebKitUserContentManager>::prendre(webkit_user_content_manager_new());
  auto ajouter_script = [&](const std::string& source) {
    WebKitUserScript* s = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                 nullptr, nullptr);
    webkit_user_content_manager_add_script(contenu_.get(), s);
    webkit_user_script_unref(s);
  };
  ajouter_script(app_.script_cadre(jeton_));
  // The host's own scripts only ever reach pages of the application's origin.
  for (const auto& s : o.scripts_init)
    ajouter_script("if (location.href.startsWith('" + std::string(manifest::ORIGINE) +
                   "/')) {\n" + s + "\n}");
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu_.get(), "vm",
                                                                          nullptr);
  g_signal_connect(contenu_.get(), "script-message-with-reply-received::vm",
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* message,
                                  WebKitScriptMessageReply* reponse, gpointer soi) -> gboolean {
                     auto* f = static_cast<Fenetre*>(soi);
                     f->app_.commande_recue(*f, message, reponse);
                     return TRUE;
                   }),
                   this);

  auto reglages = reglages_vue();
  // Each window keeps its own content manager (its token, its start-up scripts) either way.
  if (reservee)
    vue_ = reservee->vue();
  else if (voisine)
    vue_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", voisine, "settings", reglages.get(),
                                        "user-content-manager", contenu_.get(), nullptr));
  else
    vue_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app_.contexte_web(), "settings",
                                        reglages.get(), "user-content-manager", contenu_.get(), nullptr));
  if (o.isolee) {
    veille_ = std::make_unique<Veille>(vue_, [this] { app_.fenetre_sans_reponse(*this); });
    // Watched from the end of each load: a page still loading is not held by a script.
    g_signal_connect(vue_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer soi) {
                       auto* f = static_cast<Fenetre*>(soi);
                       if (e == WEBKIT_LOAD_COMMITTED) f->processus_termine_ = false;
                       if (e == WEBKIT_LOAD_FINISHED && f->veille_) f->veille_->activer(true);
                     }),
                     this);
    // A process that crashed or was killed (out of memory) takes the page's unsaved work with
    // it: the window keeps its last frame, so the teacher must be told at once. Ending it on
    // purpose (a reload, a closed stuck window) is not reported.
    g_signal_connect(vue_, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason raison, gpointer soi) {
                       auto* f = static_cast<Fenetre*>(soi);
                       if (raison == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
                       f->processus_termine_ = true;
                       if (f->veille_) f->veille_->activer(false);
                       f->app_.fenetre_terminee(*f);
                     }),
                     this);
  } else {
    // The home window and the program's other pages hold no unsaved work: a process that
    // ended by itself leaves a dead page whose tiles do nothing, so the page loads again in a
    // new one. One that ends again before any load has finished is left as it is.
    g_signal_connect(vue_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer soi) {
                       if (e == WEBKIT_LOAD_FINISHED) static_cast<Fenetre*>(soi)->relances_ = 0;
                     }),
                     this);
    g_signal_connect(vue_, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView* vue, WebKitWebProcessTerminationReason raison, gpointer soi) {
                       auto* f = static_cast<Fenetre*>(soi);
                       if (raison == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || f->relances_ >= RELANCES_MAX) return;
                       ++f->relances_;
                       webkit_web_view_reload(vue);
                     }),
                     this);
  }
  brancher_boites_script(vue_, {.titre = std::string(app_.contexte().config.nom_produit),
                                .traduire = app_.traducteur()});
#ifdef VM_CAPTURE_FACTICE
  brancher_permissions(vue_, true);
#else
  brancher_permissions(vue_, false);
#endif
  if (o.fond) {
    GdkRGBA c{o.fond->r / 255.0, o.fond->g / 255.0, o.fond->b / 255.0, o.fond->a / 255.0};
    webkit_web_view_set_background_color(vue_, &c);
  }

  fenetre_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(fenetre_), o.titre.c_str());
  // The label also names the window for the window system (WM_WINDOW_ROLE), where session
  // tools and the end-to-end tests can tell windows apart.
  gtk_window_set_role(GTK_WINDOW(fenetre_), o.etiquette.c_str());
  // A group of its own: a box modal to this window holds it alone, not the program's others.
  {
    auto groupe = Ref<GtkWindowGroup>::prendre(gtk_window_group_new());
    gtk_window_group_add_window(groupe.get(), GTK_WINDOW(fenetre_));
  }
  const Taille taille = taille_initiale(o.largeur, o.hauteur, facteur_texte(), zone_de_travail());
  gtk_window_set_default_size(GTK_WINDOW(fenetre_), taille.largeur, taille.hauteur);
  gtk_window_set_resizable(GTK_WINDOW(fenetre_), o.redimensionnable);
  if (o.centree) gtk_window_set_position(GTK_WINDOW(fenetre_), GTK_WIN_POS_CENTER);
  if (const auto* px = app_.contexte().icone) {
    auto pb = pixbuf_icone(*px);
    gtk_window_set_icon(GTK_WINDOW(fenetre_), pb.get());
  }
  if (!o.maximisable) {
    // No maximise button: the window manager learns it through the window's functions.
    g_signal_connect(fenetre_, "realize", G_CALLBACK(+[](GtkWidget* w, gpointer) {
                       gdk_window_set_functions(
                           gtk_widget_get_window(w),
                           static_cast<GdkWMFunction>(GDK_FUNC_RESIZE | GDK_FUNC_MOVE |
                                                      GDK_FUNC_MINIMIZE | GDK_FUNC_CLOSE));
                     }),
                     nullptr);
    g_signal_connect(fenetre_, "window-state-event",
                     G_CALLBACK(+[](GtkWidget* w, GdkEventWindowState* e, gpointer) -> gboolean {
                       if (e->new_window_state & GDK_WINDOW_STATE_MAXIMIZED)
                         gtk_window_unmaximize(GTK_WINDOW(w));
                       return FALSE;
                     }),
                     nullptr);
  }
  // The live preview's own view goes over the page, where the page says.
  superposition_ = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(superposition_), GTK_WIDGET(vue_));
  gtk_container_add(GTK_CONTAINER(fenetre_), superposition_);

  g_signal_connect(fenetre_, "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer soi) -> gboolean {
                     auto* f = static_cast<Fenetre*>(soi);
                     return f->app_.fermeture_a_annuler(*f) ? TRUE : FALSE;
                   }),
                   this);
  g_signal_connect(fenetre_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer soi) {
                     auto* f = static_cast<Fenetre*>(soi);
                     f->apercus_.clear();
                     if (f->vue_) {
                       g_signal_handlers_disconnect_by_data(f->vue_, f);
                       // A page stuck in a loop would keep its process busy after its window.
                       if (f->ne_repond_pas()) webkit_web_view_terminate_web_process(f->vue_);
                     }
                     f->fenetre_ = nullptr;
                     f->vue_ = nullptr;
                     f->superposition_ = nullptr;
                     f->app_.fenetre_detruite(f->etiquette_);  // deletes f
                   }),
                   this);

  adresse_ = std::string(manifest::ORIGINE) + "/" + o.page;
  page_ = o.page.substr(0, o.page.find('?'));
  // The first window's process starts with its load, long before the window is drawn: the load
  // goes before showing the window, which takes tens of milliseconds the process can use.
  const bool premiere = !reservee && !voisine;
  if (premiere) webkit_web_view_load_uri(vue_, adresse_.c_str());
  gtk_widget_show_all(fenetre_);
  if (!premiere) charger_apres_premier_dessin();
  // Worked out while the first window's web process starts; it reaches the page before its
  // first frame.
  if (const auto& feuille = feuille_polices()) {
    WebKitUserStyleSheet* f = webkit_user_style_sheet_new(feuille->c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                          WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(contenu_.get(), f);
    webkit_user_style_sheet_unref(f);
  }
}

// A view whose web process is already running must have its window's size before its page
// comes: a window drawn at a new size while its page is being put up waits half a second on
// that process, and so does every page the program serves meanwhile. So the page loads once
// the window's first frame is out, or after a moment when the window is not drawn at all
// (minimised, on another desktop).
void Fenetre::charger_apres_premier_dessin() {
  dessin_ = g_signal_connect_after(vue_, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer soi) -> gboolean {
                                     static_cast<Fenetre*>(soi)->charger_page();
                                     return FALSE;
                                   }),
                                   this);
  minuterie_ = g_timeout_add(DELAI_SANS_DESSIN_MS, +[](gpointer soi) -> gboolean {
    auto* f = static_cast<Fenetre*>(soi);
    f->minuterie_ = 0;
    f->charger_page();
    return G_SOURCE_REMOVE;
  }, this);
}

void Fenetre::charger_page() {
  if (dessin_) g_signal_handler_disconnect(vue_, dessin_);
  if (minuterie_) g_source_remove(minuterie_);
  dessin_ = 0;
  minuterie_ = 0;
  webkit_web_view_load_uri(vue_, adresse_.c_str());
}

Fenetre::~Fenetre() {
  apercus_.clear();
  if (minuterie_) g_source_remove(minuterie_);
  if (dessin_ && vue_) g_signal_handler_disconnect(vue_, dessin_);
  if (vue_) {
    g_signal_handlers_disconnect_by_data(vue_, this);
    if (ne_repond_pas()) webkit_web_view_terminate_web_process(vue_);
  }
  if (contenu_) {
    g_signal_handlers_disconnect_by_data(contenu_.get(), this);
    webkit_user_content_manager_unregister_script_message_handler(contenu_.get(), "vm");
  }
  if (fenetre_) {
    g_signal_handlers_disconnect_by_data(fenetre_, this);
    gtk_widget_destroy(fenetre_);
  }
}

void Fenetre::definir_titre(const std::string& titre) {
  if (fenetre_) gtk_window_set_title(GTK_WINDOW(fenetre_), titre.c_str());
}

void Fenetre::evaluer(const std::string& script) {
  if (!vue_) return;
  webkit_web_view_evaluate_javascript(vue_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

void Fenetre::demander_fermeture() {
  if (!fenetre_) return;
  if (app_.fermeture_a_annuler(*this)) return;
  detruire();
}

void Fenetre::detruire() {
  if (fenetre_) gtk_widget_destroy(fenetre_);  // "destroy" hands us back to the application
}

VueApercu* Fenetre::vue_apercu(const std::string& cadre) {
  auto& apercu = apercus_[cadre];
  if (!apercu) {
    if (apercus_.size() > VUES_APERCU_MAX) {
      apercus_.erase(cadre);
      return nullptr;
    }
    // Escape pressed in the preview reaches the editor's page as a key of its own.
    apercu = std::make_unique<VueApercu>(
        app_.contexte_web(), vue_, GTK_OVERLAY(superposition_), etiquette_, [this] {
          evaluer("document.dispatchEvent(new KeyboardEvent('keydown', "
                  "{ key: 'Escape', code: 'Escape', bubbles: true, cancelable: true }))");
        });
    // The pupil page's boxes carry the program's name as the editor's do.
    brancher_boites_script(apercu->vue(), {.titre = std::string(app_.contexte().config.nom_produit),
                                           .traduire = app_.traducteur()});
    // The microphone for the program's own oral preview page alone: a pupil page's address is
    // of the application's origin, yet its content is not.
#ifdef VM_CAPTURE_FACTICE
    brancher_permissions(apercu->vue(), true, PagesPermises::apercu_oral);
#else
    brancher_permissions(apercu->vue(), false, PagesPermises::apercu_oral);
#endif
  }
  return apercu.get();
}

bool Fenetre::ne_repond_pas() const { return veille_ && (processus_termine_ || !veille_->repond()); }

void Fenetre::recharger(const std::string& adresse) {
  if (!vue_ || !veille_) return;
  veille_->activer(false);
  if (!processus_termine_) webkit_web_view_terminate_web_process(vue_);
  // The address the window holds from now on (a later reload starts from it).
  adresse_ = std::string(manifest::ORIGINE) + "/" + adresse;
  webkit_web_view_load_uri(vue_, adresse_.c_str());
}

void Fenetre::patienter(std::chrono::milliseconds delai) {
  if (veille_) veille_->patienter(delai);
}

void Fenetre::occuper(bool oui) {
  if (veille_) veille_->occuper(oui);
}

bool Fenetre::page_de_l_application() const {
  if (!vue_) return false;
  const gchar* uri = webkit_web_view_get_uri(vue_);
  std::string_view u = uri ? uri : "";
  std::string prefixe = std::string(manifest::ORIGINE) + "/";
  return u.substr(0, prefixe.size()) == prefixe;
}

}  // namespace vm::cadre
