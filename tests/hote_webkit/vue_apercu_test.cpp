// A preview's own view under Xvfb: a preview opened again just after the last one was closed
// loads whole, however long its page takes, and its process is not ended under it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <string>

#include "cadre/vue_apercu.hpp"
#include "config_application.hpp"

namespace {

constexpr const char* PAGE = "<!DOCTYPE html><html><head><meta charset=utf-8><title>Aperçu</title></head><body>Aperçu</body></html>";

// Answers a request of the preview scheme at once, or after `lente_ms` for a page named "lente".
struct Schema {
  int lente_ms = 0;
  int en_attente = 0;
};

void repondre(WebKitURISchemeRequest* r) {
  GInputStream* flux = g_memory_input_stream_new_from_data(PAGE, -1, nullptr);
  webkit_uri_scheme_request_finish(r, flux, -1, "text/html");
  g_object_unref(flux);
  g_object_unref(r);
}

// Runs the event loop until `fini` holds or `limite` has passed; answers whether it held.
template <typename F>
bool tourner_jusqua(F fini, std::chrono::milliseconds limite) {
  const auto fin = std::chrono::steady_clock::now() + limite;
  while (!fini()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  return true;
}

struct Suivi {
  std::string charge;  // the last address whose load finished
  bool termine = false;
};

TEST(VueApercuProcessus, RouverteJusteApresSaFermetureLaPageLongueSeChargeEntiere) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  Schema schema{.lente_ms = 6000};
  WebKitWebContext* contexte = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(
      contexte, "velmora",
      +[](WebKitURISchemeRequest* r, gpointer s) {
        g_object_ref(r);
        const std::string chemin = webkit_uri_scheme_request_get_path(r);
        auto* schema = static_cast<Schema*>(s);
        if (chemin.ends_with("/lente")) {
          ++schema->en_attente;
          g_object_set_data(G_OBJECT(r), "schema", schema);
          g_timeout_add(schema->lente_ms, +[](gpointer q) -> gboolean {
            auto* requete = static_cast<WebKitURISchemeRequest*>(q);
            --static_cast<Schema*>(g_object_get_data(G_OBJECT(requete), "schema"))->en_attente;
            repondre(requete);
            return G_SOURCE_REMOVE;
          }, r);
        } else {
          repondre(r);
        }
      },
      &schema, nullptr);

  GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(fenetre), 800, 600);
  GtkWidget* superposition = gtk_overlay_new();
  GtkWidget* editeur = webkit_web_view_new_with_context(contexte);
  gtk_container_add(GTK_CONTAINER(superposition), editeur);
  gtk_container_add(GTK_CONTAINER(fenetre), superposition);
  gtk_widget_show_all(fenetre);
  {
    vm::cadre::VueApercu apercu(contexte, WEBKIT_WEB_VIEW(editeur), GTK_OVERLAY(superposition), "vm-0", {});
    Suivi suivi;
    g_signal_connect(apercu.vue(), "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent e, gpointer s) {
                       if (e == WEBKIT_LOAD_FINISHED) static_cast<Suivi*>(s)->charge = webkit_web_view_get_uri(v);
                     }),
                     &suivi);
    g_signal_connect(apercu.vue(), "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer s) {
                       static_cast<Suivi*>(s)->termine = true;
                     }),
                     &suivi);
    const std::string origine(vm::manifest::ORIGINE);
    const vm::cadre::ZoneApercu zone{0, 0, 400, 300};

    // A first preview, shown, then closed: the view is emptied.
    ASSERT_TRUE(apercu.placer({.adresse = origine + "/apercu/vm-0/rapide?v=1", .zone = zone, .visible = true}));
    ASSERT_TRUE(tourner_jusqua([&] { return suivi.charge.ends_with("rapide?v=1"); }, std::chrono::seconds(60)));
    ASSERT_TRUE(apercu.placer({.adresse = std::string(), .zone = zone, .visible = false}));
    ASSERT_TRUE(tourner_jusqua([&] { return suivi.charge == "about:blank"; }, std::chrono::seconds(60)));
    // The emptied page answers its round trip.
    tourner_jusqua([] { return false; }, std::chrono::milliseconds(500));

    // Opened again at once, on a page that takes longer to come than the emptied view's check.
    ASSERT_TRUE(apercu.placer({.adresse = origine + "/apercu/vm-0/lente?v=2", .zone = zone, .visible = true}));
    EXPECT_TRUE(tourner_jusqua([&] { return suivi.termine || suivi.charge.ends_with("lente?v=2"); }, std::chrono::seconds(60)));
    EXPECT_FALSE(suivi.termine) << "le processus de l'aperçu a été arrêté pendant son chargement";
    EXPECT_TRUE(suivi.charge.ends_with("lente?v=2")) << suivi.charge;
    // The slow answer is given before its view goes, whatever happened to the load.
    tourner_jusqua([&] { return schema.en_attente == 0; }, std::chrono::seconds(30));
  }
  gtk_widget_destroy(fenetre);
  g_object_unref(contexte);
}

}  // namespace
