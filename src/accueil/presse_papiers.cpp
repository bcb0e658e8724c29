/*
 * Turns GTK's callback-style clipboard request into a blocking call: the request is posted to the
 * event loop, and the caller sleeps on a future that the loop's callback fulfils.
 */
#include "accueil/presse_papiers.hpp"

#include <gtk/gtk.h>

#include <future>
#include <memory>

#include "cadre/fil_principal.hpp"
#include "hote/dispatcher.hpp"

namespace vm::accueil {

namespace {

using Promesse = std::promise<std::optional<std::string>>;

void texte_recu(GtkClipboard*, const gchar* texte, gpointer donnees) {
  // Takes back the box released to GTK, so it is freed on return.
  std::unique_ptr<std::shared_ptr<Promesse>> promesse(static_cast<std::shared_ptr<Promesse>*>(donnees));
  (*promesse)->set_value(texte ? std::optional<std::string>(texte) : std::nullopt);
}

}  // namespace

std::string lire_presse_papiers(std::chrono::milliseconds delai) {
  // Shared, because the caller may time out and leave: a late answer still finds a live promise.
  auto promesse = std::make_shared<Promesse>();
  auto futur = promesse->get_future();
  // The request is answered later by the loop itself: no nested loop, no waiting on it.
  cadre::poster([promesse] {
    GtkClipboard* presse = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (!presse) {
      // Answered at once, or the caller would wait out the whole delay.
      promesse->set_value(std::nullopt);
      return;
    }
    auto boite = std::make_unique<std::shared_ptr<Promesse>>(promesse);
    gtk_clipboard_request_text(presse, texte_recu, boite.release());
  });
  if (futur.wait_for(delai) != std::future_status::ready)
    throw hote::ErreurCommande("le presse-papiers ne répond pas");
  auto texte = futur.get();
  if (!texte) throw hote::ErreurCommande("le presse-papiers ne contient pas de texte");
  return *texte;
}

}  // namespace vm::accueil
