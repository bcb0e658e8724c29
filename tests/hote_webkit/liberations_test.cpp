// The real window layer under Xvfb: a page sends commands that run on the blocking pool, as the
// program's do, and asks for files that the scheme looks up on a worker; no JSC or WebKit
// object may be released anywhere but on the event loop.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "../hote/dossier_temporaire.hpp"
#include "cadre/application.hpp"
#include "cadre/contexte.hpp"
#include "cadre/runtime.hpp"
#include "sonde_liberations.hpp"

namespace {

constexpr int COMMANDES = 300;

// Counts the tasks whose every copy of the answer has gone.
struct Temoin {
  std::atomic<int>* partis;  // null for the home page's own commands
  ~Temoin() {
    if (partis) ++*partis;
  }
};

struct Tache {
  Temoin temoin;  // destroyed last, once the request is gone
  vm::cadre::RequeteCommande requete;
};

TEST(LiberationsFilPrincipal, CommandesDuPoolBloquantRelachentToutSurLaBoucle) {
  vm::essais::DossierTemporaire dossier;
  for (const char* v : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    g_setenv(v, dossier.chemin().c_str(), TRUE);

  vm::cadre::Application app(vm::cadre::construire_contexte());
  std::atomic<int> partis{0};
  std::atomic<bool> fini{false};
  app.gerer_commandes([&](vm::cadre::RequeteCommande& r) {
    if (r.nom == "fini") fini = true;
    auto tache = std::make_shared<Tache>(Tache{{r.nom == "sonde" ? &partis : nullptr}, r});
    vm::cadre::Runtime::global().bloquant([tache]() mutable {
      tache->requete.repondre(true, "null");
      // The event loop answers the page before this worker lets its copy go.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      tache.reset();
    });
    return true;
  });
  app.mise_en_place([](vm::cadre::Application& a) {
    vm::essai::sonde_marquer_fil_principal();
    auto* vue = a.fenetre(std::string(a.contexte().config.fenetre.etiquette))->vue();
    g_signal_connect(vue, "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent e, gpointer) {
      if (e != WEBKIT_LOAD_FINISHED) return;
      std::string script = "(async () => { const c = window.__vmCadre; const t = [];"
                           " for (let i = 0; i < " + std::to_string(COMMANDES) + "; i++) t.push(c.invoquer('sonde', { i }));"
                           // Files the scheme looks up on its computing pool (none is small enough to answer at once).
                           " for (let i = 0; i < 100; i++) t.push(fetch('/absent-' + i + '.js'));"
                           " await Promise.allSettled(t); await c.invoquer('fini'); })();";
      webkit_web_view_evaluate_javascript(v, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    }), nullptr);
  });
  struct Attente {
    std::atomic<int>* partis;
    std::atomic<bool>* fini;
    std::chrono::steady_clock::time_point limite;
    bool expire = false;
  } attente{&partis, &fini, std::chrono::steady_clock::now() + std::chrono::minutes(3)};
  g_timeout_add(20, +[](gpointer p) -> gboolean {
    auto* a = static_cast<Attente*>(p);
    a->expire = std::chrono::steady_clock::now() > a->limite;
    if ((*a->fini && a->partis->load() >= COMMANDES) || a->expire) {
      gtk_main_quit();
      return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
  }, &attente);
  app.executer();

  ASSERT_FALSE(attente.expire) << partis.load() << " of " << COMMANDES << " commands ended";
  // What a worker drops is released on the loop: let it run what they posted.
  while (g_main_context_iteration(nullptr, FALSE)) {}
  EXPECT_EQ(vm::essai::sonde_reponses_hors_fil(), 0u);
  EXPECT_EQ(vm::essai::sonde_liberations_hors_fil(), 0u) << vm::essai::sonde_types_hors_fil();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
