/* Floor for the start-up benchmark: the least GTK + WebKitGTK program that opens one window
   and loads one page from a custom scheme. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <string.h>

static const char PAGE[] = "<!DOCTYPE html><html><head><title>plancher</title></head>"
                           "<body><p>plancher</p></body></html>";

static void servir(WebKitURISchemeRequest* requete, gpointer data) {
  (void)data;
  GInputStream* flux = g_memory_input_stream_new_from_data(PAGE, (gssize)strlen(PAGE), NULL);
  webkit_uri_scheme_request_finish(requete, flux, (gint64)strlen(PAGE), "text/html");
  g_object_unref(flux);
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  WebKitWebContext* contexte = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(contexte, "plancher", servir, NULL, NULL);
  GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(fenetre), 560, 690);
  GtkWidget* vue = webkit_web_view_new_with_context(contexte);
  gtk_container_add(GTK_CONTAINER(fenetre), vue);
  g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vue), "plancher://localhost/page.html");
  gtk_widget_show_all(fenetre);
  gtk_main();
  return 0;
}
