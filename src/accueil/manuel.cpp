#include "accueil/manuel.hpp"

#include <gtk/gtk.h>

#include <array>
#include <utility>

#include "cadre/fil_principal.hpp"

namespace vm::accueil {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> ABSENT{{
    {"fr", "Le manuel de l'utilisateur n'est pas inclus dans cette version de Velmora."},
    {"en", "The user manual is not included in this version of Velmora."},
    {"es", "El manual del usuario no está incluido en esta versión de Velmora."},
    {"de", "Das Benutzerhandbuch ist in dieser Version von Velmora nicht enthalten."},
    {"it", "Il manuale dell'utente non è incluso in questa versione di Velmora."},
    {"pt", "O manual do utilizador não está incluído nesta versão do Velmora."},
    {"nl", "De gebruikershandleiding is niet opgenomen in deze versie van Velmora."},
}};

}  // namespace

std::string page_du_manuel(std::string_view langue) {
  if (langue == "fr") return "manuel/manuel-utilisateur.html";
  for (const auto& [code, texte] : ABSENT)
    if (code == langue) return "manuel/manuel-utilisateur-" + std::string(code) + ".html";
  return "manuel/manuel-utilisateur-en.html";
}

std::string_view texte_manuel_absent(std::string_view langue) {
  for (const auto& [code, texte] : ABSENT)
    if (code == langue) return texte;
  return ABSENT[1].second;
}

void signaler_manuel_absent(const std::string& titre, const std::string& texte) {
  cadre::poster([titre, texte] {
    GtkWidget* boite = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                                              GTK_BUTTONS_OK, "%s", texte.c_str());
    gtk_window_set_title(GTK_WINDOW(boite), titre.c_str());
    gtk_window_set_position(GTK_WINDOW(boite), GTK_WIN_POS_CENTER);
    g_signal_connect(boite, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(boite);
  });
}

}  // namespace vm::accueil
