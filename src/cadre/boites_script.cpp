#include "cadre/boites_script.hpp"

#include <gtk/gtk.h>

#include <memory>

namespace vm::cadre {

namespace {

// What one open box needs until the teacher answers it or the box goes with its window.
struct BoiteEnCours {
  WebKitScriptDialog* dialogue;  // our reference
  GtkWidget* champ = nullptr;    // prompt's entry
  std::shared_ptr<TextesBoitesScript> textes;
  ~BoiteEnCours() {
    // Unanswered (the window went first): the page gets the cancel answer.
    webkit_script_dialog_close(dialogue);
    webkit_script_dialog_unref(dialogue);
    if (textes->ouverte) textes->ouverte(false);
  }
};

void repondre(GtkDialog* boite, gint reponse, gpointer donnees) {
  auto* b = static_cast<BoiteEnCours*>(donnees);
  const bool oui = reponse == GTK_RESPONSE_OK;
  switch (webkit_script_dialog_get_dialog_type(b->dialogue)) {
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // Left without a text, a prompt answers null to the page.
      if (oui) webkit_script_dialog_prompt_set_text(b->dialogue, gtk_entry_get_text(GTK_ENTRY(b->champ)));
      break;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(b->dialogue, oui);
      break;
    default: break;
  }
  gtk_widget_destroy(GTK_WIDGET(boite));  // answers the page through ~BoiteEnCours
}

gboolean ouvrir(WebKitWebView* vue, WebKitScriptDialog* dialogue, gpointer donnees) {
  auto textes = *static_cast<std::shared_ptr<TextesBoitesScript>*>(donnees);
  const auto type = webkit_script_dialog_get_dialog_type(dialogue);
  const bool alerte = type == WEBKIT_SCRIPT_DIALOG_ALERT;
  GtkWidget* haut = gtk_widget_get_toplevel(GTK_WIDGET(vue));
  GtkWindow* parent = GTK_IS_WINDOW(haut) ? GTK_WINDOW(haut) : nullptr;
  GtkWidget* boite = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT,
                                            alerte ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                            "%s", webkit_script_dialog_get_message(dialogue));
  gtk_window_set_title(GTK_WINDOW(boite), textes->titre.c_str());
  if (!alerte) gtk_dialog_add_button(GTK_DIALOG(boite), textes->traduire("Annuler").c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(boite), textes->traduire("OK").c_str(), GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(boite), GTK_RESPONSE_OK);

  auto* b = new BoiteEnCours{webkit_script_dialog_ref(dialogue), nullptr, textes};
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    b->champ = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(b->champ), webkit_script_dialog_prompt_get_default_text(dialogue));
    gtk_entry_set_activates_default(GTK_ENTRY(b->champ), TRUE);
    gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(boite))), b->champ);
  }
  // Closing the box answers as its cancel button would.
  g_signal_connect_data(boite, "response", G_CALLBACK(repondre), b,
                        +[](gpointer d, GClosure*) { delete static_cast<BoiteEnCours*>(d); }, GConnectFlags{});
  if (textes->ouverte) textes->ouverte(true);
  gtk_widget_show_all(boite);
  if (b->champ) gtk_widget_grab_focus(b->champ);
  return TRUE;
}

}  // namespace

void brancher_boites_script(WebKitWebView* vue, TextesBoitesScript textes) {
  auto* donnees = new std::shared_ptr<TextesBoitesScript>(std::make_shared<TextesBoitesScript>(std::move(textes)));
  g_signal_connect_data(vue, "script-dialog", G_CALLBACK(ouvrir), donnees,
                        +[](gpointer d, GClosure*) { delete static_cast<std::shared_ptr<TextesBoitesScript>*>(d); },
                        GConnectFlags{});
}

}  // namespace vm::cadre
