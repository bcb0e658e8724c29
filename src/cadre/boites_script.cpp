#include "cadre/boites_script.hpp"

#include <gtk/gtk.h>

#include <memory>

#include "cadre/dialogues_natifs.hpp"

namespace vm::cadre {

namespace {

struct Branchement {
  std::shared_ptr<TextesBoitesScript> textes;
  std::shared_ptr<SerieBoites> serie = std::make_shared<SerieBoites>();
};

// What one open box needs until the teacher answers it or the box goes with its window.
struct BoiteEnCours {
  WebKitScriptDialog* dialogue;  // our reference
  GtkWidget* champ = nullptr;    // prompt's entry
  // The page waits on the teacher while its box is up, not stuck: its window's watch waits too.
  std::unique_ptr<DialogueNatifOuvert> retenue;
  ~BoiteEnCours() {
    // Unanswered (the window went first): the page gets the cancel answer.
    webkit_script_dialog_close(dialogue);
    webkit_script_dialog_unref(dialogue);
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
  const auto& branchement = *static_cast<Branchement*>(donnees);
  auto textes = branchement.textes;
  // Refused without a box: WebKit answers the page as cancelled (confirm false, prompt null).
  const auto type = webkit_script_dialog_get_dialog_type(dialogue);
  if (!branchement.serie->montrer()) {
    if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM || type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
      webkit_script_dialog_confirm_set_confirmed(dialogue, FALSE);
    return TRUE;
  }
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

  auto* b = new BoiteEnCours{webkit_script_dialog_ref(dialogue), nullptr, std::make_unique<DialogueNatifOuvert>(parent)};
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    b->champ = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(b->champ), webkit_script_dialog_prompt_get_default_text(dialogue));
    gtk_entry_set_activates_default(GTK_ENTRY(b->champ), TRUE);
    gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(boite))), b->champ);
  }
  // Closing the box answers as its cancel button would.
  g_signal_connect_data(boite, "response", G_CALLBACK(repondre), b,
                        +[](gpointer d, GClosure*) { delete static_cast<BoiteEnCours*>(d); }, GConnectFlags{});
  gtk_widget_show_all(boite);
  if (b->champ) gtk_widget_grab_focus(b->champ);
  return TRUE;
}

}  // namespace

bool SerieBoites::montrer() {
  if (montrees_ >= MAXIMUM) return false;
  ++montrees_;
  return true;
}

void brancher_boites_script(WebKitWebView* vue, TextesBoitesScript textes) {
  auto* donnees = new Branchement{std::make_shared<TextesBoitesScript>(std::move(textes))};
  auto serie = donnees->serie;
  g_signal_connect_data(vue, "script-dialog", G_CALLBACK(ouvrir), donnees,
                        +[](gpointer d, GClosure*) { delete static_cast<Branchement*>(d); }, GConnectFlags{});
  g_signal_connect_data(vue, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer d) {
                          if (e == WEBKIT_LOAD_COMMITTED) (*static_cast<std::shared_ptr<SerieBoites>*>(d))->nouvelle_page();
                        }),
                        new std::shared_ptr<SerieBoites>(std::move(serie)),
                        +[](gpointer d, GClosure*) { delete static_cast<std::shared_ptr<SerieBoites>*>(d); },
                        GConnectFlags{});
}

}  // namespace vm::cadre
