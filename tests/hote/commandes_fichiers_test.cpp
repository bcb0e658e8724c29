/*
 * Sends the message and media-choice commands through a real dispatcher and checks both ends: the
 * JSON or rejection text the page receives, and the requests the scripted dialog service recorded.
 * A test queues the user's answers first, then calls the command, then reads the recorded boxes.
 * What a command leaves behind, such as granted files and the window's language, is read from the
 * shared state object. One test goes without the dispatcher and calls the confirmation function
 * from two threads, with a dialog service of its own.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <optional>
#include <future>
#include <thread>

#include "banc_commandes.hpp"
#include "dossier_temporaire.hpp"
#include "fichiers/commandes_fichiers.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/permis.hpp"
#include "fichiers/questions.hpp"
#include "hote/dispatcher.hpp"

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::DialoguesScriptes;
using vm::essais::Reponse;
using vm::essais::DossierTemporaire;
using vm::hote::Dispatcher;
using vm::hote::Etat;
using vm::hote::json;
using vm::hote::Requete;
using Role = ResultatDialogue::Role;

namespace {

// The commands of this module behind a real dispatcher.
class Banc : public vm::essais::BancCommandes {
 protected:
  // The application pointer keeps its null default, so the commands tested here have to work
  // without one. The aliases of this class further down only give groups of tests their own suite
  // name over the same fixture.
  Banc() : BancCommandes(enregistrer_commandes_fichiers) {}
};

ResultatDialogue libelle(const char* t) { return ResultatDialogue::de_libelle(t); }

}  // namespace

using Confirmer = Banc;

// Just one ending gives true, the click that carries the yes label. A role, a cancel or a closed
// box gives false, so an unclear ending is never taken for consent.
TEST_F(Confirmer, DeuxBoutonsNonOuiSeulLeLibelleOuiRepondVrai) {
  struct Cas {
    std::optional<ResultatDialogue> clic;
    const char* attendu;
  } cas[] = {
      {libelle("Oui"), "true"},
      {libelle("Non"), "false"},
      {ResultatDialogue{Role::oui, ""}, "false"},  // "Non" sits in the yes role: a role never decides
      {ResultatDialogue{Role::annuler, ""}, "false"},
      {std::nullopt, "false"},  // the box ended without an answer
  };
  for (const auto& c : cas) {
    dialogues->reponses_message.push_back(c.clic);
    // A null `opts` stands for the defaults, which the checks after the loop read from the first
    // recorded box.
    Reponse r = appeler("confirmer", {{"texte", "Enregistrer ?"}, {"opts", nullptr}});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.texte, c.attendu) << (c.clic ? c.clic->libelle : "(fermé)");
  }
  // ASSERT rather than EXPECT, because the next line takes element 0 and must not run on an empty
  // list.
  ASSERT_EQ(dialogues->messages.size(), std::size(cas));
  const DemandeMessage& m = dialogues->messages[0];
  EXPECT_EQ(m.titre, "Velmora");
  EXPECT_EQ(m.message, "Enregistrer ?");
  EXPECT_EQ(m.genre, GenreMessage::information);
  // No third button: "Annuler" would only answer no a second time.
  EXPECT_EQ(m.boutons, Boutons::oui_non_perso);
  // Labels go in button order and the first one fills the yes role, here with "Non". That is why
  // the answer has to be read from the label.
  EXPECT_EQ(m.libelles, (std::vector<std::string>{"Non", "Oui"}));
}

// The interface set to German while a window built in French stays open: its boxes keep the
// window's language, and a page that says none (or an unknown one) gets the settings' one.
TEST_F(Confirmer, LesBoutonsDansLaLangueDeLaFenetreQuiDemande) {
  // The settings are redirected to a temporary configuration folder, so the test neither reads nor
  // changes those of the person running it.
  DossierTemporaire config;
  const char* ancien = ::getenv("XDG_CONFIG_HOME");
  // The value is copied because a later setenv may invalidate the pointer getenv returned. The
  // optional also keeps an unset variable apart from one set to the empty string.
  const std::optional<std::string> avant = ancien ? std::optional<std::string>(ancien) : std::nullopt;
  ::setenv("XDG_CONFIG_HOME", config.chemin().c_str(), 1);
  // The folder has to exist first, since ofstream creates none. The inner block below closes the
  // stream, so "de" is on disk before the first command runs.
  fs::create_directories(config.chemin() / "Velmora");
  { std::ofstream(config.chemin() / "Velmora" / "langue.txt") << "de"; }
  // All rows ask from the same window, so their order matters: "fr" comes back last because the
  // check after the loop reads the language kept for that window.
  struct Cas {
    const char* langue;
    std::vector<std::string> libelles;
  } cas[] = {{"fr", {"Non", "Oui"}}, {"de", {"Nein", "Ja"}}, {"", {"Nein", "Ja"}}, {"xx", {"Nein", "Ja"}}, {"fr", {"Non", "Oui"}}};
  for (const auto& c : cas) {
    // How the box ends does not matter here; only the labels it showed are compared.
    dialogues->reponses_message.push_back(std::nullopt);
    EXPECT_TRUE(appeler("confirmer", {{"texte", "?"}, {"opts", nullptr}}, "vm-3", c.langue).ok);
    EXPECT_EQ(dialogues->messages.back().libelles, c.libelles) << c.langue;
  }
  // The window's language is kept for what the host asks it later (its close question).
  EXPECT_EQ(etat.langue("vm-3"), "fr");
  // The checks above are EXPECTs, which do not leave the test when they fail, so this restore is
  // still reached. An ASSERT added above it could leave the changed variable to the tests that
  // follow in the same process.
  if (avant) ::setenv("XDG_CONFIG_HOME", avant->c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Confirmer, DefautOuiDeuxBoutons) {
  struct Cas {
    std::optional<ResultatDialogue> clic;
    const char* attendu;
  } cas[] = {{libelle("Oui"), "true"},
             {libelle("Non"), "false"},
             {ResultatDialogue{Role::annuler, ""}, "false"},
             {std::nullopt, "false"}};
  for (const auto& c : cas) {
    dialogues->reponses_message.push_back(c.clic);
    Reponse r = appeler("confirmer", {{"texte", "Continuer ?"}, {"opts", {{"defautOui", true}}}});
    EXPECT_EQ(r.texte, c.attendu);
  }
  // With yes as the default the box takes another form, an ok/cancel pair whose first label is the
  // yes one. The labels are therefore in the reverse order of the plain form, and the answer still
  // follows the label.
  EXPECT_EQ(dialogues->messages[0].boutons, Boutons::ok_annuler_perso);
  EXPECT_EQ(dialogues->messages[0].libelles, (std::vector<std::string>{"Oui", "Non"}));
}

// `opts` may be an object or an array read by position, where missing trailing entries take their
// defaults: ["VLine"] sets only the title, and ["VLine", true, true] also makes yes the default.
// An empty title is kept as it is, while a null or absent one falls back to the application's
// name. Unknown keys such as "autre" are ignored.
TEST_F(Confirmer, FormesDesOptions) {
  struct Cas {
    json opts;
    std::string titre;
    Boutons boutons;
  } cas[] = {
      {json::object(), "Velmora", Boutons::oui_non_perso},
      {{{"titre", ""}}, "", Boutons::oui_non_perso},
      {{{"titre", "VMix"}, {"sansIcone", true}}, "VMix", Boutons::oui_non_perso},
      {{{"titre", "VMix"}, {"sansIcone", false}}, "VMix", Boutons::oui_non_perso},
      {{{"defautOui", false}, {"autre", 3}}, "Velmora", Boutons::oui_non_perso},
      {{{"titre", nullptr}, {"defautOui", nullptr}}, "Velmora", Boutons::oui_non_perso},
      {json::array({"VLine", true, true}), "VLine", Boutons::ok_annuler_perso},
      {json::array({"VLine"}), "VLine", Boutons::oui_non_perso},
      {json::array(), "Velmora", Boutons::oui_non_perso},
  };
  for (const auto& c : cas) {
    // Emptied for each row, so that the size of 1 and element 0 below concern this row alone.
    dialogues->messages.clear();
    EXPECT_TRUE(appeler("confirmer", {{"texte", "?"}, {"opts", c.opts}}).ok) << c.opts;
    ASSERT_EQ(dialogues->messages.size(), 1u) << c.opts;
    EXPECT_EQ(dialogues->messages[0].titre, c.titre) << c.opts;
    EXPECT_EQ(dialogues->messages[0].boutons, c.boutons) << c.opts;
    // The kind stays the same whatever `sansIcone` says: the option is accepted but does not
    // change the request.
    EXPECT_EQ(dialogues->messages[0].genre, GenreMessage::information);
  }
  // Without `opts` at all.
  EXPECT_TRUE(appeler("confirmer", {{"texte", "?"}}).ok);
}

// Both arguments are checked before a box opens, so nobody is asked a question whose answer would
// then be thrown away. The rejection text names the argument, the type found and the type
// expected, and is compared word for word. An array of four entries is refused rather than cut to
// the first three.
TEST_F(Confirmer, ArgumentsRefusesAvantToutDialogue) {
  struct Cas {
    json args;
    std::string rejet;
  } cas[] = {
      {json::object(), "invalid args `texte` for command `confirmer`: command confirmer missing required key texte"},
      {{{"texte", 3}}, "invalid args `texte` for command `confirmer`: invalid type: integer `3`, expected a string"},
      {{{"texte", "?"}, {"opts", {{"titre", 3}}}},
       "invalid args `opts` for command `confirmer`: invalid type: integer `3`, expected a string"},
      {{{"texte", "?"}, {"opts", {{"defautOui", "oui"}}}},
       "invalid args `opts` for command `confirmer`: invalid type: string \"oui\", expected a boolean"},
      {{{"texte", "?"}, {"opts", json::array({"a", true, true, 1})}},
       "invalid args `opts` for command `confirmer`: invalid length 4, expected fewer elements in array"},
      {{{"texte", "?"}, {"opts", "titre"}},
       "invalid args `opts` for command `confirmer`: invalid type: string \"titre\", expected struct ConfOpts"},
  };
  for (const auto& c : cas) {
    Reponse r = appeler("confirmer", c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, c.rejet);
  }
  // One check after the loop is enough, since nothing empties the list between rows.
  EXPECT_TRUE(dialogues->messages.empty());
}

using Info = Banc;

TEST_F(Info, RepondNullQueLaBoiteSoitConfirmeeOuFermee) {
  // The two answers are used in order: the first call sees the box confirmed, the second sees it
  // closed. The command has no outcome to report, so both give JSON null.
  dialogues->reponses_message = {ResultatDialogue{Role::ok, ""}, std::nullopt};
  for (int i = 0; i < 2; ++i) {
    Reponse r = appeler("info", {{"texte", "Page créée."}});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.texte, "null");
  }
  ASSERT_EQ(dialogues->messages.size(), 2u);
  EXPECT_EQ(dialogues->messages[0].titre, "Velmora");
  EXPECT_EQ(dialogues->messages[0].message, "Page créée.");
  EXPECT_EQ(dialogues->messages[0].boutons, Boutons::ok);
  Reponse r = appeler("info", json::object());
  EXPECT_EQ(r.texte, "invalid args `texte` for command `info`: command info missing required key texte");
  // Still two: the call without `texte` was refused before it could open a third box.
  EXPECT_EQ(dialogues->messages.size(), 2u);
}

// Two boxes may be open at once, each answered on its own.
TEST(Dialogues, DeuxAttentesSimultaneesRecoiventChacuneLeurReponse) {
  // Leaves each box open by storing its callback instead of calling it, so the test decides when
  // and in what order the boxes are answered. The two askers run on separate threads, hence the
  // mutex around the list.
  struct Retenu : Dialogues {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<std::string, FinMessage>> en_attente;
    void message(const DemandeMessage& d, FinMessage fin) override {
      std::lock_guard v(m);
      en_attente.emplace_back(d.message, std::move(fin));
      cv.notify_all();
    }
    void ouvrir_fichier(const DemandeFichier&, FinFichier) override {}
    void enregistrer_fichier(const DemandeFichier&, FinFichier) override {}
  };
  auto service = std::make_shared<Retenu>();
  installer_service_dialogues(service);
  // The async policy is required. A deferred call would only start at get(), so neither box would
  // open and the wait below would run out.
  auto a = std::async(std::launch::async, [] { return confirmer("a", {}); });
  auto b = std::async(std::launch::async, [] { return confirmer("b", {}); });
  {
    std::unique_lock v(service->m);
    // The predicate also covers boxes that opened before the wait began, whose notification would
    // otherwise be missed. The ten seconds only bound a failing run.
    ASSERT_TRUE(service->cv.wait_for(v, std::chrono::seconds(10), [&] { return service->en_attente.size() == 2; }));
    // Answered last opened first, so a mix-up between the two waits would swap the results. The
    // label is chosen by the message, not the position, because either thread may arrive first.
    for (auto it = service->en_attente.rbegin(); it != service->en_attente.rend(); ++it)
      it->second(ResultatDialogue::de_libelle(it->first == "a" ? "Oui" : "Non"));
  }
  EXPECT_TRUE(a.get());
  EXPECT_FALSE(b.get());
  // This test has no fixture to remove the service, so it has to do it itself before later tests
  // run.
  installer_service_dialogues(nullptr);
}

using ChoixMedia = Banc;

TEST_F(ChoixMedia, ImageChoisieNommeeSureEtPermise) {
  DossierTemporaire t;
  auto image = t.fichier("Mes images/Été photo.JPG", "\xff\xd8\xff");
  // Two answers for two calls: the same picture is chosen again with `pourJmm` set, so that only
  // the name differs.
  dialogues->reponses_fichier = {image.string(), image.string()};
  Reponse r = appeler("choisir_image", {{"pourJmm", false}});
  ASSERT_TRUE(r.ok) << r.texte;
  json info = json::parse(r.texte);
  // The name loses its accents and its space becomes an underscore, "Été photo.JPG" giving
  // "Ete_photo.JPG", while `source` keeps the real path. The three bytes ff d8 ff make the single
  // base64 group "/9j/".
  EXPECT_EQ(info, (json{{"nom", "Ete_photo.JPG"}, {"source", image.string()}, {"dataUrl", "data:image/jpeg;base64,/9j/"}}));
  EXPECT_TRUE(est_permis(etat, image));

  // With `pourJmm` true the name stays as it is on disk, accents and space included.
  r = appeler("choisir_image", {{"pourJmm", true}});
  EXPECT_EQ(json::parse(r.texte)["nom"], "Été photo.JPG");

  ASSERT_EQ(dialogues->fichiers.size(), 2u);
  const auto& [enregistrer, demande] = dialogues->fichiers[0];
  EXPECT_FALSE(enregistrer);
  EXPECT_FALSE(demande.titre || demande.nom);
  EXPECT_EQ(demande.dossier, dossier_des_nouveaux());  // no exercise folder: the documents
  ASSERT_EQ(demande.filtres.size(), 1u);
  EXPECT_EQ(demande.filtres[0].libelle, "Images");
  EXPECT_EQ(demande.filtres[0].extensions,
            (std::vector<std::string>{"png", "jpg", "jpeg", "gif", "bmp", "webp", "svg"}));
}

TEST_F(ChoixMedia, ImageIllisibleOuAnnulee) {
  DossierTemporaire t;
  dialogues->reponses_fichier = {(t / "disparue.png").string(), std::nullopt};
  Reponse r = appeler("choisir_image", {{"pourJmm", false}});
  // A chosen file that can no longer be read is still an answer, not a rejection: name and path
  // are returned with an empty `dataUrl`. The path is granted all the same, which the count of 1
  // shows.
  EXPECT_EQ(json::parse(r.texte), (json{{"nom", "disparue.png"}, {"source", (t / "disparue.png").string()}, {"dataUrl", ""}}));
  EXPECT_EQ(etat.fichiers_permis.avec([](auto& e) { return e.size(); }), 1u);
  r = appeler("choisir_image", {{"pourJmm", false}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(etat.fichiers_permis.avec([](auto& e) { return e.size(); }), 1u);  // nothing granted on cancel
  r = appeler("choisir_image", {{"pourJmm", "non"}});
  EXPECT_EQ(r.texte, "invalid args `pourJmm` for command `choisir_image`: invalid type: string \"non\", expected a boolean");
  r = appeler("choisir_image", json::object());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(dialogues->fichiers.size(), 2u);  // refused before any dialog
}

TEST_F(ChoixMedia, SonEtVideo) {
  DossierTemporaire t;
  auto son = t.fichier("chœur (2).ogg", "ogg");
  auto video = t.fichier("film.webm", "webm");
  dialogues->reponses_fichier = {son.string(), video.string(), std::nullopt, std::nullopt};
  // "œ" becomes one underscore and the run " (" a single one: "chœur (2).ogg" gives "ch" "_" "ur"
  // "_" "2" "_" ".ogg". Unlike a picture, a sound or video is returned without its bytes.
  EXPECT_EQ(json::parse(appeler("choisir_son", json::object()).texte),
            (json{{"nom", "ch_ur_2_.ogg"}, {"source", son.string()}}));
  EXPECT_EQ(json::parse(appeler("choisir_video", json::object()).texte),
            (json{{"nom", "film.webm"}, {"source", video.string()}}));
  EXPECT_EQ(appeler("choisir_son", json::object()).texte, "null");
  EXPECT_EQ(appeler("choisir_video", json::object()).texte, "null");
  ASSERT_EQ(dialogues->fichiers.size(), 4u);
  EXPECT_EQ(dialogues->fichiers[0].second.filtres[0].libelle, "Sons (mp3, ogg, wav)");
  EXPECT_EQ(dialogues->fichiers[0].second.filtres[0].extensions, (std::vector<std::string>{"mp3", "ogg", "wav"}));
  EXPECT_EQ(dialogues->fichiers[1].second.filtres[0].libelle, "Vidéos (mp4, webm)");
  EXPECT_EQ(dialogues->fichiers[1].second.filtres[0].extensions, (std::vector<std::string>{"mp4", "webm"}));
  // The chosen sound is now a source the host may copy, though the page never sent its path.
  EXPECT_TRUE(source_media_permise(etat, son.string(), std::nullopt));
  EXPECT_TRUE(est_permis(etat, video));
}
