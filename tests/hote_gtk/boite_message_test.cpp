// Real GTK message boxes on a display (run under xvfb-run), clicked with xdotool: the
// command logic waits on a worker while the event loop runs here, as in the program.
#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <utility>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "cadre/fil_principal.hpp"
#include "fichiers/choix_media.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/permis.hpp"
#include "fichiers/questions.hpp"
#include "hote/etat.hpp"
#include "reglages/langue.hpp"
#include "reglages/langue_processus.hpp"

using namespace vm::fichiers;

namespace {

// Puts the program's message boxes and file dialog on a real display, inspects them and answers
// them from the outside. avec_boite runs the blocking question on a worker thread while the main
// thread turns the GTK loop, finds the open dialog, and hands a BoiteVue snapshot of it to the
// test's callback. The callback checks the snapshot and answers, and the worker's return value
// comes back through a future. GTK calls stay on the main thread, which main initialises and marks
// before any test starts.
struct Bouton {
  std::string libelle;
  int x = 0, y = 0;  // screen coordinates of its centre
};

// A snapshot taken once the layout has settled: the coordinates hold only while the window stays
// where it is. The message is filled for message dialogs and stays empty for a file chooser.
struct BoiteVue {
  std::string titre;
  std::string message;
  std::vector<Bouton> boutons;  // left to right
  // Borrowed, with no reference taken: use it as a widget only while the box is open, that is
  // inside the callback.
  GtkWidget* fenetre = nullptr;
};

// Answers nullptr when no dialog is on screen, and the last match in GTK's list if there are
// several. The mapped test leaves out dialogs that exist but are not shown yet.
GtkWidget* boite_ouverte() {
  GtkWidget* trouvee = nullptr;
  GList* fenetres = gtk_window_list_toplevels();
  for (GList* l = fenetres; l; l = l->next)
    if ((GTK_IS_MESSAGE_DIALOG(l->data) || GTK_IS_FILE_CHOOSER_DIALOG(l->data)) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
      trouvee = GTK_WIDGET(l->data);
  // Frees the list cells only; the windows in it belong to GTK.
  g_list_free(fenetres);
  return trouvee;
}

// Walks the widget tree depth first and adds each mapped button with the screen position of its
// centre, which is the centre in window coordinates plus the window's origin. An 80x30 button at
// (200, 100) in a window whose origin is (300, 250) has its centre at (240, 115), so it is
// recorded at (540, 365).
void chercher_boutons(GtkWidget* w, GtkWidget* fenetre, std::vector<Bouton>& r) {
  if (GTK_IS_BUTTON(w) && gtk_widget_get_mapped(w)) {
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    int fx = 0, fy = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(w, fenetre, a.width / 2, a.height / 2, &fx, &fy);
    gdk_window_get_origin(gtk_widget_get_window(fenetre), &ox, &oy);
    const char* libelle = gtk_button_get_label(GTK_BUTTON(w));
    std::string texte = libelle ? libelle : "";
    // An underscore marks the keyboard mnemonic and is not drawn as such: "_Oui" has to compare
    // equal to "Oui".
    if (gtk_button_get_use_underline(GTK_BUTTON(w))) texte.erase(std::remove(texte.begin(), texte.end(), '_'), texte.end());
    r.push_back({texte, ox + fx, oy + fy});
    return;
  }
  if (GTK_IS_CONTAINER(w)) {
    GList* enfants = gtk_container_get_children(GTK_CONTAINER(w));
    for (GList* l = enfants; l; l = l->next) chercher_boutons(GTK_WIDGET(l->data), fenetre, r);
    g_list_free(enfants);
  }
}

BoiteVue decrire(GtkWidget* fenetre) {
  BoiteVue v;
  v.fenetre = fenetre;
  v.titre = gtk_window_get_title(GTK_WINDOW(fenetre)) ? gtk_window_get_title(GTK_WINDOW(fenetre)) : "";
  if (GTK_IS_MESSAGE_DIALOG(fenetre)) {
    // g_object_get hands over a newly allocated copy, so it is copied into the string and then
    // freed here.
    gchar* texte = nullptr;
    g_object_get(fenetre, "text", &texte, nullptr);
    v.message = texte ? texte : "";
    g_free(texte);
  }
  chercher_boutons(fenetre, fenetre, v.boutons);
  // The order of children in a container need not be the order on screen; the tests compare labels
  // from left to right.
  std::sort(v.boutons.begin(), v.boutons.end(), [](const Bouton& a, const Bouton& b) { return a.x < b.x; });
  return v;
}

// True only if the program could be started and also exited with status zero. The call blocks this
// thread, so GTK handles the events it causes only once the loop turns again.
bool xdotool(const std::vector<std::string>& args, std::string* sortie = nullptr) {
  // The array borrows the strings of args, which outlive the call, and must end with a null
  // pointer.
  std::vector<gchar*> argv{const_cast<gchar*>("xdotool")};
  for (const auto& a : args) argv.push_back(const_cast<gchar*>(a.c_str()));
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint statut = 0;
  GError* erreur = nullptr;
  bool ok = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr, &statut,
                         &erreur) &&
            g_spawn_check_wait_status(statut, nullptr);
  if (erreur) g_error_free(erreur);
  if (sortie) *sortie = out ? out : "";
  g_free(out);
  return ok;
}

// Runs `question` on a worker while the loop runs here; once the box is on screen, `agir`
// inspects it and answers with xdotool. Answers the worker's result.
template <typename T>
T avec_boite(std::function<T()> question, std::function<void(const BoiteVue&)> agir) {
  // The async policy forces a real thread. A deferred task would never report ready to wait_for,
  // and the question would not start.
  auto futur = std::async(std::launch::async, std::move(question));
  auto debut = std::chrono::steady_clock::now();
  bool agi = false;
  // Counts the rounds in which a dialog was seen; the callback runs on the eleventh, about 100 ms
  // after the first with the sleep below.
  int stable = 0;
  while (futur.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    // The limit counts from the start of the question, so it covers a box that never appears as
    // well as one that never closes.
    if (std::chrono::steady_clock::now() - debut > std::chrono::seconds(30)) {
      ADD_FAILURE() << "the box never answered";
      if (GtkWidget* b = boite_ouverte()) gtk_widget_destroy(b);
      break;
    }
    GtkWidget* boite = boite_ouverte();
    // Wait a few rounds after mapping so that the layout has settled.
    if (!agi && boite && ++stable > 10) {
      // The box may stay up for further rounds while it closes; this flag keeps it from being
      // answered twice.
      agi = true;
      agir(decrire(boite));
    }
    g_usleep(10000);
  }
  // Also rethrows here an exception that the question threw on the worker.
  return futur.get();
}

std::vector<std::string> libelles(const BoiteVue& v) {
  std::vector<std::string> r;
  for (const auto& b : v.boutons) r.push_back(b.libelle);
  return r;
}

// Looks for an exact label, and a missing one is a test failure. The function returns void because
// ASSERT_TRUE needs that, and a failed assertion leaves only this function, not the test.
void cliquer(const BoiteVue& v, const std::string& libelle) {
  for (const auto& b : v.boutons)
    if (b.libelle == libelle) {
      // With --sync, xdotool waits for the pointer to arrive before it clicks.
      ASSERT_TRUE(xdotool({"mousemove", "--sync", std::to_string(b.x), std::to_string(b.y), "click", "1"}));
      return;
    }
  ADD_FAILURE() << "no button " << libelle;
}

// Needs a realized window on the X11 backend, which holds for a box found on screen.
std::string xid(const BoiteVue& v) { return std::to_string(gdk_x11_window_get_xid(gtk_widget_get_window(v.fenetre))); }

}  // namespace

TEST(BoiteGtk, ConfirmerDeuxBoutonsNonOuiEtClicSurOui) {
  bool r = avec_boite<bool>([] { return confirmer("Enregistrer les modifications ?", ConfOpts{}); },
                            [](const BoiteVue& v) {
                              EXPECT_EQ(v.titre, "Velmora");
                              EXPECT_EQ(v.message, "Enregistrer les modifications ?");
                              // With empty options the refusal stands on the left; compare the
                              // third option set to true further down, which puts "Oui" first.
                              EXPECT_EQ(libelles(v), (std::vector<std::string>{"Non", "Oui"}));
                              // The window is really on the X display under its title.
                              std::string ids;
                              // The name is a regular expression: the anchors keep out windows
                              // whose title merely contains the word.
                              EXPECT_TRUE(xdotool({"search", "--name", "^Velmora$"}, &ids));
                              EXPECT_FALSE(ids.empty());
                              cliquer(v, "Oui");
                            });
  EXPECT_TRUE(r);
}

// The answer follows the label clicked, whatever options arrange the buttons: "Non" gives false
// here too.
TEST(BoiteGtk, ConfirmerClicSurNonQuiOccupeLeRoleOui) {
  bool r = avec_boite<bool>([] { return confirmer("Effacer ?", ConfOpts{"VMix", true, false}); },
                            [](const BoiteVue& v) {
                              EXPECT_EQ(v.titre, "VMix");
                              cliquer(v, "Non");
                            });
  EXPECT_FALSE(r);
}

// Escape counts as a refusal even though "Oui" comes first. The second run shows that a click on
// "Oui" still gives true in this arrangement.
TEST(BoiteGtk, DefautOuiDeuxBoutonsEtFermetureAuClavier) {
  bool r = avec_boite<bool>([] { return confirmer("Continuer ?", ConfOpts{std::nullopt, std::nullopt, true}); },
                            [](const BoiteVue& v) {
                              EXPECT_EQ(libelles(v), (std::vector<std::string>{"Oui", "Non"}));
                              std::string id = xid(v);
                              EXPECT_TRUE(xdotool({"windowfocus", "--sync", id}));
                              EXPECT_TRUE(xdotool({"key", "--window", id, "Escape"}));
                            });
  EXPECT_FALSE(r);
  r = avec_boite<bool>([] { return confirmer("Continuer ?", ConfOpts{std::nullopt, std::nullopt, true}); },
                       [](const BoiteVue& v) { cliquer(v, "Oui"); });
  EXPECT_TRUE(r);
}

// The watch's offer: Return presses its second button, the one given as default; and a box
// whose question has gone (the page answers again) closes by itself, as cancelled.
TEST(BoiteGtk, BoutonParDefautEtFermetureQuandPlusUtile) {
  // defaut counts from zero, so 1 designates "Attendre".
  DemandeMessage demande{.titre = "Velmora",
                         .message = "L'éditeur ne répond plus.",
                         .genre = GenreMessage::avertissement,
                         .boutons = Boutons::ok_annuler_perso,
                         .libelles = {"Recharger", "Attendre"},
                         .defaut = 1};
  auto r = avec_boite<ResultatDialogue>([&] { return show_result(demande); },
                                        [](const BoiteVue& v) {
                                          EXPECT_EQ(libelles(v), (std::vector<std::string>{"Recharger", "Attendre"}));
                                          std::string id = xid(v);
                                          EXPECT_TRUE(xdotool({"windowfocus", "--sync", id}));
                                          EXPECT_TRUE(xdotool({"key", "--window", id, "Return"}));
                                        });
  // With custom labels the result carries the label of the button pressed.
  EXPECT_EQ(r, ResultatDialogue::de_libelle("Attendre"));

  // Atomic because the flag is cleared on this thread while the question runs on a worker. The
  // references captured below stay valid, since avec_boite returns only after the worker has
  // ended.
  std::atomic<bool> utile{true};
  demande.toujours_utile = [&] { return utile.load(); };
  // The callback presses nothing: the worker can return in time only if the box notices the flag
  // and closes itself.
  r = avec_boite<ResultatDialogue>([&] { return show_result(demande); },
                                   [&](const BoiteVue&) { utile = false; });
  EXPECT_EQ(r.role, ResultatDialogue::Role::annuler);
  EXPECT_EQ(boite_ouverte(), nullptr);
}

TEST(BoiteGtk, InfoUnSeulBoutonOk) {
  // info answers nothing, so the worker returns true to show that the call came back.
  bool fini = avec_boite<bool>(
      [] {
        info("La page est créée.");
        return true;
      },
      [](const BoiteVue& v) {
        EXPECT_EQ(v.titre, "Velmora");
        EXPECT_EQ(v.message, "La page est créée.");
        // Guards the access to boutons[0] below.
        ASSERT_EQ(v.boutons.size(), 1u);
        cliquer(v, v.boutons[0].libelle);
      });
  EXPECT_TRUE(fini);
}

// A window in another language than the one before asks: the box's
// button is GTK's own label in that language, not French "Valider".
TEST(BoiteGtk, LaLangueChoisieEnCoursDeRouteVautPourLaBoiteSuivante) {
  const char* variables[] = {"LANGUAGE", "LC_MESSAGES"};
  std::vector<std::pair<std::string, std::optional<std::string>>> avant;
  // An unset variable is kept as nullopt, apart from an empty one, so that the end of the test can
  // restore either state.
  for (const char* n : variables) {
    const char* v = std::getenv(n);
    avant.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
  }
  vm::reglages::appliquer_langue_processus("fr");
  std::setlocale(LC_ALL, "");
  // The box speaks the language of the window that asks (here the asking thread's), whatever
  // the process spoke before.
  const auto bouton = [](const std::string& code) {
    std::string libelle;
    avec_boite<bool>(
        [code] {
          // Lives on the worker for the whole of info(), because the language is that of the
          // asking thread.
          vm::reglages::LangueDeFenetre langue(code);
          info("Fichier illisible.");
          return true;
        },
        [&](const BoiteVue& v) {
          ASSERT_EQ(v.boutons.size(), 1u);
          libelle = v.boutons[0].libelle;
          const std::string id = xid(v);
          EXPECT_TRUE(xdotool({"windowfocus", "--sync", id}));
          EXPECT_TRUE(xdotool({"key", "--window", id, "Return"}));
        });
    return libelle;
  };
  EXPECT_EQ(bouton("fr"), "Valider");
  const std::pair<const char*, const char*> cas[] = {{"de", "OK"}, {"en", "OK"},      {"es", "Aceptar"},
                                                     {"it", "OK"}, {"nl", "Ok"}, {"pt", "Aceitar"}};
  for (const auto& [code, attendu] : cas) {
    EXPECT_EQ(bouton(code), attendu) << code;
    // Going back to French after each language shows that the one just used does not stick.
    EXPECT_EQ(bouton("fr"), "Valider") << code << " puis fr";
  }
  for (const auto& [n, v] : avant) {
    if (v) setenv(n.c_str(), v->c_str(), 1);
    else unsetenv(n.c_str());
  }
  std::setlocale(LC_ALL, "");
}

// The open-file dialog of a media picker: the chosen file is answered and granted; Escape cancels.
TEST(DialogueFichierGtk, ChoisirSonPuisAnnuler) {
  namespace fs = std::filesystem;
  fs::path dossier = fs::temp_directory_path() / ("vm-gtk-" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  // The accents and the space are there for the renaming: the answer's name becomes "Ete_1.mp3"
  // while its source keeps the real path.
  fs::path son = dossier / "Été 1.mp3";
  std::ofstream(son) << "ID3";
  vm::hote::Etat etat;
  GtkWidget* vu = nullptr;
  auto r = avec_boite<nlohmann::json>([&] { return choisir_son(etat); },
                                      [&](const BoiteVue& v) {
                                        vu = v.fenetre;
                                        // Named after the program, not after its command "velmora".
                                        EXPECT_EQ(v.titre, "Velmora");
                                        GtkFileFilter* filtre = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(v.fenetre));
                                        ASSERT_NE(filtre, nullptr);
                                        EXPECT_STREQ(gtk_file_filter_get_name(filtre), "Sons (mp3, ogg, wav)");
                                        // The dialog itself is driven through its own API here: only the
                                        // answer's path through the service is under test.
                                        GtkFileChooser* choix = GTK_FILE_CHOOSER(v.fenetre);
                                        gtk_file_chooser_set_filename(choix, son.c_str());
                                        // The folder loads asynchronously; the dialog accepts once the file is selected.
                                        for (int i = 0; i < 500; ++i) {
                                          gchar* f = gtk_file_chooser_get_filename(choix);
                                          bool pret = f != nullptr;
                                          g_free(f);
                                          if (pret) break;
                                          while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
                                          g_usleep(10000);
                                        }
                                        gtk_dialog_response(GTK_DIALOG(v.fenetre), GTK_RESPONSE_ACCEPT);
                                      });
  // Shows that the callback ran; the pointer is only compared, since the dialog may be gone by
  // now.
  ASSERT_NE(vu, nullptr);
  EXPECT_EQ(r, (nlohmann::json{{"nom", "Ete_1.mp3"}, {"source", son.string()}}));
  EXPECT_TRUE(est_permis(etat, son));

  r = avec_boite<nlohmann::json>([&] { return choisir_son(etat); },
                                 [&](const BoiteVue& v) {
                                   EXPECT_TRUE(xdotool({"windowfocus", "--sync", xid(v)}));
                                   EXPECT_TRUE(xdotool({"key", "Escape"}));
                                 });
  EXPECT_TRUE(r.is_null());
  // Still the single grant from the first choice: cancelling adds none.
  EXPECT_EQ(etat.fichiers_permis.avec([](auto& e) { return e.size(); }), 1u);
  fs::remove_all(dossier);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  // Must come before the tests, whose questions arrive from worker threads.
  vm::cadre::marquer_fil_principal();
  return RUN_ALL_TESTS();
}
