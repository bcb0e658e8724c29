/*
 * Runs ecrire_page and copier_medias through a real dispatcher and checks the replies, the files
 * on disk, the dialogs shown and the addresses opened. A typical test builds files in a temporary
 * folder, grants some of them with permettre, calls a command and waits for its reply. For
 * ecrire_page the answer of the save dialog is queued before the call. The fixture swaps the
 * dialog service and XDG_CONFIG_HOME for the length of a test, then clears the first and restores
 * the second. Tasks from the dispatcher run on detached threads, so a mutex guards what the opener
 * records.
 */
#include <gtest/gtest.h>
#include <glib.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "banc_commandes.hpp"
#include "dialogues_scriptes.hpp"
#include "dossier_temporaire.hpp"
#include "fichiers/chemins.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "moteur/commandes_moteur.hpp"

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::contenu;
using vm::essais::DialoguesScriptes;
using vm::essais::DossierTemporaire;
using vm::essais::Reponse;
using vm::hote::Dispatcher;
using vm::hote::Etat;
using vm::hote::json;
using vm::hote::Requete;

namespace {

// The two lead-ins differ by command: this one heads the box of ecrire_page, the other that of
// copier_medias. A blank line and one line per failure follow.
constexpr const char* ENTETE_PAGE =
    "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :";
constexpr const char* ENTETE_EXERCICE =
    "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :";
constexpr const char* PAGE = "<html><body>page</body></html>";

// Every address handed to the opener, with the number of boxes shown by then.
struct Ouvertures {
  // Taken by the opener, which may be called from a dispatcher thread, and by the tests when they
  // read the list.
  std::mutex verrou;
  // The count tells the order of events: 1 means the failure box was already recorded when the
  // page was opened, 0 that none had been shown.
  std::vector<std::pair<std::string, std::size_t>> recues;
};

// The engine's commands behind a real dispatcher, with scripted dialogs, a recording opener
// and a settings folder of its own (French dialog texts).
class Moteur : public ::testing::Test {
 protected:
  // Each task gets a detached thread that nobody joins; appeler waits for the reply instead. etat
  // is declared before dispatcher_, so it is already built when handed over here and is destroyed
  // after it.
  Moteur() : dispatcher_(etat, nullptr, [](std::function<void()> t) { std::thread(std::move(t)).detach(); }) {
    // Copied into a string before setenv, which may invalidate the pointer returned by getenv.
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) xdg_avant_ = v;
    ::setenv("XDG_CONFIG_HOME", (t / "config").c_str(), 1);
    // The lambda reads the fixture's members through `this`, which is sound because dispatcher_ is
    // the last member declared and so the first destroyed.
    vm::moteur::enregistrer_commandes_moteur(dispatcher_, [this](const std::string& adresse) {
      std::lock_guard v(ouvertures.verrou);
      ouvertures.recues.emplace_back(adresse, dialogues->messages.size());
    });
    installer_service_dialogues(dialogues);
  }
  ~Moteur() override {
    // Uninstalled so that the next test does not inherit these scripted dialogs.
    installer_service_dialogues(nullptr);
    // A variable that was unset before is removed again, not left as an empty string.
    if (xdg_avant_) ::setenv("XDG_CONFIG_HOME", xdg_avant_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }

  // Turns the asynchronous command into a blocking call. The promise is shared because the reply
  // callback may run on another thread and needs it alive. A command that never replies would
  // block the test here for good, and one that replied twice would make set_value throw.
  Reponse appeler(const std::string& nom, json args) {
    auto promesse = std::make_shared<std::promise<Reponse>>();
    auto futur = promesse->get_future();
    EXPECT_TRUE(dispatcher_.traiter(Requete{nom, std::move(args), "vm-0", [promesse](bool ok, std::string texte) {
                                              promesse->set_value({ok, std::move(texte)});
                                            }}));
    return futur.get();
  }

  // ecrire_page with the save dialog answering `choisi`.
  Reponse ecrire_page(std::optional<fs::path> choisi, json args) {
    // Queued before the call, since the dialog is answered while the command runs. nullopt stands
    // for a cancelled dialog.
    dialogues->reponses_fichier.push_back(choisi ? std::optional<std::string>(choisi->string()) : std::nullopt);
    return appeler("ecrire_page", std::move(args));
  }

  std::vector<std::string> adresses_ouvertes() {
    // The list is copied under the lock, so callers can compare it without holding anything.
    std::lock_guard v(ouvertures.verrou);
    std::vector<std::string> r;
    for (const auto& [a, n] : ouvertures.recues) r.push_back(a);
    return r;
  }

  // Declared first and so destroyed last: the constructor already needs the folder for the
  // settings path.
  DossierTemporaire t;
  Etat etat;
  std::shared_ptr<DialoguesScriptes> dialogues = std::make_shared<DialoguesScriptes>();
  Ouvertures ouvertures;

 private:
  std::optional<std::string> xdg_avant_;
  Dispatcher dispatcher_;
};

// Without `dossier` the key is left out altogether, which is not the same as an empty one: in the
// first test son.mp3 without a folder lands in sounds/, while plan.png with "" lands right beside
// the page.
json media(const fs::path& source, const std::string& nom, std::optional<std::string> dossier = std::nullopt) {
  json m{{"source", source.string()}, {"nom", nom}};
  if (dossier) m["dossier"] = *dossier;
  return m;
}

// Sends all six keys each time, with null for the optional ones not given. nlohmann reads a braced
// list of pairs that start with a string as an object and other lists as arrays, so callers can
// write {"images/cite.png"} for a one-element array.
json args_page(json chemin_exercice, json medias, json image = nullptr, json relatifs = nullptr) {
  return {{"html", PAGE},          {"cheminExercice", std::move(chemin_exercice)},
          {"defautNom", "exo.htm"}, {"medias", std::move(medias)},
          {"imageJmm", std::move(image)}, {"relatifs", std::move(relatifs)}};
}

// Lists files only, so an empty folder goes unnoticed. The iterator throws if `dossier` does not
// exist.
std::vector<std::string> fichiers_sous(const fs::path& dossier) {
  std::vector<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(dossier))
    if (!e.is_directory()) r.push_back(fs::relative(e.path(), dossier).string());
  // Directory iteration has no set order; sorting lets the tests compare with a fixed list.
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST_F(Moteur, PageEcriteAvecSesMediasUneBoitePuisOuverture) {
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  // Never granted itself: it is copied because the granted exercise's page cites it by a relative
  // path.
  auto cite = t.fichier("cours/images/cite.png", "cite");
  t.fichier("cours/images/non-cite.png", "non");
  auto son = t.fichier("perso/son.mp3", "son");
  auto image = t.fichier("perso/img.png", "img");
  auto video = t.fichier("perso/clip.mp4", "clip");
  auto plan = t.fichier("perso/plan.png", "plan");
  auto disparu = t.fichier("perso/disparu.mp3", "d");
  // Exists on disk but is not granted, so the reason given is "non choisi" and not "introuvable".
  auto etranger = t.fichier("ailleurs/pris.ogg", "pris");
  for (const auto& p : {exo, son, image, video, plan, disparu}) permettre(etat, p);
  // Removed after being granted, so that the missing file and not the missing grant is what gets
  // reported.
  fs::remove(disparu);
  // The folder has to exist beforehand, as ecrire_page does not create it.
  fs::create_directory(t / "pages");

  Reponse r = ecrire_page(t / "pages/exo.htm",
                          args_page(exo.string(),
                                    {media(son, "son.mp3"), media(image, "img.png", "images"),
                                     media(video, "clip.mp4", "videos"), media(plan, "plan.png", ""),
                                     media(disparu, "disparu.mp3"), media(etranger, "pris.ogg"),
                                     media(son, "../son.mp3")},
                                    {{"nom", "carte.png"}, {"source", "UE5HIQ=="}},
                                    {"images/cite.png", "../exo.jqz", "/etc/passwd"}));

  ASSERT_TRUE(r.ok) << r.texte;
  // The reply is JSON text, so the path is expected with its quotes.
  EXPECT_EQ(r.texte, json((t / "pages/exo.htm").string()).dump());
  EXPECT_EQ(contenu(t / "pages/exo.htm"), PAGE);
  // non-cite.png stays behind because nothing cites it. "../exo.jqz" and "/etc/passwd" are not
  // copied either, and the box below does not mention them: such references are dropped silently,
  // unlike a refused media name.
  EXPECT_EQ(fichiers_sous(t / "pages"),
            (std::vector<std::string>{"carte.png", "exo.htm", "images/cite.png", "images/img.png", "plan.png",
                                      "sounds/son.mp3", "videos/clip.mp4"}));
  EXPECT_EQ(contenu(t / "pages/videos/clip.mp4"), "clip");
  EXPECT_EQ(contenu(t / "pages/carte.png"), "PNG!");

  // The save dialog: one filter, the proposed name, the exercise's folder to start in.
  ASSERT_EQ(dialogues->fichiers.size(), 1u);
  const auto& [enregistrer, demande] = dialogues->fichiers[0];
  EXPECT_TRUE(enregistrer);
  ASSERT_EQ(demande.filtres.size(), 1u);
  EXPECT_EQ(demande.filtres[0].libelle, "Page Web (*.htm)");
  EXPECT_EQ(demande.filtres[0].extensions, std::vector<std::string>{"htm"});
  EXPECT_EQ(demande.nom, std::optional<std::string>("exo.htm"));
  // The exercise was granted, so its own folder is offered; the next test shows the fallback.
  EXPECT_EQ(demande.dossier, std::optional<fs::path>(t / "cours"));

  // One box, all failures in list order, shown before the page opens.
  ASSERT_EQ(dialogues->messages.size(), 1u);
  const auto& boite = dialogues->messages[0];
  EXPECT_EQ(boite.titre, "Velmora");
  EXPECT_EQ(boite.genre, GenreMessage::information);
  EXPECT_EQ(boite.boutons, Boutons::ok);
  // One line per failed media, in the order of the request, with successes left out. The last one
  // has a granted source and fails on its name alone.
  EXPECT_EQ(boite.message, std::string(ENTETE_PAGE) + "\n\n" + "disparu.mp3 : fichier introuvable (" +
                               disparu.string() + ")\n" +
                               "pris.ogg : fichier non choisi dans Velmora (choisissez-le de nouveau)\n" +
                               "../son.mp3 : nom de fichier refusé");
  std::lock_guard v(ouvertures.verrou);
  ASSERT_EQ(ouvertures.recues.size(), 1u);
  EXPECT_EQ(ouvertures.recues[0].first, url_de_fichier(t / "pages/exo.htm"));
  // One box was already recorded when the opener ran, so the teacher reads the failures before the
  // page appears.
  EXPECT_EQ(ouvertures.recues[0].second, 1u);
}

TEST_F(Moteur, ExerciceJamaisChoisiNiDossierNiFichiersCites) {
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");  // never granted
  t.fichier("cours/images/cite.png", "cite");
  // Lying in the exercise's folder gives no right to be copied: neither the exercise nor this file
  // was granted.
  auto dans_cours = t.fichier("cours/sounds/a.mp3", "a");
  auto deja = t.fichier("cours/sounds/b.mp3", "b");
  auto choisi = t.fichier("perso/c.mp3", "c");
  // Only this file is granted, so it is the only one copied; the exercise's path counts for
  // neither the dialog folder nor the relative files.
  permettre(etat, choisi);
  t.fichier("pages/sounds/b.mp3", "b");  // already in place beside the page

  Reponse r = ecrire_page(t / "pages/exo.htm",
                          args_page(exo.string(),
                                    {media(dans_cours, "a.mp3"), media(deja, "b.mp3"), media(choisi, "c.mp3")},
                                    nullptr, {"images/cite.png"}));
  ASSERT_TRUE(r.ok) << r.texte;
  // An exercise that was not granted does not reveal its folder to the dialog, which starts in the
  // default one.
  EXPECT_EQ(dialogues->fichiers.at(0).second.dossier, vm::fichiers::dossier_des_nouveaux());
  EXPECT_EQ(fichiers_sous(t / "pages"), (std::vector<std::string>{"exo.htm", "sounds/b.mp3", "sounds/c.mp3"}));
  ASSERT_EQ(dialogues->messages.size(), 1u);
  // b.mp3 was not granted either but is not reported, since the page already has it beside it.
  // cite.png does exist under cours/, yet is reported as not found.
  EXPECT_EQ(dialogues->messages[0].message,
            std::string(ENTETE_PAGE) +
                "\n\na.mp3 : fichier non choisi dans Velmora (choisissez-le de nouveau)"
                "\nimages/cite.png : fichier introuvable");  // no folder of its own to take it from
}

TEST_F(Moteur, PageDansLeDossierDeLExerciceSansCopieNiBoite) {
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  auto son = t.fichier("cours/sounds/a.mp3", "a");
  auto carte = t.fichier("cours/carte.png", "PNG!");
  permettre(etat, exo);
  // Set a day back, so that rewriting a file, even with the same bytes, would show in its time.
  const auto ancienne = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(son, ancienne);
  fs::last_write_time(carte, ancienne);

  // The page goes next to its own exercise: the target of a.mp3 is its source, and carte.png
  // already holds the right bytes. son was never granted and still causes no complaint.
  Reponse r = ecrire_page(t / "cours/exo.htm",
                          args_page(exo.string(), {media(son, "a.mp3")}, {{"nom", "carte.png"}, {"source", "UE5HIQ=="}},
                                    {"sounds/a.mp3"}));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_TRUE(dialogues->messages.empty());
  EXPECT_EQ(fs::last_write_time(son), ancienne);
  EXPECT_EQ(fs::last_write_time(carte), ancienne);
  EXPECT_EQ(adresses_ouvertes(), std::vector<std::string>{url_de_fichier(t / "cours/exo.htm")});
}

TEST_F(Moteur, AnnulerNEcritRien) {
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  auto son = t.fichier("perso/a.mp3", "a");
  permettre(etat, exo);
  permettre(etat, son);
  // Taken over the whole temporary folder, so a file written anywhere in it would be noticed.
  const auto avant = fichiers_sous(t.chemin());
  // "../x.mp3" would be refused and bring up a box if the copies were attempted, so the empty
  // message list shows that they were not.
  Reponse r = ecrire_page(std::nullopt, args_page(exo.string(), {media(son, "a.mp3"), media(son, "../x.mp3")},
                                                  {{"nom", "carte.png"}, {"source", "UE5HIQ=="}}));
  EXPECT_TRUE(r.ok);
  // Cancelling counts as success with a null result, not as an error.
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(fichiers_sous(t.chemin()), avant);
  EXPECT_TRUE(dialogues->messages.empty());
  EXPECT_TRUE(adresses_ouvertes().empty());
}

TEST_F(Moteur, EcritureRateeRejeteeSansCopieNiBoiteNiOuverture) {
  auto son = t.fichier("perso/a.mp3", "a");
  permettre(etat, son);
  // The page is written before anything is copied, so a failure here stops the command before
  // "../x.mp3" can cause a box.
  Reponse r = ecrire_page(t / "absent/exo.htm", args_page(nullptr, {media(son, "a.mp3"), media(son, "../x.mp3")}));
  EXPECT_FALSE(r.ok);
  // Compared through g_strerror because its text depends on the locale.
  EXPECT_EQ(r.texte, g_strerror(ENOENT));
  EXPECT_FALSE(fs::exists(t / "absent"));
  EXPECT_TRUE(dialogues->messages.empty());
  EXPECT_TRUE(adresses_ouvertes().empty());
}

TEST_F(Moteur, RelatifsSansExerciceNeCopientRien) {
  t.fichier("cours/images/cite.png", "cite");
  fs::create_directory(t / "pages");
  // The references are relative to the process's folder when no exercise is known.
  fs::path avant = fs::current_path();
  // Makes "images/cite.png" resolve to a real file from the working folder, so a command that fell
  // back on that folder would copy it and fail the test.
  fs::current_path(t / "cours");
  Reponse r = ecrire_page(t / "pages/p.htm", args_page(nullptr, json::array(), nullptr, {"images/cite.png"}));
  // Restored before the first ASSERT, which would leave the test early with the whole process
  // still in the wrong folder.
  fs::current_path(avant);
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(fichiers_sous(t / "pages"), std::vector<std::string>{"p.htm"});
  EXPECT_EQ(dialogues->fichiers.at(0).second.dossier, vm::fichiers::dossier_des_nouveaux());
}

TEST_F(Moteur, ArgumentsRefusesAvantLeDialogue) {
  // `cle` is the argument the error must name. The rows cover keys left out and values of the
  // wrong type, such as a string for imageJmm or a media without a source.
  struct Cas {
    const char* commande;
    json args;
    const char* cle;
  } cas[] = {
      {"ecrire_page", {{"cheminExercice", nullptr}, {"defautNom", "a.htm"}, {"medias", json::array()}}, "html"},
      {"ecrire_page", {{"html", PAGE}, {"medias", json::array()}}, "defautNom"},
      {"ecrire_page", {{"html", PAGE}, {"defautNom", "a.htm"}}, "medias"},
      {"ecrire_page", {{"html", PAGE}, {"defautNom", "a.htm"}, {"medias", {{{"nom", "a.mp3"}}}}}, "medias"},
      {"ecrire_page", {{"html", PAGE}, {"defautNom", "a.htm"}, {"medias", json::array()}, {"imageJmm", "carte.png"}},
       "imageJmm"},
      {"ecrire_page", {{"html", PAGE}, {"defautNom", "a.htm"}, {"medias", json::array()}, {"relatifs", {1}}},
       "relatifs"},
      {"copier_medias", {{"medias", json::array()}}, "cheminFichier"},
      {"copier_medias", {{"cheminFichier", "/a.jqz"}, {"medias", {{{"source", 1}, {"nom", "a.mp3"}}}}}, "medias"},
  };
  // No dialog answer is queued: arguments must be rejected before a dialog opens. In the last row
  // the path is not granted either, yet `medias` is named, so arguments are decoded before the
  // grant is checked.
  for (const auto& c : cas) {
    Reponse r = appeler(c.commande, c.args);
    EXPECT_FALSE(r.ok) << c.args.dump();
    // rfind with position 0 tests for a prefix; the detail that follows the command name is left
    // free.
    EXPECT_EQ(r.texte.rfind(std::string("invalid args `") + c.cle + "` for command `" + c.commande + "`", 0), 0u)
        << r.texte;
  }
  EXPECT_TRUE(dialogues->fichiers.empty());
  EXPECT_TRUE(dialogues->messages.empty());
}

TEST_F(Moteur, CopierMediasCasLimites) {
  auto exo = t.fichier("cours/exo.jmt", "<exo/>");
  auto son = t.fichier("perso/a.mp3", "a");
  const json carte{{"nom", "carte.png"}, {"source", "UE5HIQ=="}};

  // Not granted: refused, even with nothing to copy.
  Reponse r = appeler("copier_medias", {{"cheminFichier", exo.string()}, {"medias", json::array()}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "fichier non choisi dans Velmora");
  // son is not granted either, but the refusal of the exercise comes first and no box is shown for
  // the media.
  r = appeler("copier_medias", {{"cheminFichier", exo.string()}, {"medias", {media(son, "a.mp3")}}, {"imageJmm", carte}});
  EXPECT_EQ(r.texte, "fichier non choisi dans Velmora");
  EXPECT_EQ(fichiers_sous(t / "cours"), std::vector<std::string>{"exo.jmt"});

  permettre(etat, exo);
  permettre(etat, son);
  // With the grant in place, the same empty request succeeds, and a null picture counts as none.
  r = appeler("copier_medias", {{"cheminFichier", exo.string()}, {"medias", json::array()}, {"imageJmm", nullptr}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");

  r = appeler("copier_medias", {{"cheminFichier", exo.string()}, {"medias", {media(son, "a.mp3", "sounds")}},
                                {"imageJmm", carte}});
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(fichiers_sous(t / "cours"), (std::vector<std::string>{"carte.png", "exo.jmt", "sounds/a.mp3"}));
  EXPECT_TRUE(dialogues->messages.empty());

  // Granted document address: nothing to do on this system.
  permettre(etat, "content://fournisseur/doc/exo.jqz");
  r = appeler("copier_medias", {{"cheminFichier", "content://fournisseur/doc/exo.jqz"}, {"medias", {media(son, "a.mp3")}}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  EXPECT_TRUE(dialogues->messages.empty());
}

TEST_F(Moteur, CopierMediasEchecsUneBoitePuisRejet) {
  auto exo = t.fichier("cours/exo.jmt", "<exo/>");
  auto pas_choisi = t.fichier("perso/b.mp3", "b");
  // Same name as the picture to copy but other bytes: it must be reported and kept, not
  // overwritten.
  t.fichier("cours/carte.png", "autre image");
  permettre(etat, exo);
  Reponse r = appeler("copier_medias", {{"cheminFichier", exo.string()},
                                        {"medias", {media(pas_choisi, "b.mp3"), media(pas_choisi, "b/c.mp3")}},
                                        {"imageJmm", {{"nom", "carte.png"}, {"source", "UE5HIQ=="}}}});
  // Media first, then the map picture. b/c.mp3 has the same ungranted source as b.mp3 but is
  // refused for its name, so the name is checked before the grant.
  const std::vector<std::string> lignes{"b.mp3 : fichier non choisi dans Velmora (choisissez-le de nouveau)",
                                        "b/c.mp3 : nom de fichier refusé",
                                        "carte.png : un autre fichier du même nom existe déjà"};
  EXPECT_FALSE(r.ok);
  // The same lines serve twice: joined by "; " in the rejection, by line breaks in the box. Unlike
  // ecrire_page, which still succeeds, this command fails after showing the box.
  EXPECT_EQ(r.texte, lignes[0] + "; " + lignes[1] + "; " + lignes[2]);
  ASSERT_EQ(dialogues->messages.size(), 1u);
  EXPECT_EQ(dialogues->messages[0].titre, "Velmora");
  EXPECT_EQ(dialogues->messages[0].message,
            std::string(ENTETE_EXERCICE) + "\n\n" + lignes[0] + "\n" + lignes[1] + "\n" + lignes[2]);
  EXPECT_EQ(contenu(t / "cours/carte.png"), "autre image");
}

// The map picture's failures read in the interface language, like the box's lead-in; French
// stays as it was.
TEST_F(Moteur, EchecsImageCarteDansLaLangueDeLInterface) {
  struct Langue {
    // Written as is into langue.txt; the two texts below are what the box must then show.
    const char* code;
    const char* entete;
    std::array<const char*, 3> raisons;  // not a picture name, unreadable content, name taken
  };
  const Langue langues[] = {
      {"de", "Die Übung ist gespeichert, aber einige Töne oder Bilder konnten nicht daneben kopiert werden:",
       {"kein Bilddateiname", "der Inhalt des Bildes ist nicht lesbar",
        "eine andere Datei mit demselben Namen existiert bereits"}},
      {"it", "L'esercizio è salvato, ma alcuni suoni o immagini non hanno potuto essere copiati accanto:",
       {"non è un nome di immagine", "il contenuto dell'immagine è illeggibile",
        "esiste già un altro file con lo stesso nome"}},
      {"fr", ENTETE_EXERCICE,
       {"ce n'est pas un nom d'image", "le contenu de l'image est illisible",
        "un autre fichier du même nom existe déjà"}},
  };
  // Index i goes with raisons[i]. The second picture differs from the third only by the missing
  // "==", and although carte.png is taken, its unreadable content is the reason reported.
  const std::array<json, 3> images{json{{"nom", "carte.txt"}, {"source", "UE5HIQ=="}},
                                   json{{"nom", "carte.png"}, {"source", "UE5HIQ"}},
                                   json{{"nom", "carte.png"}, {"source", "UE5HIQ=="}}};
  auto exo = t.fichier("cours/exo.jmt", "<exo/>");
  t.fichier("cours/carte.png", "autre image");
  permettre(etat, exo);
  for (const auto& l : langues) {
    // Rewritten between calls of one running fixture, so the test passes only if the language is
    // read again and not kept from the first call.
    t.fichier("config/Velmora/langue.txt", l.code);
    for (std::size_t i = 0; i < images.size(); ++i) {
      // One fixture serves nine calls, three languages by three pictures; without this the check
      // for a single box would fail from the second on.
      dialogues->messages.clear();
      const Reponse r =
          appeler("copier_medias", {{"cheminFichier", exo.string()}, {"medias", json::array()}, {"imageJmm", images[i]}});
      // The " : " separator stays the same in each language: for German, first picture, the line
      // is "carte.txt : kein Bilddateiname".
      const std::string ligne = images[i]["nom"].get<std::string>() + " : " + l.raisons[i];
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.texte, ligne) << l.code;
      ASSERT_EQ(dialogues->messages.size(), 1u) << l.code;
      EXPECT_EQ(dialogues->messages[0].message, std::string(l.entete) + "\n\n" + ligne);
    }
  }
  EXPECT_EQ(contenu(t / "cours/carte.png"), "autre image");
}
