/* A stand-in for the desktop's session manager (org.gnome.SessionManager), for the end-to-end
 * tests: registers clients, and on a line "fin" read from standard input ends the session as
 * the desktop's does, asking each client QueryEndSession, then telling it EndSession.
 * Prints "pret" once the name is owned, "inscrit <app id>" for each client, and
 * "reponse <QueryEndSession|EndSession> <1|0>" for each answer. */
#include <gio/gio.h>
#include <stdio.h>
#include <stdlib.h>

/* The manager's side, a single object. RegisterClient takes two strings and answers an object
   path, the types appel_gestionnaire unpacks and returns. */
static const char *XML_GESTIONNAIRE =
    "<node><interface name='org.gnome.SessionManager'>"
    "<method name='RegisterClient'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='o' direction='out'/></method>"
    "</interface></node>";

/* The client's side, registered once more for each client under its own path. GDBus uses it to
   check the calls that reach appel_client. */
static const char *XML_CLIENT =
    "<node><interface name='org.gnome.SessionManager.ClientPrivate'>"
    "<method name='EndSessionResponse'><arg type='b' direction='in'/><arg type='s' direction='in'/></method>"
    "<signal name='QueryEndSession'><arg type='u'/></signal>"
    "<signal name='EndSession'><arg type='u'/></signal>"
    "<signal name='CancelEndSession'/>"
    "<signal name='Stop'/>"
    "</interface></node>";

static GDBusConnection *connexion;
/* Parsed once in main and kept for the whole run, since each registration takes its interface from
   it. */
static GDBusNodeInfo *info_client;
/* Number of clients registered so far and also the number of the latest one. It never goes down,
   so signaler can rebuild all the paths from 1 to this count without keeping a list. */
static int clients;
static const char *phase = "QueryEndSession";

static void appel_client(GDBusConnection *c, const gchar *exp, const gchar *chemin, const gchar *iface,
                         const gchar *methode, GVariant *params, GDBusMethodInvocation *inv, gpointer d) {
  (void)c; (void)exp; (void)chemin; (void)iface; (void)methode; (void)d;
  gboolean oui = FALSE;
  const gchar *raison = NULL;
  /* "b" writes a whole gboolean, so the target must have that type and not a one-byte bool. The
     reason string is borrowed from the parameters and not freed. */
  g_variant_get(params, "(b&s)", &oui, &raison);
  printf("reponse %s %d\n", phase, oui ? 1 : 0);
  fflush(stdout);
  /* The method declares no output, so a null value is its whole reply; the caller still needs it
     to end its call. */
  g_dbus_method_invocation_return_value(inv, NULL);
}

static const GDBusInterfaceVTable VTABLE_CLIENT = {appel_client, NULL, NULL, {0}};

/* Each call makes a new client, even when the same application registers twice: nothing is looked
   up by its id. */
static void appel_gestionnaire(GDBusConnection *c, const gchar *exp, const gchar *chemin, const gchar *iface,
                               const gchar *methode, GVariant *params, GDBusMethodInvocation *inv, gpointer d) {
  (void)exp; (void)chemin; (void)iface; (void)methode; (void)d;
  const gchar *app = NULL, *demarrage = NULL;
  g_variant_get(params, "(&s&s)", &app, &demarrage);
  /* Incremented before use, so the first client is Client1, where the loop in signaler starts. */
  gchar *client = g_strdup_printf("/org/gnome/SessionManager/Client%d", ++clients);
  /* Registered before the path is answered: a client may call or listen on that path as soon as it
     has it. */
  g_dbus_connection_register_object(c, client, info_client->interfaces[0], &VTABLE_CLIENT, NULL, NULL, NULL);
  g_dbus_method_invocation_return_value(inv, g_variant_new("(o)", client));
  printf("inscrit %s\n", app);
  /* The driver reads through a pipe, so each line is flushed to arrive when the event happens, not
     when the buffer fills. */
  fflush(stdout);
  g_free(client);
}

static const GDBusInterfaceVTable VTABLE_GESTIONNAIRE = {appel_gestionnaire, NULL, NULL, {0}};

/* Called before the name is owned, so the object is in place for the first client to find the
   name. The user data is the parsed manager interface passed to g_bus_own_name. */
static void bus(GDBusConnection *c, const gchar *nom, gpointer d) {
  (void)nom;
  GDBusNodeInfo *info = d;
  connexion = c;
  g_dbus_connection_register_object(c, "/org/gnome/SessionManager", info->interfaces[0], &VTABLE_GESTIONNAIRE, NULL,
                                    NULL, NULL);
}

static void nom_pris(GDBusConnection *c, const gchar *nom, gpointer d) {
  (void)c; (void)nom; (void)d;
  printf("pret\n");
  fflush(stdout);
}

/* Reached when another process keeps the name, as on a desktop with a real session manager, or
   when the bus cannot be joined. The tool needs a session bus of its own. */
static void nom_perdu(GDBusConnection *c, const gchar *nom, gpointer d) {
  (void)c; (void)nom; (void)d;
  fprintf(stderr, "nom du gestionnaire de session refusé\n");
  exit(1);
}

static void signaler(const char *signal) {
  for (int i = 1; i <= clients; i++) {
    gchar *client = g_strdup_printf("/org/gnome/SessionManager/Client%d", i);
    /* No destination is given, so the signal is broadcast; the object path is what tells a client
       that it is meant. */
    g_dbus_connection_emit_signal(connexion, NULL, client, "org.gnome.SessionManager.ClientPrivate", signal,
                                  g_variant_new("(u)", 0), NULL);
    g_free(client);
  }
  /* Emitting only queues the messages; this waits until they have been sent. With no client, the
     loop is skipped and only the flush remains. */
  g_dbus_connection_flush_sync(connexion, NULL, NULL);
}

static gboolean ligne(GIOChannel *canal, GIOCondition cond, gpointer d) {
  (void)cond; (void)d;
  gchar *texte = NULL;
  /* The driver stops the tool by closing its input: the read no longer answers a normal line. */
  if (g_io_channel_read_line(canal, &texte, NULL, NULL, NULL) != G_IO_STATUS_NORMAL) exit(0);
  /* The line keeps its end, "fin\n", so a prefix is tested and not equality. Other lines are
     ignored. */
  if (g_str_has_prefix(texte, "fin")) {
    phase = "QueryEndSession";
    signaler("QueryEndSession");
    phase = "EndSession";
    signaler("EndSession");
  }
  g_free(texte);
  return TRUE;
}

int main(void) {
  GDBusNodeInfo *info = g_dbus_node_info_new_for_xml(XML_GESTIONNAIRE, NULL);
  /* Must be set before the main loop runs, as the first RegisterClient call uses it. */
  info_client = g_dbus_node_info_new_for_xml(XML_CLIENT, NULL);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.gnome.SessionManager", G_BUS_NAME_OWNER_FLAGS_NONE, bus, nom_pris,
                 nom_perdu, info, NULL);
  GIOChannel *entree = g_io_channel_unix_new(0);
  g_io_add_watch(entree, G_IO_IN | G_IO_HUP, ligne, NULL);
  /* Nothing quits this loop; the program ends through exit in ligne or nom_perdu. */
  g_main_loop_run(g_main_loop_new(NULL, FALSE));
  return 0;
}
