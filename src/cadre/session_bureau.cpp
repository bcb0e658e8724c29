#include "cadre/session_bureau.hpp"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cadre/apparence.hpp"
#include "cadre/application.hpp"
#include "cadre/gobjet.hpp"

namespace vm::cadre {

namespace {

constexpr const char* GESTIONNAIRE = "org.gnome.SessionManager";
constexpr const char* CHEMIN_GESTIONNAIRE = "/org/gnome/SessionManager";
constexpr const char* CLIENT = "org.gnome.SessionManager.ClientPrivate";
constexpr const char* NOM_APPLICATION = "velmora";
// The session manager waits for the answer to its question only briefly.
constexpr int DELAI_REPONSE_MS = 5000;

struct Inscription {
  Application* app = nullptr;
  Ref<GDBusConnection> bus;
  std::string client;
  std::string demarrage;
  guint abonnement = 0;
};

Inscription& inscription() {
  static Inscription* i = std::make_unique<Inscription>().release();
  return *i;
}

void repondre_fin(bool oui) {
  auto& i = inscription();
  if (!i.bus || i.client.empty()) return;
  // Sent before the loop ends: the call is flushed from the loop's own thread.
  GVariant* r = g_dbus_connection_call_sync(i.bus.get(), GESTIONNAIRE, i.client.c_str(), CLIENT,
                                            "EndSessionResponse", g_variant_new("(bs)", oui, ""), nullptr,
                                            G_DBUS_CALL_FLAGS_NO_AUTO_START, DELAI_REPONSE_MS, nullptr, nullptr);
  if (r) g_variant_unref(r);
}

void signal_du_client(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* nom, GVariant*,
                      gpointer) {
  auto& i = inscription();
  const std::string signal = nom ? nom : "";
  if (signal == "QueryEndSession") {
    // The copies keep every unsaved change: nothing here holds the session back.
    repondre_fin(true);
  } else if (signal == "EndSession") {
    i.app->terminer_apres_copies(DemandeDeFin::session, [] { repondre_fin(true); });
  } else if (signal == "Stop") {
    i.app->terminer_apres_copies(DemandeDeFin::session);
  }
}

void client_inscrit(GObject* source, GAsyncResult* resultat, gpointer) {
  GError* erreur = nullptr;
  GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), resultat, &erreur);
  if (!r) {
    // No session manager on this desktop: the session's signals remain.
    g_error_free(erreur);
    return;
  }
  const gchar* client = nullptr;
  g_variant_get(r, "(&o)", &client);
  auto& i = inscription();
  i.client = client;
  g_variant_unref(r);
  i.abonnement = g_dbus_connection_signal_subscribe(i.bus.get(), GESTIONNAIRE, CLIENT, nullptr, i.client.c_str(),
                                                    nullptr, G_DBUS_SIGNAL_FLAGS_NONE, signal_du_client, nullptr,
                                                    nullptr);
}

void bus_pret(GObject*, GAsyncResult* resultat, gpointer) {
  GError* erreur = nullptr;
  GDBusConnection* bus = g_bus_get_finish(resultat, &erreur);
  if (!bus) {
    g_error_free(erreur);
    return;
  }
  auto& i = inscription();
  i.bus = Ref<GDBusConnection>::prendre(bus);
  g_dbus_connection_call(bus, GESTIONNAIRE, CHEMIN_GESTIONNAIRE, GESTIONNAIRE, "RegisterClient",
                         g_variant_new("(ss)", NOM_APPLICATION, i.demarrage.c_str()), G_VARIANT_TYPE("(o)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, DELAI_REPONSE_MS, nullptr, client_inscrit, nullptr);
}

}  // namespace

void ecouter_fin_de_session(Application& app) {
  auto& i = inscription();
  if (i.app) return;
  i.app = &app;
  // The id the session manager gave the program when it started it. Left in the environment:
  // other threads already run, and changing it under them is unsafe.
  if (const char* id = std::getenv("DESKTOP_AUTOSTART_ID")) i.demarrage = id;
  if (!bus_de_session_present()) return;
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, bus_pret, nullptr);
}

}  // namespace vm::cadre
