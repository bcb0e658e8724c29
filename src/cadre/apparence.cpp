/*
 * Copies the desktop portal's colour preference into GTK's dark-theme setting.
 * suivre_apparence_du_bureau asks for a D-Bus proxy; when it is ready, proxy_pret subscribes to
 * changes and requests the present value, and both the answer and later signals end in appliquer.
 * The callbacks share one Suivi without a lock, since they run on the event loop.
 */
#include "cadre/apparence.hpp"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

#include "cadre/gobjet.hpp"

namespace vm::cadre {

namespace {

constexpr const char* ESPACE = "org.freedesktop.appearance";
constexpr const char* CLE = "color-scheme";

struct Suivi {
  // Held for as long as the program follows the setting: the signal handler is attached to this
  // proxy.
  Ref<GDBusProxy> proxy;
  bool initial = false;  // GTK's own value, used when the desktop has no preference
};

Suivi& suivi() {
  static Suivi s;
  return s;
}

// Without a preference the starting value returns: if it was false, 1 sets dark and a later 0 sets
// light again.
void appliquer(GVariant* valeur) {
  GtkSettings* reglages = gtk_settings_get_default();
  if (!reglages) return;
  // WebKitGTK derives prefers-color-scheme from this setting.
  const bool sombre = sombre_selon(valeur).value_or(suivi().initial);
  g_object_set(reglages, "gtk-application-prefer-dark-theme", sombre ? TRUE : FALSE, nullptr);
}

// ancienne_methode is null for the ReadOne answer and 1 for the Read one, so a failure is retried
// once and then leaves the setting alone.
void reponse_lecture(GObject* source, GAsyncResult* resultat, gpointer ancienne_methode) {
  GError* erreur = nullptr;
  GVariant* r = g_dbus_proxy_call_finish(G_DBUS_PROXY(source), resultat, &erreur);
  if (!r) {
    g_error_free(erreur);
    // Portals older than ReadOne only have Read.
    if (!ancienne_methode)
      g_dbus_proxy_call(G_DBUS_PROXY(source), "Read", g_variant_new("(ss)", ESPACE, CLE), G_DBUS_CALL_FLAGS_NONE,
                        2000, nullptr, reponse_lecture, GINT_TO_POINTER(1));
    return;
  }
  GVariant* valeur = nullptr;
  g_variant_get(r, "(v)", &valeur);
  // Read boxes the value in one more variant than ReadOne; sombre_selon unwraps both.
  appliquer(valeur);
  g_variant_unref(valeur);
  g_variant_unref(r);
}

void signal_recu(GDBusProxy*, gchar*, gchar* nom, GVariant* parametres, gpointer) {
  // The type is checked first because g_variant_get requires a matching format.
  if (g_strcmp0(nom, "SettingChanged") != 0 || !g_variant_is_of_type(parametres, G_VARIANT_TYPE("(ssv)"))) return;
  const gchar* espace = nullptr;
  const gchar* cle = nullptr;
  GVariant* valeur = nullptr;
  // "&s" lends strings owned by parametres, so they are not freed; "v" gives a reference that must
  // be released.
  g_variant_get(parametres, "(&s&sv)", &espace, &cle, &valeur);
  if (g_strcmp0(espace, ESPACE) == 0 && g_strcmp0(cle, CLE) == 0) appliquer(valeur);
  g_variant_unref(valeur);
}

void proxy_pret(GObject*, GAsyncResult* resultat, gpointer) {
  GError* erreur = nullptr;
  GDBusProxy* proxy = g_dbus_proxy_new_for_bus_finish(resultat, &erreur);
  if (!proxy) {
    g_error_free(erreur);
    return;
  }
  suivi().proxy = Ref<GDBusProxy>::prendre(proxy);
  // Connected before the first read, so that a change made meanwhile is not missed.
  g_signal_connect(proxy, "g-signal", G_CALLBACK(signal_recu), nullptr);
  g_dbus_proxy_call(proxy, "ReadOne", g_variant_new("(ss)", ESPACE, CLE), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                    reponse_lecture, nullptr);
}

}  // namespace

bool bus_de_session_present() {
  const char* adresse = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (adresse && *adresse) return true;
  const char* execution = std::getenv("XDG_RUNTIME_DIR");
  std::error_code e;
  // The usual place of the user's bus socket when no address is set. With the error code, exists
  // answers false instead of throwing.
  return execution && *execution && std::filesystem::exists(std::filesystem::path(execution) / "bus", e);
}

std::optional<bool> sombre_selon(GVariant* valeur) {
  if (!valeur) return std::nullopt;
  // Calls itself for each layer of boxing until a plain value is left.
  if (g_variant_is_of_type(valeur, G_VARIANT_TYPE_VARIANT)) {
    GVariant* dedans = g_variant_get_variant(valeur);
    std::optional<bool> r = sombre_selon(dedans);
    g_variant_unref(dedans);
    return r;
  }
  if (!g_variant_is_of_type(valeur, G_VARIANT_TYPE_UINT32)) return std::nullopt;
  switch (g_variant_get_uint32(valeur)) {
    case 1:
      return true;
    case 2:
      return false;
    default:
      return std::nullopt;
  }
}

void suivre_apparence_du_bureau() {
  GtkSettings* reglages = gtk_settings_get_default();
  if (!reglages || suivi().proxy || !bus_de_session_present()) return;
  // A gboolean, not a bool: g_object_get writes a whole int through this pointer.
  gboolean initial = FALSE;
  g_object_get(reglages, "gtk-application-prefer-dark-theme", &initial, nullptr);
  // Saved before the request goes out, because appliquer later overwrites the setting it was read
  // from.
  suivi().initial = initial;
  g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES, nullptr,
                           "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           "org.freedesktop.portal.Settings", nullptr, proxy_pret, nullptr);
}

}  // namespace vm::cadre
