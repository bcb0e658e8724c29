/* A stand-in for the desktop's settings portal, for the end-to-end tests: answers the
 * "color-scheme" appearance setting on the session bus and announces each change read from
 * standard input (one number a line: 0 no preference, 1 dark, 2 light).
 * Usage: portail_apparence <initial value>; prints "pret" once the name is owned. */
#include <gio/gio.h>
#include <stdio.h>
#include <stdlib.h>

/* GDBus checks incoming calls against this description, so the two-string signature here is what
   lets appel unpack its parameters without testing them. */
static const char *XML =
    "<node><interface name='org.freedesktop.portal.Settings'>"
    "<method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='out'/></method>"
    "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='out'/></method>"
    "<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
    "<property name='version' type='u' access='read'/>"
    "</interface></node>";

/* Current setting: set from the command line, replaced by each input line and read by each call. */
static guint32 valeur;
/* Set in bus, before the name is requested. A driver that waits for "pret" can therefore send
   lines knowing that ligne has a connection to use. */
static GDBusConnection *connexion;

static void appel(GDBusConnection *c, const gchar *exp, const gchar *chemin, const gchar *iface, const gchar *methode,
                  GVariant *params, GDBusMethodInvocation *inv, gpointer d) {
  (void)c; (void)exp; (void)chemin; (void)iface; (void)d;
  /* Borrowed from params through "&s", so neither is freed. */
  const gchar *espace, *cle;
  g_variant_get(params, "(&s&s)", &espace, &cle);
  if (g_strcmp0(espace, "org.freedesktop.appearance") != 0 || g_strcmp0(cle, "color-scheme") != 0) {
    g_dbus_method_invocation_return_dbus_error(inv, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
    return;
  }
  GVariant *v = g_variant_new_uint32(valeur);
  /* ReadOne answers the number in one variant; Read wraps it in a second one, so 1 arrives as
     <<uint32 1>> instead of <uint32 1>. */
  if (g_strcmp0(methode, "Read") == 0) v = g_variant_new_variant(v);
  g_dbus_method_invocation_return_value(inv, g_variant_new("(v)", v));
}

static GVariant *propriete(GDBusConnection *c, const gchar *s, const gchar *p, const gchar *i, const gchar *n, GError **e,
                           gpointer d) {
  (void)c; (void)s; (void)p; (void)i; (void)n; (void)e; (void)d;
  /* version is the only property declared, so its name needs no test. */
  return g_variant_new_uint32(2);
}

static const GDBusInterfaceVTable VTABLE = {appel, propriete, NULL, {0}};

static void bus(GDBusConnection *c, const gchar *nom, gpointer d) {
  (void)nom;
  GDBusNodeInfo *info = d;
  connexion = c;
  /* Done once the connection exists and before the name is owned: a client that finds the name
     also finds the object. */
  g_dbus_connection_register_object(c, "/org/freedesktop/portal/desktop", info->interfaces[0], &VTABLE, NULL, NULL, NULL);
}

static void nom_pris(GDBusConnection *c, const gchar *nom, gpointer d) {
  (void)c; (void)nom; (void)d;
  printf("pret\n");
  /* Output to a pipe is held in a buffer, and a driver waiting for the word would hang without
     this flush. */
  fflush(stdout);
}

/* GLib also calls this when no connection to the bus can be made, so a missing session bus ends
   the program too. */
static void nom_perdu(GDBusConnection *c, const gchar *nom, gpointer d) {
  (void)c; (void)nom; (void)d;
  fprintf(stderr, "nom du portail refusé\n");
  exit(1);
}

static gboolean ligne(GIOChannel *canal, GIOCondition cond, gpointer d) {
  (void)cond; (void)d;
  gchar *texte = NULL;
  /* End of input ends the program, so closing the pipe is enough to stop it. */
  if (g_io_channel_read_line(canal, &texte, NULL, NULL, NULL) != G_IO_STATUS_NORMAL) exit(0);
  /* Stored before the signal goes out, so a client that reads the setting on hearing the signal
     gets the new value. The conversion stops at the line's end. */
  valeur = (guint32)strtoul(texte, NULL, 10);
  g_free(texte);
  g_dbus_connection_emit_signal(connexion, NULL, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                "SettingChanged",
                                g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme", g_variant_new_uint32(valeur)),
                                NULL);
  /* The signal is only queued until this flush; "change" is printed after it, so the driver does
     not see the line first. */
  g_dbus_connection_flush_sync(connexion, NULL, NULL);
  printf("change %u\n", valeur);
  fflush(stdout);
  return TRUE;
}

int main(int argc, char **argv) {
  valeur = argc > 1 ? (guint32)strtoul(argv[1], NULL, 10) : 0;
  GDBusNodeInfo *info = g_dbus_node_info_new_for_xml(XML, NULL);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_NONE, bus, nom_pris,
                 nom_perdu, info, NULL);
  GIOChannel *entree = g_io_channel_unix_new(0);
  /* The hang-up condition wakes ligne when the input is closed with nothing left to read. */
  g_io_add_watch(entree, G_IO_IN | G_IO_HUP, ligne, NULL);
  g_main_loop_run(g_main_loop_new(NULL, FALSE));
  return 0;
}
