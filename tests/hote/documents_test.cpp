// The document commands behind a real dispatcher, with scripted dialogs and a private
// settings folder (the recent files).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>

#include "banc_commandes.hpp"
#include "dossier_temporaire.hpp"
#include "fichiers_hostiles.hpp"
#include "cadre/application.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/gzip.hpp"
#include "documents/commandes_documents.hpp"
#include "embarques/fichier_embarque.hpp"
#include "fichiers/descripteur.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "hote/noms_octets.hpp"
#include "reglages/recents.hpp"

namespace fs = std::filesystem;
using vm::essais::contenu;
using vm::essais::temporaires_dans;
using vm::essais::Reponse;
using vm::essais::DossierTemporaire;
using vm::fichiers::est_permis;
using vm::fichiers::permettre;
using vm::hote::json;

namespace {

// Compared in full with the commands' answers, so a change of wording in the program has to be
// made here too.
const char* const NON_CHOISI = "fichier non choisi dans Velmora";

// The length is passed explicitly, so zero bytes inside the content are encoded as well. The
// returned string is built from the GLib buffer before its owner t is destroyed.
std::string b64(const std::string& octets) {
  vm::cadre::ChaineG t(g_base64_encode(reinterpret_cast<const guchar*>(octets.data()), octets.size()));
  return t.get();
}

// Sets a file's modification time exactly.
void dater(const fs::path& p, time_t secondes, long nanos) {
  // The first entry is the access time and the second the modification time; both get the same
  // value.
  timespec t[2] = {{secondes, nanos}, {secondes, nanos}};
  // Without following links, a link would get the time itself instead of its target. A failed
  // assertion leaves this helper only, and the calling test goes on.
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// The application's stores without its windows or its loop: no display needed.
vm::cadre::Application& application_essai() {
  // Built at the first call and shared by the tests of this process, so what one test leaves in
  // its stores is still there for the next. Tests therefore work with the tickets they were given
  // and not with counts of the stores.
  static vm::cadre::Application app(vm::cadre::construire_contexte());
  return app;
}

// With a private settings folder: the recent files.
class Documents : public vm::essais::BancCommandes {
 protected:
  // The shared application is handed to the base class because the commands and the tests must use
  // the same stores: a test deposits or takes bytes there that a command takes or deposits. The
  // settings folder is redirected afterwards, before a test body runs.
  Documents() : BancCommandes(vm::documents::enregistrer_commandes_documents, &application_essai()) {
    if (const char* v = ::getenv("XDG_CONFIG_HOME")) ancien_xdg_ = v;
    ::setenv("XDG_CONFIG_HOME", (reglages_.chemin() / "config").c_str(), 1);
  }
  ~Documents() override {
    // A variable that did not exist before is removed, not left empty.
    if (ancien_xdg_) ::setenv("XDG_CONFIG_HOME", ancien_xdg_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }

  // Paths alone, in the order of the stored list. The tests rely on the latest file being at the
  // front.
  std::vector<std::string> recents() {
    std::vector<std::string> r;
    for (const auto& e : vm::reglages::recents_charger()) r.push_back(e["chemin"]);
    return r;
  }

  // The bytes a page fetches at the address remettre_fichier answered, or the refusal text.
  Reponse remis(const std::string& chemin, const std::string& fenetre = "vm-0") {
    // Follows the whole route of a page: ask for the address, reduce it to its request path, split
    // that into window and ticket, then take the compressed bytes from the store. A fault on the
    // way comes back as a refusal with its own text, so the caller's checks show which step
    // failed.
    Reponse r = appeler("remettre_fichier", {{"chemin", chemin}}, fenetre);
    if (!r.ok) return r;
    auto route = vm::cadre::route_remise(vm::embarques::chemin_de_requete(r.valeur().get<std::string>()));
    // The address must carry the window that asked; bytes filed under another window would not be
    // reachable for this one.
    if (!route || route->first != fenetre) return {false, "adresse inattendue : " + r.texte};
    auto gz = application_essai().remises().prendre(route->first, route->second);
    if (!gz) return {false, "rien à l'adresse"};
    // Taking the same ticket a second time must give nothing. The check is made here so that every
    // use of this helper also proves that the bytes are served once.
    if (application_essai().remises().prendre(route->first, route->second)) return {false, "servi deux fois"};
    return {true, vm::cadre::decompresser_gzip(*gz)};
  }

  // Lets a test show that a command granted no more than expected, which est_permis on a single
  // path cannot tell.
  std::size_t nombre_permis() {
    return etat.fichiers_permis.avec([](const auto& e) { return e.size(); });
  }

  DossierTemporaire t;

 private:
  DossierTemporaire reglages_;
  // No value means that the variable was absent and has to be absent again afterwards.
  std::optional<std::string> ancien_xdg_;
};

// ---------------------------------------------------------------------------------------
// Open dialogs

TEST_F(Documents, ChoisirUnExerciceLePermetEtLeMetEnTeteDesRecents) {
  // One successful choice has three effects checked here: the path is answered, permitted, and put
  // in the recent files. The cancelled dialog further down must cause none of them.
  auto exo = t.fichier("cours/Quiz.jqz", "<q/>");
  dialogues->reponses_fichier.push_back(exo.string());
  Reponse r = appeler("choisir_fichier_exercice", json::object());
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), exo.string());
  EXPECT_TRUE(est_permis(etat, exo));
  EXPECT_EQ(recents(), std::vector<std::string>{exo.string()});

  ASSERT_EQ(dialogues->fichiers.size(), 1u);
  const auto& [enregistrer, demande] = dialogues->fichiers[0];
  EXPECT_FALSE(enregistrer);
  // No title is requested, unlike the unit tool's dialogs; the request leaves it empty.
  EXPECT_FALSE(demande.titre);
  EXPECT_EQ(demande.dossier, vm::fichiers::dossier_des_nouveaux());
  ASSERT_EQ(demande.filtres.size(), 1u);
  EXPECT_EQ(demande.filtres[0].libelle, "Exercices Hot Potatoes");
  EXPECT_EQ(demande.filtres[0].extensions,
            (std::vector<std::string>{"jmt", "jqz", "jcl", "jmx", "jcw", "jtl", "jsk", "vmu", "jms"}));

  // Cancelled: null, nothing granted, nothing added.
  dialogues->reponses_fichier.push_back(std::nullopt);
  r = appeler("choisir_fichier_exercice", json::object());
  EXPECT_EQ(r.texte, "null");
  // Still the one file granted by the first choice.
  EXPECT_EQ(nombre_permis(), 1u);
  EXPECT_EQ(recents().size(), 1u);
}

// The kind selects the extension of the first filter. Unknown kinds fall back to jmt, and the
// comparison respects case: jquiz gives jqz, while JQUIZ, an empty kind and quellan give jmt.
TEST_F(Documents, OuvrirDialogueFiltreSurLExtensionDuType) {
  struct Cas {
    const char* type;
    const char* ext;
  } cas[] = {{"jquiz", "jqz"}, {"jcloze", "jcl"}, {"jmix", "jmx"},   {"jcross", "jcw"},
             {"jtl", "jtl"},   {"jspeak", "jsk"}, {"jmatch", "jmt"}, {"jmm", "jmt"},
             {"JQUIZ", "jmt"}, {"", "jmt"},       {"quellan", "jmt"}};
  for (const auto& c : cas) {
    // Cancelling each dialog keeps this loop free of grants and recent files, so the list checked
    // after it holds one entry.
    dialogues->reponses_fichier.push_back(std::nullopt);
    Reponse r = appeler("ouvrir_dialogue", {{"typeExo", c.type}});
    EXPECT_EQ(r.texte, "null");
    // Fetched again on each turn: a new request can move the elements of the vector and leave an
    // older reference dangling.
    const auto& demande = dialogues->fichiers.back().second;
    ASSERT_EQ(demande.filtres.size(), 2u);
    EXPECT_EQ(demande.filtres[0].libelle, "Exercices Velmora");
    EXPECT_EQ(demande.filtres[0].extensions, std::vector<std::string>{c.ext}) << c.type;
    // Another kind's file may be picked too: it opens in its own editor.
    EXPECT_EQ(demande.filtres[1].extensions,
              (std::vector<std::string>{"jmt", "jqz", "jcl", "jmx", "jcw", "jtl", "jsk", "vmu", "jms"}))
        << c.type;
  }
  auto exo = t.fichier("Carte.jmt", "<x/>");
  dialogues->reponses_fichier.push_back(exo.string());
  EXPECT_EQ(appeler("ouvrir_dialogue", {{"typeExo", "jmm"}}).valeur(), exo.string());
  EXPECT_TRUE(est_permis(etat, exo));
  EXPECT_EQ(recents(), std::vector<std::string>{exo.string()});
  EXPECT_EQ(appeler("ouvrir_dialogue", json::object()).texte,
            "invalid args `typeExo` for command `ouvrir_dialogue`: command ouvrir_dialogue missing required key typeExo")
      << "the bridge refuses a missing kind before any dialog";
}

// The answer is relative to the exercise's folder when both paths are absolute: from /home/u/ex,
// the page /home/u/autre/p.htm becomes ../autre/p.htm. With no exercise, or with a relative one,
// no such path can be worked out and the bare file name is answered.
TEST_F(Documents, ParcourirPageRepondUnCheminRelatifOuLeNomSeul) {
  struct Cas {
    json exercice;
    std::string choisi;
    std::string attendu;
    // The folder the dialog must start in: the exercise's own when its path has one, otherwise the
    // default for new documents.
    std::optional<fs::path> depart;
  } cas[] = {
      {nullptr, "/srv/site/pages/Accueil.htm", "Accueil.htm", vm::fichiers::dossier_des_nouveaux()},
      {"/home/u/ex/quiz.jqz", "/home/u/ex/pages/p.htm", "pages/p.htm", fs::path("/home/u/ex")},
      {"/home/u/ex/quiz.jqz", "/home/u/autre/p.htm", "../autre/p.htm", fs::path("/home/u/ex")},
      {"ex/quiz.jqz", "/home/u/p.html", "p.html", fs::path("ex")},  // relative exercise, absolute page
      {"quiz.jqz", "/home/u/p.htm", "p.htm", vm::fichiers::dossier_des_nouveaux()},  // no folder: the documents
  };
  for (const auto& c : cas) {
    dialogues->reponses_fichier.push_back(c.choisi);
    Reponse r = appeler("parcourir_page", {{"cheminExercice", c.exercice}});
    ASSERT_TRUE(r.ok) << r.texte;
    EXPECT_EQ(r.valeur(), c.attendu) << c.choisi;
    const auto& demande = dialogues->fichiers.back().second;
    EXPECT_EQ(demande.dossier, c.depart) << c.exercice;
    ASSERT_EQ(demande.filtres.size(), 2u);
    EXPECT_EQ(demande.filtres[0].libelle, "Pages Web (*.htm, *.html)");
    EXPECT_EQ(demande.filtres[0].extensions, (std::vector<std::string>{"htm", "html"}));
    EXPECT_EQ(demande.filtres[1].libelle, "Tous les fichiers");
    EXPECT_EQ(demande.filtres[1].extensions, std::vector<std::string>{"*"});
  }
  EXPECT_EQ(nombre_permis(), 0u) << "a linked page is only text for the page";
  EXPECT_TRUE(recents().empty());
  dialogues->reponses_fichier.push_back(std::nullopt);
  // The exercise path may be left out altogether: the dialog still opens, and cancelling it
  // answers null.
  EXPECT_EQ(appeler("parcourir_page", json::object()).texte, "null");
}

// ---------------------------------------------------------------------------------------
// Reading and existence

TEST_F(Documents, LireBase64NeLitQueLesFichiersPermis) {
  // The explicit length lets the content hold a zero byte, where a plain C string would end, next
  // to a byte that is not valid UTF-8. Both must come through the base64 answer unchanged.
  auto exo = t.fichier("cours/Quiz.jqz", std::string("<q>\xE9\0</q>", 7));
  Reponse r = appeler("lire_base64", {{"chemin", exo.string()}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, NON_CHOISI);

  // The same request is refused before this line and accepted after it, so the grant alone makes
  // the difference.
  permettre(etat, exo);
  r = appeler("lire_base64", {{"chemin", exo.string()}});
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), b64(std::string("<q>\xE9\0</q>", 7)));

  // A permitted file that has gone: the read error, named after the file.
  auto parti = t.fichier("cours/Parti.jqz");
  // Permitted first and deleted afterwards, so the request passes the permission check and fails
  // at the read, with a text that names the file without its folder.
  permettre(etat, parti);
  fs::remove(parti);
  r = appeler("lire_base64", {{"chemin", parti.string()}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Parti.jqz : le fichier n'est plus à cet endroit.");
}

// Odd files a teacher may pick in the open dialog: each is refused at once with a reason the
// teacher can read, and nothing is read from it.
TEST_F(Documents, LireBase64RefuseSansAttendreLesFichiersQuiNenSontPas) {
  vm::essais::Tube tube(t / "tube.jqz");
  // Reading this device never comes to an end, so the refusal has to come from the kind of file
  // and not from reading up to the size limit.
  fs::create_symlink("/dev/zero", t / "zero.jqz");
  fs::create_directory(t / "dossier.jqz");
  // 2 GiB, well over the 64 Mo limit. The shift is done on a wide integer because 2 << 30 does not
  // fit a 32-bit int. The file starts like real XML, so its size is the reason for the refusal.
  vm::essais::fichier_creux(t / "creux.jqz", std::uintmax_t{2} << 30, "<?xml version=\"1.0\"?>");
  struct Cas {
    const char* nom;
    const char* refus;
  } cas[] = {
      {"tube.jqz", "tube.jqz : ce n'est pas un fichier ordinaire."},
      {"zero.jqz", "zero.jqz : ce n'est pas un fichier ordinaire."},
      {"dossier.jqz", "dossier.jqz : c'est un dossier, pas un fichier."},
      {"creux.jqz", "creux.jqz : le fichier dépasse 64 Mo."},
  };
  for (const auto& c : cas) {
    const std::string chemin = (t / c.nom).string();
    permettre(etat, chemin);
    // Shared with the task, which copies the pointer and the path: the answer stays valid for as
    // long as the task may still write to it, even if the wait below gives up first.
    auto reponse = std::make_shared<Reponse>();
    // The time limit turns a read that blocks into a failure of this case instead of a test run
    // that never ends.
    ASSERT_TRUE(vm::essais::finit_dans([this, reponse, chemin] {
      *reponse = appeler("lire_base64", {{"chemin", chemin}});
    }, std::chrono::seconds(10))) << c.nom;
    EXPECT_FALSE(reponse->ok) << c.nom;
    EXPECT_EQ(reponse->texte, c.refus);
  }
  // The refused file keeps its full size: it was neither cut short nor replaced.
  EXPECT_EQ(fs::file_size(t / "creux.jqz"), std::uintmax_t{2} << 30);
}

// Opening a file clears its folder of the temporary files killed writes left there; other
// folders and the files a running write holds are left alone.
TEST_F(Documents, LireBase64RetireLesTemporairesAbandonnesDuDossier) {
  auto exo = t.fichier("cours/q5000.jqz", "<q/>");
  // The three temporary files have names of the same form. This one is beside the exercise and
  // held by nobody, the next is beside it but locked, the last is in another folder; only the
  // first may go.
  auto reste = t.fichier("cours/q5000.jqz.vm-tmp-7c8b-a2d580ff", std::string(1 << 20, 'x'));
  auto tenu = t.fichier("cours/autre.jqz.vm-tmp-7c8c-0badf00d", "en cours");
  auto ailleurs = t.fichier("ailleurs/b.jqz.vm-tmp-7c8b-a2d580fe", "ailleurs");
  // Plays the part of a write in progress. The descriptor has to stay open until the end of the
  // test, because closing it would release the lock.
  vm::fichiers::Descripteur ecrivain(::open(tenu.c_str(), O_WRONLY | O_CLOEXEC));
  // A flock lock belongs to this opening of the file, so another opening conflicts with it even in
  // the same process. That is why the command can see the file as held although the test runs it
  // itself.
  ASSERT_EQ(::flock(ecrivain.get(), LOCK_EX | LOCK_NB), 0);

  // Not chosen in the program: nothing read, nothing removed.
  EXPECT_EQ(appeler("lire_base64", {{"chemin", exo.string()}}).texte, NON_CHOISI);
  // The clean-up comes after the permission check: a request for a file that was not chosen
  // changes nothing in its folder.
  EXPECT_TRUE(fs::exists(reste));

  permettre(etat, exo);
  EXPECT_EQ(appeler("lire_base64", {{"chemin", exo.string()}}).valeur(), b64("<q/>"));
  EXPECT_FALSE(fs::exists(reste));
  EXPECT_TRUE(fs::exists(tenu));
  EXPECT_TRUE(fs::exists(ailleurs));
}

// A picture is readable without a grant of its own if it lies directly in the folder of a
// permitted exercise. Subfolders, neighbouring folders, other kinds of file and links are refused.
TEST_F(Documents, LireBase64LitUneImagePoseeDirectementAcoteDUnExercicePermis) {
  auto exo = t.fichier("carte/Carte.jmt", "<x/>");
  permettre(etat, exo);
  // The upper-case extension must count as a picture. plan.png, made further down as a link, is a
  // different file from PLAN.PNG, so the test needs a file system that tells case apart.
  t.fichier("carte/PLAN.PNG", "png!");
  t.fichier("carte/notes.txt", "txt");
  t.fichier("carte/images/sous.png", "sous");
  t.fichier("voisin/autre.png", "voisin");
  t.fichier("ailleurs/secret.png", "secret");
  t.fichier("carte/vrai.png", "vrai");
  fs::create_directory(t / "carte/dossier.png");
  fs::create_symlink(t / "ailleurs/secret.png", t / "carte/plan.png");   // a link out of the folder
  fs::create_symlink("vrai.png", t / "carte/alias.png");                  // a link even inside it
  fs::create_directory_symlink(t / "carte", t / "raccourci");             // a linked folder is fine

  // The missing picture and the folder named like one lie beside the exercise, so they pass the
  // permission rule and fail at the read with their own text. The other refusals keep the default
  // text of a file that was not chosen.
  struct Cas {
    std::string chemin;
    std::optional<std::string> lu;  // none: refused with the given text
    std::string refus = NON_CHOISI;
  } cas[] = {
      {(t / "carte/PLAN.PNG").string(), "png!"},
      {(t / "raccourci/PLAN.PNG").string(), "png!"},
      {(t / "carte/./vrai.png").string(), "vrai"},
      {(t / "carte/notes.txt").string(), std::nullopt},
      {(t / "carte/images/sous.png").string(), std::nullopt},
      {(t / "voisin/autre.png").string(), std::nullopt},
      {(t / "carte/plan.png").string(), std::nullopt},
      {(t / "carte/alias.png").string(), std::nullopt},
      {(t / "carte/../carte/images/../../ailleurs/secret.png").string(), std::nullopt},
      {(t / "carte/absent.png").string(), std::nullopt, "absent.png : le fichier n'est plus à cet endroit."},
      {(t / "carte/dossier.png").string(), std::nullopt, "dossier.png : c'est un dossier, pas un fichier."},
      {"plan.png", std::nullopt},
  };
  for (const auto& c : cas) {
    // The path through raccourci is accepted because the link is a folder on the way; a picture
    // that is itself a link is refused, even when its target lies in the same folder.
    Reponse r = appeler("lire_base64", {{"chemin", c.chemin}});
    if (c.lu) {
      ASSERT_TRUE(r.ok) << c.chemin << " : " << r.texte;
      EXPECT_EQ(r.valeur(), b64(*c.lu)) << c.chemin;
    } else {
      EXPECT_FALSE(r.ok) << c.chemin;
      EXPECT_EQ(r.texte, c.refus) << c.chemin;
    }
  }
  EXPECT_EQ(nombre_permis(), 1u) << "reading a picture grants nothing";
}

// The page's fast path reads by the very same rules: the same bytes, the same refusals.
TEST_F(Documents, RemettreFichierLitCommeLireBase64) {
  // 200,007 bytes with a zero byte and one that is not UTF-8, so a loss in compression, or a stop
  // at the zero byte, would show.
  const std::string octets = std::string("<q>\xE9\0</q>", 7) + std::string(200000, 'q');
  auto exo = t.fichier("cours/Quiz.jqz", octets);
  auto reste = t.fichier("cours/Quiz.jqz.vm-tmp-7c8b-a2d580ff", "reste");
  auto parti = t.fichier("cours/Parti.jqz");
  t.fichier("cours/PLAN.PNG", "png!");
  t.fichier("cours/images/sous.png", "sous");
  fs::remove(parti);
  vm::essais::Tube tube(t / "tube.jqz");
  fs::create_symlink("/dev/zero", t / "zero.jqz");
  fs::create_directory(t / "dossier.jqz");
  vm::essais::fichier_creux(t / "creux.jqz", std::uintmax_t{2} << 30, "<?xml version=\"1.0\"?>");
  // Asked before the grants below, so the refusal comes from the missing grant, and the leftover
  // file must still be there.
  EXPECT_EQ(remis(exo.string()).texte, NON_CHOISI);
  EXPECT_TRUE(fs::exists(reste)) << "nothing done for a file not chosen";
  // The pictures are left out on purpose: PLAN.PNG has to be readable through the grant of the
  // exercise beside it. The deleted file is permitted as well, so that its refusal comes from the
  // read.
  for (const auto& p : {exo, parti, t / "tube.jqz", t / "zero.jqz", t / "dossier.jqz", t / "creux.jqz"}) permettre(etat, p);

  struct Cas {
    fs::path chemin;
    std::optional<std::string> lu;  // none: refused with the given text
    std::string refus = NON_CHOISI;
  } cas[] = {
      {exo, octets},
      {t / "cours/PLAN.PNG", "png!"},
      {t / "cours/images/sous.png", std::nullopt},
      {t / "ailleurs/Quiz.jqz", std::nullopt},
      {parti, std::nullopt, "Parti.jqz : le fichier n'est plus à cet endroit."},
      {t / "tube.jqz", std::nullopt, "tube.jqz : ce n'est pas un fichier ordinaire."},
      {t / "zero.jqz", std::nullopt, "zero.jqz : ce n'est pas un fichier ordinaire."},
      {t / "dossier.jqz", std::nullopt, "dossier.jqz : c'est un dossier, pas un fichier."},
      {t / "creux.jqz", std::nullopt, "creux.jqz : le fichier dépasse 64 Mo."},
  };
  for (const auto& c : cas) {
    auto reponse = std::make_shared<Reponse>();
    // The fast path goes first and under a time limit, since a wait for data would show here; the
    // slower command is then asked for the same file and both answers are compared.
    ASSERT_TRUE(vm::essais::finit_dans([this, reponse, chemin = c.chemin.string()] { *reponse = remis(chemin); },
                                       std::chrono::seconds(10))) << c.chemin;
    Reponse base = appeler("lire_base64", {{"chemin", c.chemin.string()}});
    if (c.lu) {
      ASSERT_TRUE(reponse->ok) << c.chemin << " : " << reponse->texte;
      // Compared as a plain truth value, so that a difference does not print the whole content.
      EXPECT_TRUE(reponse->texte == *c.lu) << c.chemin;
      EXPECT_EQ(base.valeur(), b64(*c.lu)) << c.chemin;
    } else {
      EXPECT_FALSE(reponse->ok) << c.chemin;
      EXPECT_EQ(reponse->texte, c.refus) << c.chemin;
      EXPECT_EQ(base.texte, c.refus) << c.chemin;
    }
  }
  EXPECT_FALSE(fs::exists(reste)) << "opening clears what killed writes left";
  EXPECT_EQ(fs::file_size(t / "creux.jqz"), std::uintmax_t{2} << 30);
  // Only a window's page has an address to fetch.
  Reponse hors = appeler("remettre_fichier", {{"chemin", exo.string()}}, "");
  // The request came with an empty window name. The file is permitted and readable, so the refusal
  // can only come from there being no window to file the bytes under.
  EXPECT_FALSE(hors.ok);
  EXPECT_EQ(hors.texte, "lecture impossible hors d'une fenêtre de Velmora");
}

// An editor window built on a file gets the same read ahead, for that window only; whatever
// remettre_fichier would refuse, or would take long to read, is left for the page to ask.
TEST_F(Documents, PreparerRemiseLitCommeRemettreFichierPourSaFenetre) {
  using vm::documents::preparer_remise;
  using vm::documents::TAILLE_PREPAREE_MAX;
  // The same application as the commands use, so its store can be looked at directly.
  auto& app = application_essai();
  const std::string octets = std::string("<q>\xE9\0</q>", 7) + std::string(100000, 'q');
  auto exo = t.fichier("cours/Quiz.jqz", octets);
  auto non_choisi = t.fichier("cours/Autre.jqz", "<q/>");
  auto parti = t.fichier("cours/Parti.jqz");
  fs::remove(parti);
  vm::essais::Tube tube(t / "tube.jqz");
  fs::create_symlink("/dev/zero", t / "zero.jqz");
  fs::create_directory(t / "dossier.jqz");
  // The two sizes lie on either side of the limit: a file of exactly TAILLE_PREPAREE_MAX bytes is
  // prepared, and one byte more leaves it to the page to ask.
  vm::essais::fichier_creux(t / "limite.jqz", TAILLE_PREPAREE_MAX, "<?xml version=\"1.0\"?>");
  vm::essais::fichier_creux(t / "grand.jqz", TAILLE_PREPAREE_MAX + 1, "<?xml version=\"1.0\"?>");
  for (const auto& p : {exo, parti, t / "tube.jqz", t / "zero.jqz", t / "dossier.jqz", t / "limite.jqz", t / "grand.jqz"})
    permettre(etat, p);

  // No command is sent here: the function is called directly with the window and the path, and
  // answers an address, or nothing when it declines.
  auto prepare = preparer_remise(app, etat, "vm-7", exo.string());
  ASSERT_TRUE(prepare);
  auto route = vm::cadre::route_remise(vm::embarques::chemin_de_requete(*prepare));
  ASSERT_TRUE(route);
  EXPECT_EQ(route->first, "vm-7");
  // The failed attempt must not use the ticket up either: the right window takes the same one on
  // the next line.
  EXPECT_FALSE(app.remises().prendre("vm-8", route->second)) << "another window's ticket is not this one";
  auto gz = app.remises().prendre("vm-7", route->second);
  ASSERT_TRUE(gz);
  EXPECT_TRUE(vm::cadre::decompresser_gzip(*gz) == octets);
  EXPECT_FALSE(app.remises().prendre("vm-7", route->second)) << "served once";
  auto limite = preparer_remise(app, etat, "vm-7", (t / "limite.jqz").string());
  EXPECT_TRUE(limite);
  // Nobody fetches these bytes, so they are dropped from the store that the other tests share.
  if (limite) app.remises().oublier("vm-7");

  // Pairs of window and file for which nothing may be prepared. The last two use the permitted
  // exercise, so only the window name, empty or holding a path, can cause the refusal.
  const std::vector<std::pair<std::string, fs::path>> refus = {
      {"vm-7", non_choisi}, {"vm-7", parti}, {"vm-7", t / "tube.jqz"}, {"vm-7", t / "zero.jqz"},
      {"vm-7", t / "dossier.jqz"}, {"vm-7", t / "grand.jqz"}, {"vm-7", t / "ailleurs.jqz"},
      {"", exo}, {"../x", exo},
  };
  for (const auto& [fenetre, chemin] : refus) {
    auto r = std::make_shared<std::optional<std::string>>();
    // The limit matters for the pipe-like and endless files: preparing must decline them without
    // waiting, as the commands do.
    ASSERT_TRUE(vm::essais::finit_dans([&, r] { *r = preparer_remise(app, etat, fenetre, chemin.string()); },
                                       std::chrono::seconds(10))) << chemin;
    EXPECT_FALSE(*r) << fenetre << " " << chemin;
  }
}

// Here the name is relative to the exercise, and subfolders are allowed. What counts is where the
// path ends once dots and links are followed: ../fiche/images/chat.png leaves the folder and comes
// back, so it is read, while lien/secret.png looks inside but ends elsewhere and is refused.
TEST_F(Documents, LireImageExerciceLitSousLeDossierDeLExerciceSeulement) {
  auto exo = t.fichier("fiche/Exo.jmt", "<x/>");
  permettre(etat, exo);
  t.fichier("fiche/images/chat.png", "chat");
  // Spaces, accents and an upper-case extension in one name, to show that none of them prevents
  // the read.
  t.fichier("fiche/Médias/chât noir.JPG", "noir");
  t.fichier("fiche/a.png", "a");
  t.fichier("fiche/images/notes.txt", "txt");
  t.fichier("ailleurs/secret.png", "secret");
  t.fichier("fiche/images/vrai.png", "vrai");
  fs::create_directory(t / "fiche/images/dossier.png");
  fs::create_symlink(t / "ailleurs/secret.png", t / "fiche/images/fuite.png");  // a link out of the folder
  fs::create_symlink("vrai.png", t / "fiche/images/alias.png");                 // a link that stays inside
  fs::create_directory_symlink(t / "ailleurs", t / "fiche/lien");
  // This exercise is never permitted, so its picture stays refused although it exists in the right
  // place.
  auto autre = t.fichier("autre/Non.jmt", "<x/>");
  t.fichier("autre/images/chat.png", "autre chat");

  struct Cas {
    std::string exercice, nom;
    std::optional<std::string> lu;  // none: refused
    // Unlike in the earlier tables, an empty text means that the wording of the refusal is not
    // checked, only that there is one.
    std::string refus = "";
  } cas[] = {
      {exo, "images/chat.png", "chat"},
      {exo, "Médias/chât noir.JPG", "noir"},
      {exo, "a.png", "a"},
      {exo, "./images/../a.png", "a"},
      {exo, "../fiche/images/chat.png", "chat"},
      {exo, "images/alias.png", "vrai"},
      {exo, "images/fuite.png", std::nullopt, "images/fuite.png : fichier hors du dossier de l'exercice"},
      {exo, "lien/secret.png", std::nullopt, "lien/secret.png : fichier hors du dossier de l'exercice"},
      {exo, "../ailleurs/secret.png", std::nullopt, "../ailleurs/secret.png : fichier hors du dossier de l'exercice"},
      {exo, (t / "ailleurs/secret.png").string(), std::nullopt},
      {exo, "images/notes.txt", std::nullopt, "images/notes.txt : nom de fichier refusé"},
      {exo, "images/absent.png", std::nullopt, "images/absent.png : fichier introuvable"},
      {exo, "images/dossier.png", std::nullopt},
      {exo, "", std::nullopt},
      {autre, "images/chat.png", std::nullopt, NON_CHOISI},
      {"content://x/Exo.jmt", "images/chat.png", std::nullopt, NON_CHOISI},
  };
  for (const auto& c : cas) {
    // A link that stays inside the exercise's folder is read here, whereas lire_base64 refuses a
    // picture that is a link; the two commands keep different rules.
    Reponse r = appeler("lire_image_exercice", {{"exercice", c.exercice}, {"nom", c.nom}});
    if (c.lu) {
      ASSERT_TRUE(r.ok) << c.nom << " : " << r.texte;
      EXPECT_EQ(r.valeur(), b64(*c.lu)) << c.nom;
    } else {
      EXPECT_FALSE(r.ok) << c.nom;
      if (!c.refus.empty()) {
        EXPECT_EQ(r.texte, c.refus) << c.nom;
      }
    }
  }
  EXPECT_EQ(nombre_permis(), 1u) << "reading a picture grants nothing";
}

// Three answers are possible: true or false for a name directly in the folder of a permitted file,
// and null elsewhere, so the page learns nothing about other folders. A folder counts as existing,
// but what lies inside it is already elsewhere: serie/images gives true, serie/images/x.png gives
// null.
TEST_F(Documents, ExoExisteRepondSeulementDansLeDossierDUnFichierPermis) {
  auto exo = t.fichier("serie/Exo1.jqz");
  t.fichier("serie/Exo2.jqz");
  fs::create_directory(t / "serie/images");
  t.fichier("autre/Exo3.jqz");
  permettre(etat, exo);
  struct Cas {
    std::string chemin;
    json attendu;
  } cas[] = {
      {(t / "serie/Exo2.jqz").string(), true},
      {(t / "serie/Exo9.jqz").string(), false},
      {(t / "serie/images").string(), true},
      {(t / "autre/Exo3.jqz").string(), nullptr},
      {(t / "serie/images/x.png").string(), nullptr},
      {"content://doc/Exo2.jqz", nullptr},
  };
  for (const auto& c : cas) EXPECT_EQ(appeler("exo_existe", {{"chemin", c.chemin}}).valeur(), c.attendu) << c.chemin;
}

// ---------------------------------------------------------------------------------------
// Saving

json ecriture(const std::optional<fs::path>& chemin, const std::string& octets, const std::string& ext = "jqz",
              bool sous = false) {
  // The arguments of one save. Without a path, chemin is sent as null rather than left out. The
  // default name follows the extension, while the filter label stays the same whatever the
  // extension.
  return {{"chemin", chemin ? json(chemin->string()) : json(nullptr)},
          {"contenuB64", b64(octets)},
          {"defautNom", "Sans titre." + ext},
          {"filtre", "Fichiers VQuiz (*.jqz)"},
          {"ext", ext},
          {"sous", sous}};
}

// The announced extension decides, not the one in the path: an existing, permitted file is refused
// under cfg, png, htm, txt or an empty extension, and JQZ is refused because case counts.
TEST_F(Documents, EcrireFichierRefuseAvantToutDialogueLesExtensionsInconnues) {
  // A permitted settings file and picture must never become exercises.
  auto cfg = t.fichier("reglages/english8.cfg", "cfg d'origine");
  auto image = t.fichier("cours/plan.png", "png d'origine");
  permettre(etat, cfg);
  permettre(etat, image);
  for (const auto& [cible, ext] : std::vector<std::pair<fs::path, std::string>>{
           {cfg, "cfg"}, {image, "png"}, {image, "PNG"}, {cfg, "JQZ"}, {cfg, ""}, {cfg, "htm"}, {cfg, "txt"}}) {
    Reponse r = appeler("ecrire_fichier", ecriture(cible, "<q/>", ext));
    EXPECT_FALSE(r.ok) << ext;
    EXPECT_EQ(r.texte, "type de fichier refusé : " + ext);
  }
  // No dialog was opened, so the refusal came before the user could be asked where to save.
  EXPECT_TRUE(dialogues->fichiers.empty());
  EXPECT_EQ(contenu(cfg), "cfg d'origine");
  EXPECT_EQ(contenu(image), "png d'origine");

  // Every kind's, unit's and unit package's extension is accepted.
  for (const std::string ext : {"jqz", "jcl", "jmx", "jcw", "jmt", "jtl", "jsk", "vmu", "zip"}) {
    // The file exists and is permitted, so each accepted extension writes in place and needs no
    // scripted dialog.
    auto f = t.fichier("ok/Fichier." + ext, "avant");
    permettre(etat, f);
    Reponse r = appeler("ecrire_fichier", ecriture(f, "après", ext));
    ASSERT_TRUE(r.ok) << ext << " : " << r.texte;
    EXPECT_EQ(contenu(f), "après") << ext;
  }
  EXPECT_TRUE(dialogues->fichiers.empty());
}

// Unreadable content is tried with a permitted path, where the file must not be touched, and with
// no path, where a dialog would otherwise open for a save that cannot succeed.
TEST_F(Documents, EcrireFichierRefuseUnContenuIllisibleAvantToutDialogue) {
  auto exo = t.fichier("Quiz.jqz", "avant");
  permettre(etat, exo);
  json args = ecriture(exo, "");
  args["contenuB64"] = "pas du base64 !";
  Reponse r = appeler("ecrire_fichier", args);
  EXPECT_FALSE(r.ok);
  // Only the mention of base64 is required, so the rest of the message may change freely.
  EXPECT_NE(r.texte.find("base64"), std::string::npos) << r.texte;
  args["chemin"] = nullptr;
  EXPECT_FALSE(appeler("ecrire_fichier", args).ok);
  EXPECT_TRUE(dialogues->fichiers.empty());
  EXPECT_EQ(contenu(exo), "avant");
}

// A save goes in place for a permitted file of the right kind, or for a new file of that kind
// beside a permitted one. In the other cases the user is asked. The cases share one state, so
// grants and files made by one remain for those after it.
TEST_F(Documents, EcrireFichierSansDialogueOuAvecSelonLeChemin) {
  auto exo = t.fichier("serie/Quiz 1.jqz", "v1");
  auto existant = t.fichier("serie/Quiz 3.jqz", "ne pas écraser");
  auto cloze = t.fichier("serie/Texte.jcl", "cloze");
  permettre(etat, exo);
  permettre(etat, cloze);
  // The one answer given to the dialogs of this test. Its folder is made beforehand because saving
  // does not create missing folders.
  auto choisi = t / "choisi/Choisi.jqz";
  fs::create_directories(choisi.parent_path());

  struct Cas {
    const char* quoi;
    std::optional<fs::path> chemin;
    bool sous;
    bool dialogue;
  } cas[] = {
      {"the permitted file: in place", exo, false, false},
      {"save as asks even for a permitted file", exo, true, true},
      {"next file of a series, upper-case extension: in place", t / "serie/Quiz 2.JQZ", false, false},
      {"an existing file beside it: asks", existant, false, true},
      {"another extension than the kind's: asks", t / "serie/Quiz 4.jcl", false, true},
      {"a permitted file of another kind: asks", cloze, false, true},
      {"a new file in a folder holding no permitted file: asks", t / "ailleurs/Quiz.jqz", false, true},
      {"no path: asks", std::nullopt, false, true},
      {"a document address: asks", fs::path("content://doc/Quiz.jqz"), false, true},
  };
  for (const auto& c : cas) {
    // Cleared on each turn, so that the number of requests below belongs to the current case.
    dialogues->fichiers.clear();
    // An answer is scripted only where a dialog is expected. A dialog that should not open finds
    // an empty script, which acts as a cancel, and the path check then fails.
    if (c.dialogue) dialogues->reponses_fichier.push_back(choisi.string());
    // The label of the case is also the content saved, so reading the file back proves that this
    // very case wrote it.
    Reponse r = appeler("ecrire_fichier", ecriture(c.chemin, c.quoi, "jqz", c.sous));
    ASSERT_TRUE(r.ok) << c.quoi << " : " << r.texte;
    fs::path ecrit = c.dialogue ? choisi : *c.chemin;
    EXPECT_EQ(r.valeur(), ecrit.string()) << c.quoi;
    EXPECT_EQ(contenu(ecrit), c.quoi);
    EXPECT_TRUE(est_permis(etat, ecrit)) << c.quoi;
    // The recent files hold the canonical path, so the expected one is resolved before the
    // comparison.
    EXPECT_EQ(recents().front(), fs::canonical(ecrit).string()) << c.quoi;
    EXPECT_TRUE(temporaires_dans(ecrit.parent_path()).empty());
    ASSERT_EQ(dialogues->fichiers.size(), c.dialogue ? 1u : 0u) << c.quoi;
    if (c.dialogue) {
      const auto& [enregistrer, demande] = dialogues->fichiers[0];
      EXPECT_TRUE(enregistrer);
      // Dialogs propose a base name, the title's spaces kept.
      EXPECT_EQ(demande.nom, "Sans titre.jqz");
      EXPECT_EQ(demande.dossier, vm::fichiers::dossier_des_nouveaux());
      EXPECT_FALSE(demande.titre);
      ASSERT_EQ(demande.filtres.size(), 1u);
      EXPECT_EQ(demande.filtres[0].libelle, "Fichiers VQuiz (*.jqz)");
      EXPECT_EQ(demande.filtres[0].extensions, std::vector<std::string>{"jqz"});
    }
  }
  // These two were proposed as targets without being chosen in a dialog, and must be intact after
  // the whole table.
  EXPECT_EQ(contenu(existant), "ne pas écraser");
  EXPECT_EQ(contenu(cloze), "cloze");
}

// A name that is not UTF-8 ("\xe9t\xe9.jqz" in Latin-1) reaches the page in its text form
// and comes back in it: the save writes the very file, and its autosave copy is offered
// under its own name, never under one with replacement marks.
TEST_F(Documents, UnNomQuiNEstPasUtf8SEnregistreSurPlace) {
  const std::string nom = "\xe9t\xe9.jqz";
  auto exo = t.fichier(nom, "avant");
  permettre(etat, exo);
  // The form in which the page knows the file; the byte E9 alone is not valid UTF-8 and could not
  // travel in JSON as it is.
  const std::string texte = vm::hote::texte_de_nom(exo.native());
  Reponse r = appeler("ecrire_fichier", ecriture(fs::path(texte), "après"));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), texte);
  EXPECT_EQ(contenu(exo), "après");
  // The folder must hold this single name in its original bytes: a second entry would mean a save
  // under a converted name or a temporary file left behind.
  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(t.chemin())) noms.push_back(e.path().filename().native());
  EXPECT_EQ(noms, std::vector<std::string>{nom});
  EXPECT_TRUE(dialogues->fichiers.empty());

  ASSERT_EQ(appeler("secours_ecrire", {{"chemin", texte}, {"contenuB64", b64("copie")}}).texte, "true");
  EXPECT_EQ(contenu(t / (nom + ".bak")), "copie");
  // The copy is dated one second after the exercise, since only a newer copy is offered.
  dater(exo, 1700000000, 0);
  dater(t / (nom + ".bak"), 1700000001, 0);
  json info = appeler("secours_info", {{"chemin", texte}}).valeur();
  ASSERT_TRUE(info.is_object()) << info.dump();
  EXPECT_EQ(info["chemin"], vm::hote::texte_de_nom((t / (nom + ".bak")).native()));
  // The offered address is sent back as it was received, and it has to lead to the copy with the
  // unusual name.
  EXPECT_EQ(appeler("lire_base64", {{"chemin", info["chemin"]}}).valeur(), b64("copie"));
}

// Two ways for a save to end without a file: the user cancels, which answers null and grants
// nothing, or the write fails, which answers the system's error text.
TEST_F(Documents, EcrireFichierAnnuleOuEchoue) {
  dialogues->reponses_fichier.push_back(std::nullopt);
  Reponse r = appeler("ecrire_fichier", ecriture(std::nullopt, "x"));
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(nombre_permis(), 0u);

  // A chosen path whose write fails stays permitted and is not a recent file.
  auto impossible = t / "absent/Quiz.jqz";
  // The parent folder is not made, so the write is certain to fail.
  dialogues->reponses_fichier.push_back(impossible.string());
  r = appeler("ecrire_fichier", ecriture(std::nullopt, "x"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "No such file or directory");
  // The choice in the dialog is what grants the path, before the write is tried; the recent files
  // are updated only once a write has succeeded.
  EXPECT_TRUE(est_permis(etat, impossible));
  EXPECT_TRUE(recents().empty());
  EXPECT_FALSE(fs::exists(t / "absent"));
}

// Reading a file records, for each window, the version it then holds. A save compares that version
// with the disk, so the first window to save goes through and the second, whose version is now out
// of date, is asked.
TEST_F(Documents, DeuxFenetresSurUnFichierLaSecondeEnregistrementDemande) {
  using vm::fichiers::ResultatDialogue;
  auto f = t.fichier("classe/Quiz.jqz", "version 0");
  auto ailleurs = t / "classe/Quiz (2).jqz";
  permettre(etat, f);
  json lire = {{"chemin", f.string()}};
  // Both windows hold "version 0" after these two reads; without them there would be no recorded
  // version for the save to compare.
  ASSERT_TRUE(appeler("lire_base64", lire, "vm-1").ok);
  ASSERT_TRUE(appeler("lire_base64", lire, "vm-2").ok);

  // The first to save writes in place, asked nothing.
  ASSERT_TRUE(appeler("ecrire_fichier", ecriture(f, "de A"), "vm-1").ok);
  EXPECT_TRUE(dialogues->messages.empty());

  // The second is asked: title, the file's name, overwrite / save as / cancel.
  dialogues->reponses_message.push_back(ResultatDialogue::de_libelle("Annuler"));
  // The window vm-2 still holds the 9 bytes of "version 0" while the disk now has the 4 bytes of
  // "de A", so the change shows in the size even if the two file times were equal.
  Reponse r = appeler("ecrire_fichier", ecriture(f, "de B !"), "vm-2");
  EXPECT_EQ(r.texte, "null") << "cancelled: the page stays unsaved";
  ASSERT_EQ(dialogues->messages.size(), 1u);
  const auto& q = dialogues->messages[0];
  EXPECT_EQ(q.titre, "Velmora");
  // Only the beginning of the message is fixed: it must name the file and say that it changed on
  // disk.
  EXPECT_EQ(q.message.rfind("« Quiz.jqz » a été modifié sur le disque", 0), 0u) << q.message;
  EXPECT_EQ(q.boutons, vm::fichiers::Boutons::oui_non_annuler_perso);
  EXPECT_EQ(q.libelles, (std::vector<std::string>{"Écraser", "Enregistrer sous…", "Annuler"}));
  EXPECT_EQ(contenu(f), "de A");

  // Save as: both versions are kept, and the window now holds the other file.
  dialogues->reponses_message.push_back(ResultatDialogue::de_libelle("Enregistrer sous…"));
  dialogues->reponses_fichier.push_back(ailleurs.string());
  // Two answers are used up in order: the question is answered by "Enregistrer sous…", which then
  // opens the save dialog.
  r = appeler("ecrire_fichier", ecriture(f, "de B !"), "vm-2");
  EXPECT_EQ(r.valeur(), ailleurs.string());
  EXPECT_EQ(contenu(f), "de A");
  EXPECT_EQ(contenu(ailleurs), "de B !");
  EXPECT_EQ(dialogues->fichiers.size(), 1u);

  // Overwrite (its text, or the Yes role): B's version replaces A's; A, saving again, is asked
  // in turn, while B's own next save is not.
  dialogues->messages.clear();
  ASSERT_TRUE(appeler("lire_base64", lire, "vm-2").ok);  // B opens the file again
  ASSERT_TRUE(appeler("lire_base64", lire, "vm-1").ok);
  // This save makes vm-2 out of date again, although it has just read the file.
  ASSERT_TRUE(appeler("ecrire_fichier", ecriture(f, "de A, 2"), "vm-1").ok);
  dialogues->reponses_message.push_back(ResultatDialogue::de_libelle("Écraser"));
  ASSERT_TRUE(appeler("ecrire_fichier", ecriture(f, "de B, sa version"), "vm-2").ok);
  EXPECT_EQ(contenu(f), "de B, sa version");
  EXPECT_EQ(dialogues->messages.size(), 1u);
  ASSERT_TRUE(appeler("ecrire_fichier", ecriture(f, "de B, suite"), "vm-2").ok);
  EXPECT_EQ(dialogues->messages.size(), 1u) << "its own last save is what it holds";
  // The answer may also come as a role with an empty label; Role::oui must count as overwriting,
  // like the text "Écraser".
  dialogues->reponses_message.push_back(ResultatDialogue{ResultatDialogue::Role::oui, ""});
  ASSERT_TRUE(appeler("ecrire_fichier", ecriture(f, "de A, 3"), "vm-1").ok);
  EXPECT_EQ(dialogues->messages.size(), 2u);
  EXPECT_EQ(contenu(f), "de A, 3");
}

// The time is compared to the nanosecond and the size separately, so either one alone reveals a
// change. A file that has been deleted brings no question and is simply written again.
TEST_F(Documents, UnChangementParUnAutreProgrammeSeVoitAuTempsOuALaTaille) {
  using vm::fichiers::ResultatDialogue;
  auto f = t.fichier("Quiz.jqz", "12345");
  permettre(etat, f);
  dater(f, 1700000000, 500);
  ASSERT_TRUE(appeler("lire_base64", {{"chemin", f.string()}}).ok);
  struct Cas {
    const char* quoi;
    std::function<void()> changer;
    bool demande;
  } cas[] = {
      {"untouched", [] {}, false},
      {"same size, a nanosecond later", [&] { dater(f, 1700000000, 501); }, true},
      {"same time, another size", [&] { t.fichier("Quiz.jqz", "123456"); dater(f, 1700000000, 500); }, true},
      {"deleted: nothing left to lose", [&] { fs::remove(f); }, false},
  };
  for (const auto& c : cas) {
    // The window's view of the file, as read before each case.
    if (fs::exists(f)) {
      // Content and time are put back to 5 bytes at 500 nanoseconds and the file is read again, so
      // that each case starts from a version the window really holds.
      t.fichier("Quiz.jqz", "12345");
      dater(f, 1700000000, 500);
      ASSERT_TRUE(appeler("lire_base64", {{"chemin", f.string()}}).ok);
    }
    c.changer();
    dialogues->messages.clear();
    // Scripted for every case, even those that expect no question: if one were asked after all, it
    // would be cancelled and the null answer would give it away.
    dialogues->reponses_message.push_back(ResultatDialogue::de_libelle("Annuler"));
    Reponse r = appeler("ecrire_fichier", ecriture(f, "de la fenêtre"));
    EXPECT_EQ(dialogues->messages.size(), c.demande ? 1u : 0u) << c.quoi;
    EXPECT_EQ(r.texte == "null", c.demande) << c.quoi;
    if (!c.demande) {
      EXPECT_EQ(contenu(f), "de la fenêtre") << c.quoi;
    }
    // Drops the answer that a case without a question left in the queue, so that it cannot serve
    // the next case.
    dialogues->reponses_message.clear();
  }
}

// Bytes sent past the bridge are written as they came, once, and only by the window that sent them.
TEST_F(Documents, EcrireFichierPrendLesOctetsEnvoyesParLaFenetre) {
  // The store the commands take sent bytes from; the test deposits into it directly, in place of a
  // page.
  auto& envois = application_essai().envois();
  auto exo = t.fichier("Quiz.jqz", "avant");
  permettre(etat, exo);
  // Accents, a line break, a zero byte and more than 300,000 bytes in all: content that would show
  // any conversion or cut on the way.
  const std::string octets = std::string("<?xml?>\n<q>Élève « déjà » \xE2\x80\xA6</q>") + '\0' + "fin" + std::string(300000, 'x');
  // The same arguments as an ordinary save, with the base64 text removed and the ticket in its
  // place.
  auto envoi = [&](const std::string& ticket) {
    json args = ecriture(exo, "");
    args.erase("contenuB64");
    args["envoi"] = ticket;
    return args;
  };
  std::string ticket = envois.deposer("vm-7", octets);
  Reponse r = appeler("ecrire_fichier", envoi(ticket), "vm-8");
  EXPECT_FALSE(r.ok) << "another window's ticket";
  EXPECT_EQ(r.texte, "contenu envoyé introuvable (expiré ou déjà écrit)");
  EXPECT_EQ(contenu(exo), "avant");

  // Deposited afresh, so this test does not depend on whether the refused attempt of vm-8 used up
  // the first ticket.
  ticket = envois.deposer("vm-7", octets);
  r = appeler("ecrire_fichier", envoi(ticket), "vm-7");
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), exo.string());
  EXPECT_EQ(contenu(exo), octets);
  EXPECT_TRUE(temporaires_dans(exo.parent_path()).empty());

  // The ticket was spent by the save just above, so repeating the request must fail and leave the
  // file as written.
  r = appeler("ecrire_fichier", envoi(ticket), "vm-7");
  EXPECT_FALSE(r.ok) << "written once";
  EXPECT_EQ(r.texte, "contenu envoyé introuvable (expiré ou déjà écrit)");
  EXPECT_FALSE(appeler("ecrire_fichier", envoi("pas un ticket"), "vm-7").ok);
  EXPECT_EQ(contenu(exo), octets);
  EXPECT_TRUE(dialogues->fichiers.empty());

  // The autosave copy takes its bytes the same way.
  ticket = envois.deposer("vm-7", "copie é");
  r = appeler("secours_ecrire", {{"chemin", exo.string()}, {"envoi", ticket}}, "vm-7");
  EXPECT_EQ(r.texte, "true");
  EXPECT_EQ(contenu(t / "Quiz.jqz.bak"), "copie é");
  // The spent ticket is refused here as well, and the copy already on disk must survive the failed
  // attempt.
  r = appeler("secours_ecrire", {{"chemin", exo.string()}, {"envoi", ticket}}, "vm-7");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(contenu(t / "Quiz.jqz.bak"), "copie é");
}

// ---------------------------------------------------------------------------------------
// Autosave copy

TEST_F(Documents, SecoursEcrireSeulementPourUnFichierPermis) {
  // For an exercise that is not permitted the command succeeds with the answer false and writes
  // nothing. Unreadable content is different: that is an error, and the earlier copy stays as it
  // was.
  auto exo = t.fichier("Quiz.jqz", "enregistré");
  auto bak = t / "Quiz.jqz.bak";
  EXPECT_EQ(appeler("secours_ecrire", {{"chemin", exo.string()}, {"contenuB64", b64("copie")}}).texte, "false");
  EXPECT_FALSE(fs::exists(bak));

  permettre(etat, exo);
  Reponse r = appeler("secours_ecrire", {{"chemin", exo.string()}, {"contenuB64", b64("copie")}});
  EXPECT_EQ(r.texte, "true");
  EXPECT_EQ(contenu(bak), "copie");
  // The autosave goes to the file ending in .bak; the exercise itself must keep its saved content.
  EXPECT_EQ(contenu(exo), "enregistré");
  EXPECT_TRUE(temporaires_dans(bak.parent_path()).empty());

  r = appeler("secours_ecrire", {{"chemin", exo.string()}, {"contenuB64", "%%%"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(contenu(bak), "copie");

  // Even when permitted, a document address gets false: it is not a path on disk that a copy could
  // be put beside.
  permettre(etat, "content://doc/Quiz.jqz");
  EXPECT_EQ(appeler("secours_ecrire", {{"chemin", "content://doc/Quiz.jqz"}, {"contenuB64", b64("x")}}).texte,
            "false");
}

// The copy holds the answer key: it is never readable by more users than the exercise,
// whatever the umask or an older copy's mode.
TEST_F(Documents, SecoursPrendLeModeDeLExercice) {
  struct Cas {
    mode_t exercice;
    // No value means that no copy exists before the save.
    std::optional<mode_t> ancienne_copie;
  };
  // The umask applies to the whole process, so the old one is kept and put back at the end. Under
  // 022 a file created with 0666 would get 0644, which is wider than 0600 or 0640, so the copy's
  // mode has to be set on purpose.
  const mode_t masque = ::umask(022);
  // The fourth case starts with an older copy at 0644, which must be narrowed to 0600. The last
  // exercise is read-only for its owner, and its copy must still be written and end up at 0400.
  for (const Cas& c : {Cas{0600, std::nullopt}, Cas{0640, std::nullopt}, Cas{0644, std::nullopt},
                       Cas{0600, 0644}, Cas{0400, std::nullopt}}) {
    // A failure shows the mode in decimal: 0600 appears as 384.
    SCOPED_TRACE(c.exercice);
    auto exo = t.fichier("Secret.jqz", "enregistré");
    auto bak = t / "Secret.jqz.bak";
    // Removes the copy of the previous case, whose mode could otherwise be taken for the result of
    // this one.
    fs::remove(bak);
    if (c.ancienne_copie) {
      t.fichier("Secret.jqz.bak", "ancienne");
      ::chmod(bak.c_str(), *c.ancienne_copie);
    }
    ::chmod(exo.c_str(), c.exercice);
    permettre(etat, exo);
    EXPECT_EQ(appeler("secours_ecrire", {{"chemin", exo.string()}, {"contenuB64", b64("copie")}}).texte, "true");
    struct stat st {};
    ASSERT_EQ(::stat(bak.c_str(), &st), 0);
    // The mask keeps the permission bits and leaves out the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, c.exercice);
    EXPECT_EQ(contenu(bak), "copie");
    ::chmod(exo.c_str(), 0600);
  }
  ::umask(masque);
}

// A copy is offered only when the exercise is permitted and the copy is strictly newer, to the
// nanosecond. The answer gives its path and its time in milliseconds.
TEST_F(Documents, SecoursInfoOffreUneCopiePlusRecenteQueLeFichier) {
  auto exo = t.fichier("Quiz.jqz", "enregistré");
  auto bak = t.fichier("Quiz.jqz.bak", "copie");
  dater(exo, 1700000000, 500000000);
  // Asked anew at each call, since the date of the copy changes between calls.
  auto info = [&] { return appeler("secours_info", {{"chemin", exo.string()}}).valeur(); };

  dater(bak, 1700000001, 987654321);
  EXPECT_EQ(info(), nullptr) << "not a permitted exercise";
  // The copy cannot be read yet either; it becomes readable further down, once it has been
  // offered.
  EXPECT_FALSE(appeler("lire_base64", {{"chemin", bak.string()}}).ok);

  // The times around the limit of 1700000000.500000000: equal or older gives null, one nanosecond
  // more gives an offer. The part below a millisecond is cut off, so 500000001 ns gives ...000500
  // and 987654321 ns gives ...001987.
  permettre(etat, exo);
  struct Cas {
    time_t s;
    long ns;
    json attendu;
  } cas[] = {
      {1700000000, 500000000, nullptr},  // as old as the file
      {1700000000, 499999999, nullptr},  // older by a nanosecond
      {1699999999, 999999999, nullptr},
      {1700000000, 500000001, json{{"chemin", bak.string()}, {"ms", 1700000000500u}}},
      {1700000001, 987654321, json{{"chemin", bak.string()}, {"ms", 1700000001987u}}},
  };
  for (const auto& c : cas) {
    dater(bak, c.s, c.ns);
    EXPECT_EQ(info(), c.attendu) << c.s << "." << c.ns;
  }
  // Offered: the page may now read it.
  EXPECT_EQ(appeler("lire_base64", {{"chemin", bak.string()}}).valeur(), b64("copie"));

  fs::remove(bak);
  EXPECT_EQ(info(), nullptr) << "no copy";
}

// The link is made now and its target is dated 1800000000, both later than the exercise at
// 1700000000, so the age would justify an offer; being a link is what rules it out.
TEST_F(Documents, SecoursInfoNOffreJamaisUnLien) {
  auto exo = t.fichier("Quiz.jqz", "enregistré");
  auto secret = t.fichier("prive/cle", "secret");
  dater(exo, 1700000000, 0);
  dater(secret, 1800000000, 0);
  fs::create_symlink(secret, t / "Quiz.jqz.bak");
  permettre(etat, exo);
  EXPECT_EQ(appeler("secours_info", {{"chemin", exo.string()}}).texte, "null");
  // Asking must not have granted a read of the link, which would have given out the content of
  // prive/cle.
  EXPECT_EQ(appeler("lire_base64", {{"chemin", (t / "Quiz.jqz.bak").string()}}).texte, NON_CHOISI);
}

// The answer tells whether the exercise is permitted, not whether a copy was there: false leaves
// the copy in place, and true also comes when there was nothing to delete.
TEST_F(Documents, SecoursEffacer) {
  auto exo = t.fichier("Quiz.jqz");
  auto bak = t.fichier("Quiz.jqz.bak", "copie");
  EXPECT_EQ(appeler("secours_effacer", {{"chemin", exo.string()}}).texte, "false");
  EXPECT_TRUE(fs::exists(bak)) << "not permitted: left alone";
  permettre(etat, exo);
  EXPECT_EQ(appeler("secours_effacer", {{"chemin", exo.string()}}).texte, "true");
  EXPECT_FALSE(fs::exists(bak));
  EXPECT_TRUE(fs::exists(exo));
  EXPECT_EQ(appeler("secours_effacer", {{"chemin", exo.string()}}).texte, "true") << "no copy: still true";
}

}  // namespace

namespace {

// A map saved beside a different picture of the same name: asked, and the exercise is only
// written with the picture its sizes and zones belong to.
TEST_F(Documents, CarteAvecUneAutreImageDuMemeNomDemandeAvantDeRemplacer) {
  using vm::fichiers::ResultatDialogue;
  struct Cas {
    const char* quoi;
    // With no value the test double never calls back, like a box closed without an answer; the
    // command must still finish, and treat it as a refusal.
    std::optional<ResultatDialogue> reponse;
    bool remplace;
  };
  const std::vector<Cas> cas{
      {"Remplacer", ResultatDialogue::de_libelle("Remplacer"), true},
      {"Annuler", ResultatDialogue::de_libelle("Annuler"), false},
      {"boîte fermée", std::nullopt, false},
  };
  for (const auto& c : cas) {
    // The label doubles as a folder name, so each case has its own map and picture and the cases
    // do not affect each other.
    const fs::path dossier = t / c.quoi;
    auto exo = t.fichier(std::string(c.quoi) + "/carte.jmt", "<jmt largeur=\"400\"/>");
    auto image = t.fichier(std::string(c.quoi) + "/plan.png", "ancienne image 400");
    permettre(etat, exo);
    dialogues->messages.clear();
    dialogues->reponses_message.push_back(c.reponse);
    // The picture travels with the exercise: imageJmm gives the name it should have beside the map
    // and its bytes in base64.
    json args = {{"chemin", exo.string()},
                 {"contenuB64", b64("<jmt largeur=\"800\"/>")},
                 {"defautNom", "carte.jmt"},
                 {"filtre", "Fichiers VMap (*.jmt)"},
                 {"ext", "jmt"},
                 {"sous", false},
                 {"imageJmm", {{"nom", "plan.png"}, {"source", b64("nouvelle image 800")}}}};
    Reponse r = appeler("ecrire_fichier", args);
    ASSERT_TRUE(r.ok) << c.quoi << r.texte;
    ASSERT_EQ(dialogues->messages.size(), 1u) << c.quoi;
    EXPECT_EQ(dialogues->messages[0].message, "Remplacer l'image existante ?\n\nplan.png");
    EXPECT_EQ(dialogues->messages[0].libelles, (std::vector<std::string>{"Remplacer", "Annuler"}));
    // Map and picture change together or not at all. A new map of width 800 beside the old picture
    // of width 400 would have zones that do not fit.
    if (c.remplace) {
      EXPECT_EQ(r.valeur(), exo.string());
      EXPECT_EQ(contenu(exo), "<jmt largeur=\"800\"/>");
      EXPECT_EQ(contenu(image), "nouvelle image 800");
    } else {
      EXPECT_EQ(r.valeur(), nullptr) << c.quoi;
      EXPECT_EQ(contenu(exo), "<jmt largeur=\"400\"/>") << c.quoi;
      EXPECT_EQ(contenu(image), "ancienne image 400") << c.quoi;
    }
    EXPECT_TRUE(temporaires_dans(dossier).empty());
  }

  // The same picture already there, or none yet: no question.
  dialogues->messages.clear();
  auto exo = t.fichier("meme/carte.jmt", "<jmt/>");
  t.fichier("meme/plan.png", "image");
  permettre(etat, exo);
  // plan.png is already there with the same bytes and autre.png does not exist yet, so neither
  // save would destroy anything.
  for (const char* nom : {"plan.png", "autre.png"}) {
    Reponse r = appeler("ecrire_fichier", {{"chemin", exo.string()},
                                           {"contenuB64", b64("<jmt v=\"2\"/>")},
                                           {"defautNom", "carte.jmt"},
                                           {"filtre", "F"},
                                           {"ext", "jmt"},
                                           {"sous", false},
                                           {"imageJmm", {{"nom", nom}, {"source", b64("image")}}}});
    ASSERT_TRUE(r.ok) << r.texte;
    EXPECT_EQ(r.valeur(), exo.string());
  }
  EXPECT_TRUE(dialogues->messages.empty());
}

}  // namespace

// A file read by the fast path is the version the window holds: a change another program
// makes afterwards is asked about at the next save.
TEST_F(Documents, RemettreFichierNoteLaVersionDeLaFenetre) {
  auto f = t.fichier("Quiz.jqz", "12345");
  permettre(etat, f);
  dater(f, 1700000000, 500);
  // Read through remettre_fichier alone, without lire_base64, so the version that the save
  // compares can only have been recorded by the fast path.
  ASSERT_TRUE(remis(f.string(), "vm-5").ok);
  // One nanosecond later with the same size: the smallest change that has to be noticed.
  dater(f, 1700000000, 501);
  dialogues->reponses_message.push_back(vm::fichiers::ResultatDialogue::de_libelle("Annuler"));
  // Sent from vm-5, the window that did the reading, because the recorded version belongs to that
  // window.
  Reponse r = appeler("ecrire_fichier", ecriture(f, "de la fenêtre"), "vm-5");
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(dialogues->messages.size(), 1u);
  EXPECT_EQ(contenu(f), "12345");
}
