/*
 * Turns a termination signal or another request to end into one orderly stop of the GTK loop. The
 * first request asks each window showing an application page for its copy and counts the answers
 * in a shared state. The last answer, the time limit or a repeated signal then runs the queued
 * callbacks and quits the loop. Later requests join that same state instead of asking the pages
 * again.
 */
#include "cadre/fin_programme.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <memory>
#include <vector>

#include "cadre/application.hpp"

namespace vm::cadre {

namespace {

gboolean signal_de_fin(gpointer app) {
  static_cast<Application*>(app)->terminer_apres_copies(DemandeDeFin::signal);
  // Keeps the source installed, so that a second signal can still cut the wait short.
  return G_SOURCE_CONTINUE;
}

}  // namespace

void ecouter_signaux_de_fin(Application& app) {
  for (int s : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(s, signal_de_fin, &app);
}

// The copies still awaited; shared with the pages' answers and the time limit.
struct Application::FinProgramme {
  int reste = 0;
  int signaux = 0;
  bool finie = false;
  guint minuterie = 0;
  // Run once the copies are written (or given up), before the loop ends.
  std::vector<std::function<void()>> ensuite;

  void finir() {
    if (finie) return;
    // Set before the callbacks run: a late answer then changes nothing, and a callback that asks
    // for the end again is run directly instead of growing the vector being walked.
    finie = true;
    if (minuterie) g_source_remove(minuterie);
    minuterie = 0;
    for (auto& f : ensuite) f();
    ensuite.clear();
    gtk_main_quit();
  }
};

void Application::terminer_apres_copies(DemandeDeFin demande, std::function<void()> ensuite) {
  if (!en_cours_) {
    if (ensuite) ensuite();
    return;
  }
  if (fin_) {
    if (fin_->finie) {
      if (ensuite) ensuite();
      return;
    }
    if (ensuite) fin_->ensuite.push_back(std::move(ensuite));
    // Asked again by a signal while the copies are written: the teacher (or the system)
    // insists.
    if (demande == DemandeDeFin::signal && ++fin_->signaux > 1) fin_->finir();
    return;
  }
  fin_ = std::make_shared<FinProgramme>();
  // Starting at 1, the next signal makes 2 and ends the wait; after a session request the count
  // starts at 0, so it takes two signals.
  if (demande == DemandeDeFin::signal) fin_->signaux = 1;
  if (ensuite) fin_->ensuite.push_back(std::move(ensuite));
  for (const auto& [etiquette, f] : fenetres_) {
    if (!f->vue() || !f->page_de_l_application()) continue;
    ++fin_->reste;
    // Each pending call owns a share of the state, which its callback releases.
    auto garde = std::make_unique<std::shared_ptr<FinProgramme>>(fin_);
    webkit_web_view_call_async_javascript_function(
        f->vue(), SCRIPT_COPIE_DE_FIN, -1, nullptr, nullptr, nullptr, nullptr,
        +[](GObject* vue, GAsyncResult* resultat, gpointer d) {
          std::unique_ptr<std::shared_ptr<FinProgramme>> fin(static_cast<std::shared_ptr<FinProgramme>*>(d));
          GError* erreur = nullptr;
          auto valeur = Ref<JSCValue>::prendre(
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vue), resultat, &erreur));
          if (erreur) g_error_free(erreur);
          // An error counts as an answer too, so a failed page does not hold the others until the
          // limit.
          if (--(*fin)->reste == 0) (*fin)->finir();
        },
        garde.release());
  }
  if (fin_->reste == 0) {
    fin_->finir();
    return;
  }
  fin_->minuterie = g_timeout_add(static_cast<guint>(DELAI_COPIES_DE_FIN.count()), +[](gpointer d) -> gboolean {
    auto* fin = static_cast<FinProgramme*>(d);
    // Cleared first, since returning G_SOURCE_REMOVE already removes this source and finir must
    // not do so as well.
    fin->minuterie = 0;
    fin->finir();
    return G_SOURCE_REMOVE;
  }, fin_.get());
}

}  // namespace vm::cadre
