/* Floor for the benchmarks: the least GTK + WebKitGTK program that opens one window and
   loads one page from a custom scheme.
   - no argument: the start-up floor (a paragraph, 560 x 690);
   - --saisie: the typing floor, a page with one text field in a 1200 x 760 window, its view
     with the application's view settings (no hardware acceleration, no page cache), so that
     its per-key frame compares with the editors'. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <string.h>

static const char PAGE[] = "<!DOCTYPE html><html><head><title>plancher</title></head>"
                           "<body><p>plancher</p></body></html>";
static const char SAISIE[] = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>plancher</title></head>"
                             "<body><input type=\"text\" id=\"titre\"></body></html>";

static const char* page = PAGE;

static void servir(WebKitURISchemeRequest* requete, gpointer data) {
  (void)data;
  GInputStream* flux = g_memory_input_stream_new_from_data(page, (gssize)strlen(page), NULL);
  webkit_uri_scheme_request_finish(requete, flux, (gint64)strlen(page), "text/html");
  g_object_unref(flux);
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const gboolean saisie = argc > 1 && strcmp(argv[1], "--saisie") == 0;
  WebKitWebContext* contexte = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(contexte, "plancher", servir, NULL, NULL);
  GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* vue;
  if (saisie) {
    page = SAISIE;
    gtk_window_set_default_size(GTK_WINDOW(fenetre), 1200, 760);
    WebKitSettings* reglages = webkit_settings_new();
    webkit_settings_set_hardware_acceleration_policy(reglages, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_page_cache(reglages, FALSE);
    vue = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte, "settings", reglages, NULL));
    g_object_unref(reglages);
  } else {
    gtk_window_set_default_size(GTK_WINDOW(fenetre), 560, 690);
    vue = webkit_web_view_new_with_context(contexte);
  }
  gtk_container_add(GTK_CONTAINER(fenetre), vue);
  g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vue), "plancher://localhost/page.html");
  gtk_widget_show_all(fenetre);
  gtk_main();
  return 0;
}
