#include "cadre/veille.hpp"

#include <gtk/gtk.h>

#include "cadre/dialogues_natifs.hpp"

namespace vm::cadre {

bool EtatVeille::envoyer(Horloge::time_point t) {
  if (!active_ || attente_) return false;
  attente_ = true;
  signale_ = false;
  if (pauses_ == 0) depuis_ = t;
  prochain_ = depuis_ + limite_;
  return true;
}

void EtatVeille::reponse_recue() {
  attente_ = false;
  signale_ = false;
}

bool EtatVeille::silencieuse(Horloge::time_point t) const {
  if (occupations_ > 0 && t - occupee_depuis_ < OCCUPATION_MAX) return false;
  return active_ && attente_ && pauses_ == 0 && t - depuis_ >= limite_;
}

void EtatVeille::occuper(bool oui, Horloge::time_point t) {
  if (oui) {
    if (occupations_++ == 0) occupee_depuis_ = t;
    return;
  }
  if (occupations_ == 0) return;
  // The question sent during the work is counted from its end.
  if (--occupations_ == 0) {
    depuis_ = t;
    prochain_ = t + limite_;
  }
}

void EtatVeille::tour(Horloge::time_point t) {
  const auto precedent = dernier_tour_;
  dernier_tour_ = t;
  if (!precedent || t - *precedent <= 2 * PERIODE) return;
  const auto retard = t - *precedent - PERIODE;
  depuis_ += retard;
  prochain_ += retard;
}

bool EtatVeille::a_signaler(Horloge::time_point t) {
  if (signale_ || t < prochain_ || !silencieuse(t)) return false;
  signale_ = true;
  return true;
}

void EtatVeille::suspendre(bool oui, Horloge::time_point t) {
  pauses_ = oui ? pauses_ + 1 : (pauses_ > 0 ? pauses_ - 1 : 0);
  // The question sent before the box is answered only once the box closes.
  if (pauses_ == 0) {
    depuis_ = t;
    prochain_ = t + limite_;
  }
}

void EtatVeille::patienter(Horloge::time_point t, std::chrono::milliseconds delai) {
  signale_ = false;
  prochain_ = t + delai;
}

// Shared with the script's completion, which may come after the window has gone.
struct Veille::Partage {
  WebKitWebView* vue;
  EtatVeille etat{Veille::LIMITE};
  std::function<void()> sans_reponse;
  bool vivante = true;
};

Veille::Veille(WebKitWebView* vue, std::function<void()> sans_reponse)
    : p_(std::make_shared<Partage>(Partage{vue, EtatVeille{LIMITE}, std::move(sans_reponse)})) {
  // Twice a second: a page that stops answering is offered its reload about LIMITE after.
  minuterie_ = g_timeout_add(static_cast<guint>(EtatVeille::PERIODE.count()), +[](gpointer soi) -> gboolean {
    static_cast<Veille*>(soi)->tic();
    return G_SOURCE_CONTINUE;
  }, this);
}

Veille::~Veille() {
  p_->vivante = false;
  if (minuterie_) g_source_remove(minuterie_);
}

void Veille::activer(bool oui) {
  p_->etat.activer(oui);
  // Its pauses are cleared with it: a dialog still open is counted again at the next turn.
  if (!oui) dialogue_ = false;
}
void Veille::patienter(std::chrono::milliseconds delai) { p_->etat.patienter(EtatVeille::Horloge::now(), delai); }
void Veille::occuper(bool oui) { p_->etat.occuper(oui, EtatVeille::Horloge::now()); }
bool Veille::repond() const { return !p_->etat.silencieuse(EtatVeille::Horloge::now()); }

void Veille::tic() {
  const auto maintenant = EtatVeille::Horloge::now();
  p_->etat.tour(maintenant);
  // The window waits on one of the program's own dialogs: its page is not stuck meanwhile.
  GtkWidget* haut = gtk_widget_get_toplevel(GTK_WIDGET(p_->vue));
  const bool dialogue = GTK_IS_WINDOW(haut) && dialogue_natif_sur(GTK_WINDOW(haut));
  if (dialogue != dialogue_) {
    dialogue_ = dialogue;
    p_->etat.suspendre(dialogue, maintenant);
  }
  if (p_->etat.a_signaler(maintenant)) {
    if (p_->sans_reponse) p_->sans_reponse();
    return;
  }
  if (!p_->etat.envoyer(maintenant)) return;
  auto* garde = new std::shared_ptr<Partage>(p_);
  // A round trip to the page's main thread that runs no script: the inspector and the page's
  // own scripts never see it.
  webkit_web_view_can_execute_editing_command(
      p_->vue, WEBKIT_EDITING_COMMAND_COPY, nullptr,
      +[](GObject* vue, GAsyncResult* resultat, gpointer d) {
        std::unique_ptr<std::shared_ptr<Partage>> p(static_cast<std::shared_ptr<Partage>*>(d));
        GError* erreur = nullptr;
        webkit_web_view_can_execute_editing_command_finish(WEBKIT_WEB_VIEW(vue), resultat, &erreur);
        // An error (page gone, process ended) is an answer too: nothing is stuck there.
        if (erreur) g_error_free(erreur);
        if ((*p)->vivante) (*p)->etat.reponse_recue();
      },
      garde);
}

}  // namespace vm::cadre
