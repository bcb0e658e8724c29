#include "fichiers/dialogues_gtk.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <utility>
#include <vector>

#include "cadre/dialogues_natifs.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/gobjet.hpp"
#include "fichiers/dossier_pris_pour_fichier.hpp"
#include "fichiers/fenetre_dialogues.hpp"
#include "reglages/langue.hpp"
#include "reglages/langue_processus.hpp"

namespace vm::fichiers {

namespace {

using Role = ResultatDialogue::Role;

// What a message box's response handler needs; freed when the handler is disconnected
// (the box destroyed), which drops `fin` and thus cancels an unanswered wait.
struct ContexteMessage {
  FinMessage fin;
  std::vector<std::pair<int, std::string>> libelles;  // response id -> custom label
  std::vector<int> ordre;  // response ids, in role order
  std::unique_ptr<cadre::DialogueNatifOuvert> retenue;
  std::function<bool()> toujours_utile;
  GtkDialog* boite = nullptr;
  guint surveillance = 0;
  ~ContexteMessage() {
    if (surveillance) g_source_remove(surveillance);
  }
};

ResultatDialogue resultat_de(const ContexteMessage& c, int reponse) {
  for (const auto& [id, libelle] : c.libelles)
    if (id == reponse) return ResultatDialogue::de_libelle(libelle);
  switch (reponse) {
    case GTK_RESPONSE_YES: return {Role::oui, ""};
    case GTK_RESPONSE_NO: return {Role::non, ""};
    case GTK_RESPONSE_OK: return {Role::ok, ""};
    default: return {Role::annuler, ""};  // Cancel, Escape, or the box closed
  }
}

const char* gtk_texte(const char* cle) { return g_dgettext("gtk30", cle); }

void ajouter_standard(GtkDialog* d, ContexteMessage& c, const char* libelle, int reponse) {
  gtk_dialog_add_button(d, gtk_texte(libelle), reponse);
  c.ordre.push_back(reponse);
}

void ajouter_perso(GtkDialog* d, ContexteMessage& c, const std::string& libelle, int reponse) {
  // A plain label: an underscore in a translated text is no mnemonic.
  GtkWidget* bouton = gtk_button_new_with_label(libelle.c_str());
  gtk_widget_set_can_default(bouton, TRUE);
  gtk_widget_show(bouton);
  gtk_dialog_add_action_widget(d, bouton, reponse);
  c.libelles.emplace_back(reponse, libelle);
  c.ordre.push_back(reponse);
}

// The program's window the teacher is working in: a page's box is asked from it.
GtkWindow* fenetre_active() {
  GList* liste = gtk_window_list_toplevels();
  GtkWindow* active = nullptr;
  for (GList* l = liste; l && !active; l = l->next)
    if (gtk_window_is_active(GTK_WINDOW(l->data))) active = GTK_WINDOW(l->data);
  g_list_free(liste);
  return active;
}

// The window labelled `etiquette` (the one a command came from), else the active one.
GtkWindow* fenetre_demandeuse(const std::string& etiquette) {
  GtkWindow* trouvee = nullptr;
  if (!etiquette.empty()) {
    GList* liste = gtk_window_list_toplevels();
    for (GList* l = liste; l && !trouvee; l = l->next) {
      const char* role = gtk_window_get_role(GTK_WINDOW(l->data));
      if (role && etiquette == role && gtk_widget_get_visible(GTK_WIDGET(l->data))) trouvee = GTK_WINDOW(l->data);
    }
    g_list_free(liste);
  }
  return trouvee ? trouvee : fenetre_active();
}

// Every box is modal to the window it is over, `parent` or the window it was asked from: that
// window takes no click nor key until the answer. Each program window has a window group of
// its own, so the other windows stay usable.
void montrer_message(const DemandeMessage& demande, FinMessage fin, GtkWindow* parent,
                     const std::string& etiquette = {}) {
  GtkMessageType type = demande.genre == GenreMessage::erreur         ? GTK_MESSAGE_ERROR
                        : demande.genre == GenreMessage::avertissement ? GTK_MESSAGE_WARNING
                                                                       : GTK_MESSAGE_INFO;
  GtkWidget* fenetre = gtk_message_dialog_new(nullptr, GtkDialogFlags(0), type, GTK_BUTTONS_NONE, "%s",
                                              demande.message.c_str());
  GtkDialog* d = GTK_DIALOG(fenetre);
  auto contexte = std::make_unique<ContexteMessage>();
  contexte->fin = std::move(fin);
  auto perso = [&](std::size_t i) { return i < demande.libelles.size() ? demande.libelles[i] : std::string(); };
  switch (demande.boutons) {
    case Boutons::ok: ajouter_standard(d, *contexte, "_OK", GTK_RESPONSE_OK); break;
    case Boutons::ok_annuler:
      ajouter_standard(d, *contexte, "_Cancel", GTK_RESPONSE_CANCEL);
      ajouter_standard(d, *contexte, "_OK", GTK_RESPONSE_OK);
      break;
    case Boutons::oui_non:
      ajouter_standard(d, *contexte, "_No", GTK_RESPONSE_NO);
      ajouter_standard(d, *contexte, "_Yes", GTK_RESPONSE_YES);
      break;
    case Boutons::oui_non_annuler:
      ajouter_standard(d, *contexte, "_Cancel", GTK_RESPONSE_CANCEL);
      ajouter_standard(d, *contexte, "_No", GTK_RESPONSE_NO);
      ajouter_standard(d, *contexte, "_Yes", GTK_RESPONSE_YES);
      break;
    // Custom labels appear exactly in the order of their roles.
    case Boutons::ok_perso: ajouter_perso(d, *contexte, perso(0), GTK_RESPONSE_OK); break;
    case Boutons::ok_annuler_perso:
      ajouter_perso(d, *contexte, perso(0), GTK_RESPONSE_OK);
      ajouter_perso(d, *contexte, perso(1), GTK_RESPONSE_CANCEL);
      break;
    case Boutons::oui_non_annuler_perso:
      ajouter_perso(d, *contexte, perso(0), GTK_RESPONSE_YES);
      ajouter_perso(d, *contexte, perso(1), GTK_RESPONSE_NO);
      ajouter_perso(d, *contexte, perso(2), GTK_RESPONSE_CANCEL);
      break;
    case Boutons::oui_non_perso:
      ajouter_perso(d, *contexte, perso(0), GTK_RESPONSE_YES);
      ajouter_perso(d, *contexte, perso(1), GTK_RESPONSE_NO);
      break;
  }
  gtk_window_set_title(GTK_WINDOW(fenetre), demande.titre.c_str());
  GtkWindow* dessous = parent ? parent : fenetre_demandeuse(etiquette);
  if (dessous == GTK_WINDOW(fenetre)) dessous = nullptr;
  // Transient first: it puts the box in its window's group, where the modal grab then holds.
  if (dessous) gtk_window_set_transient_for(GTK_WINDOW(fenetre), dessous);
  gtk_window_set_modal(GTK_WINDOW(fenetre), TRUE);
  gtk_window_set_position(GTK_WINDOW(fenetre), dessous ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  if (demande.defaut && *demande.defaut < contexte->ordre.size()) {
    const int reponse = contexte->ordre[*demande.defaut];
    gtk_dialog_set_default_response(d, reponse);
    if (GtkWidget* bouton = gtk_dialog_get_widget_for_response(d, reponse)) gtk_widget_grab_focus(bouton);
  }
  if (demande.retient_veille) contexte->retenue = std::make_unique<cadre::DialogueNatifOuvert>(dessous);
  if (demande.toujours_utile) {
    contexte->toujours_utile = demande.toujours_utile;
    contexte->boite = d;
    contexte->surveillance = g_timeout_add(250, +[](gpointer donnees) -> gboolean {
      auto* c = static_cast<ContexteMessage*>(donnees);
      if (c->toujours_utile()) return G_SOURCE_CONTINUE;
      c->surveillance = 0;
      gtk_dialog_response(c->boite, GTK_RESPONSE_DELETE_EVENT);  // as if closed; may free c
      return G_SOURCE_REMOVE;
    }, contexte.get());
  }
  g_signal_connect_data(
      fenetre, "response",
      G_CALLBACK(+[](GtkDialog* dialogue, gint reponse, gpointer donnees) {
        auto* c = static_cast<ContexteMessage*>(donnees);
        if (c->fin) std::exchange(c->fin, nullptr)(resultat_de(*c, reponse));
        gtk_widget_destroy(GTK_WIDGET(dialogue));
      }),
      contexte.release(), +[](gpointer donnees, GClosure*) { delete static_cast<ContexteMessage*>(donnees); },
      GConnectFlags(0));
  gtk_window_present(GTK_WINDOW(fenetre));
}

// GTK 3 patterns are case-sensitive: "png" becomes "*.[pP][nN][gG]".
std::string motif(const std::string& extension) {
  std::string r = "*.";
  for (char c : extension) {
    char bas = g_ascii_tolower(c), haut = g_ascii_toupper(c);
    if (bas != haut) r += std::string("[") + bas + haut + "]";
    else r += c;
  }
  return r;
}

struct ContexteFichier {
  cadre::Ref<GtkFileChooserNative> dialogue;
  FinFichiers fin;
  gulong signal = 0;
  GObject* dialogue_gtk = nullptr;  // the chooser inside `dialogue`, which owns it
  gulong signal_dossier = 0;
  std::vector<FiltreFichiers> filtres;
  std::unique_ptr<cadre::DialogueNatifOuvert> retenue;
  std::string langue;  // the asking window's
};

// Every chosen path, as the file system's bytes (UTF-8 or not: the bridge carries them to the
// page exactly).
std::vector<std::string> chemins_choisis(GtkFileChooser* choix) {
  std::vector<std::string> r;
  GSList* liste = gtk_file_chooser_get_filenames(choix);
  for (GSList* l = liste; l; l = l->next) {
    cadre::ChaineG nom(static_cast<gchar*>(l->data));
    if (nom) r.emplace_back(nom.get());
  }
  g_slist_free(liste);
  return r;
}

// The file chooser dialog behind a native one when no portal shows it: the native chooser
// passes on none of its signals.
GObject* dialogue_gtk_de(GtkFileChooserNative* natif) {
  auto* d = static_cast<GObject*>(g_object_get_data(G_OBJECT(natif), "gtk-file-chooser-delegate"));
  return d && GTK_IS_FILE_CHOOSER(d) ? d : nullptr;
}

// An open dialog that went into a folder named like the files it asks for ("cours.jqz"): it
// goes back to the folder's parent with that folder selected, and the teacher is told why it
// does not open. Done from the main loop, not inside the chooser's own signal.
void refuser_dossier_pris_pour_fichier(GtkFileChooser* choix, gpointer donnees) {
  const auto* c = static_cast<const ContexteFichier*>(donnees);
  cadre::ChaineG dossier(gtk_file_chooser_get_current_folder(choix));
  if (!dossier || !dossier_pris_pour_fichier(dossier.get(), c->filtres)) return;
  struct Retour {
    cadre::Ref<GtkFileChooserNative> dialogue;  // keeps the chooser alive until then
    std::string dossier;
    GtkWindow* fenetre;  // the chooser's own window, owned by `dialogue`
    std::string langue;
  };
  auto* r = new Retour{cadre::Ref<GtkFileChooserNative>::partager(c->dialogue.get()), dossier.get(),
                       GTK_IS_WINDOW(c->dialogue_gtk) ? GTK_WINDOW(c->dialogue_gtk) : nullptr, c->langue};
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      +[](gpointer d) -> gboolean {
        auto* r = static_cast<Retour*>(d);
        GtkFileChooser* choix = GTK_FILE_CHOOSER(r->dialogue.get());
        cadre::ChaineG parent(g_path_get_dirname(r->dossier.c_str()));
        gtk_file_chooser_set_current_folder(choix, parent.get());
        gtk_file_chooser_select_filename(choix, r->dossier.c_str());
        montrer_message({.titre = "Velmora",
                         .message = texte_dossier_pris_pour_fichier(r->langue, r->dossier),
                         .genre = GenreMessage::erreur},
                        nullptr, r->fenetre);
        return G_SOURCE_REMOVE;
      },
      r, +[](gpointer d) { delete static_cast<Retour*>(d); });
}

void montrer_fichier(const DemandeFichier& demande, FinFichiers fin, GtkFileChooserAction action,
                     const std::string& etiquette, const std::string& langue, bool plusieurs = false) {
  auto contexte = std::make_unique<ContexteFichier>();
  contexte->fin = std::move(fin);
  contexte->langue = langue;
  // Without a title of its own, the dialog carries the program's name, not its command's.
  contexte->dialogue = cadre::Ref<GtkFileChooserNative>::prendre(gtk_file_chooser_native_new(
      demande.titre ? demande.titre->c_str() : "Velmora", nullptr, action, nullptr, nullptr));
  GtkFileChooser* choix = GTK_FILE_CHOOSER(contexte->dialogue.get());
  // Modal to the window it was asked from, like the boxes.
  if (GtkWindow* dessous = fenetre_demandeuse(etiquette))
    gtk_native_dialog_set_transient_for(GTK_NATIVE_DIALOG(contexte->dialogue.get()), dessous);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(contexte->dialogue.get()), TRUE);
  for (const auto& f : demande.filtres) {
    GtkFileFilter* filtre = gtk_file_filter_new();  // floating: the chooser takes it
    gtk_file_filter_set_name(filtre, f.libelle.c_str());
    for (const auto& e : f.extensions) gtk_file_filter_add_pattern(filtre, motif(e).c_str());
    gtk_file_chooser_add_filter(choix, filtre);
  }
  gtk_file_chooser_set_select_multiple(choix, plusieurs);
  if (demande.dossier) gtk_file_chooser_set_current_folder(choix, demande.dossier->c_str());
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_do_overwrite_confirmation(choix, TRUE);
    if (demande.nom) gtk_file_chooser_set_current_name(choix, demande.nom->c_str());
  }
  contexte->filtres = demande.filtres;
  ContexteFichier* c = contexte.release();
  // Disconnected with the response handler, before the context goes.
  if (action == GTK_FILE_CHOOSER_ACTION_OPEN) c->dialogue_gtk = dialogue_gtk_de(c->dialogue.get());
  if (c->dialogue_gtk)
    c->signal_dossier = g_signal_connect(c->dialogue_gtk, "current-folder-changed",
                                         G_CALLBACK(refuser_dossier_pris_pour_fichier), c);
  c->signal = g_signal_connect_data(
      c->dialogue.get(), "response",
      G_CALLBACK(+[](GtkNativeDialog* dialogue, gint reponse, gpointer donnees) {
        auto* c = static_cast<ContexteFichier*>(donnees);
        std::vector<std::string> chemins;
        if (reponse == GTK_RESPONSE_ACCEPT) chemins = chemins_choisis(GTK_FILE_CHOOSER(dialogue));
        if (c->fin) std::exchange(c->fin, nullptr)(std::move(chemins));
        if (c->signal_dossier) g_signal_handler_disconnect(c->dialogue_gtk, c->signal_dossier);
        // Frees the context, and with it our reference on the dialog (the signal emission
        // holds its own until the handler returns).
        g_signal_handler_disconnect(dialogue, c->signal);
      }),
      c, +[](gpointer donnees, GClosure*) { delete static_cast<ContexteFichier*>(donnees); }, GConnectFlags(0));
  c->retenue = std::make_unique<cadre::DialogueNatifOuvert>(fenetre_active());
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(c->dialogue.get()));
}

// The one-path dialogs answer the first chosen path, none when cancelled.
FinFichiers un_seul(FinFichier fin) {
  return [fin = std::move(fin)](std::vector<std::string> chemins) {
    fin(chemins.empty() ? std::nullopt : std::optional<std::string>(std::move(chemins.front())));
  };
}

}  // namespace

// The window and its language are taken on the command's thread; the dialog is built on the
// event loop, GTK's own labels ("Annuler", "Enregistrer", "Autres emplacements") in that
// language too.
void DialoguesGtk::message(const DemandeMessage& demande, FinMessage fin) {
  cadre::poster([demande, fin = std::move(fin), e = fenetre_des_dialogues(), l = reglages::langue()]() mutable {
    reglages::changer_langue_processus(l);
    montrer_message(demande, std::move(fin), nullptr, e);
  });
}

void DialoguesGtk::ouvrir_fichier(const DemandeFichier& demande, FinFichier fin) {
  cadre::poster([demande, fin = std::move(fin), e = fenetre_des_dialogues(), l = reglages::langue()]() mutable {
    reglages::changer_langue_processus(l);
    montrer_fichier(demande, un_seul(std::move(fin)), GTK_FILE_CHOOSER_ACTION_OPEN, e, l);
  });
}

void DialoguesGtk::enregistrer_fichier(const DemandeFichier& demande, FinFichier fin) {
  cadre::poster([demande, fin = std::move(fin), e = fenetre_des_dialogues(), l = reglages::langue()]() mutable {
    reglages::changer_langue_processus(l);
    montrer_fichier(demande, un_seul(std::move(fin)), GTK_FILE_CHOOSER_ACTION_SAVE, e, l);
  });
}

void DialoguesGtk::ouvrir_fichiers(const DemandeFichier& demande, FinFichiers fin) {
  cadre::poster([demande, fin = std::move(fin), e = fenetre_des_dialogues(), l = reglages::langue()]() mutable {
    reglages::changer_langue_processus(l);
    montrer_fichier(demande, std::move(fin), GTK_FILE_CHOOSER_ACTION_OPEN, e, l, true);
  });
}

void DialoguesGtk::choisir_dossier(const DemandeFichier& demande, FinFichier fin) {
  cadre::poster([demande, fin = std::move(fin), e = fenetre_des_dialogues(), l = reglages::langue()]() mutable {
    reglages::changer_langue_processus(l);
    montrer_fichier(demande, un_seul(std::move(fin)), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, e, l);
  });
}

}  // namespace vm::fichiers
