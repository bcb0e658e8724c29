/*
 * Exercises the commands that check, read, write, copy, open and package the files of a unit,
 * together with the grants that decide which paths they may touch. A typical test permits a unit
 * file, has quellan_verifier note the exercises near it, grants an output folder, then tries
 * accepted and refused paths. The grants sit in the Etat that the test shares with its dispatcher,
 * so the order of the calls matters. Some tests call the functions directly instead, because they
 * need the exception itself or the calling thread's own identity. The last ones lower process
 * limits to provoke failures that a normal run would not meet.
 */
#include <gtest/gtest.h>
#include <glib.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "banc_commandes.hpp"
#include "dossier_temporaire.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "hote/noms_octets.hpp"
#include "outils_externes.hpp"
#include "quellan/autorisations.hpp"
#include "quellan/cles.hpp"
#include "quellan/commandes_quellan.hpp"
#include "quellan/copie_quellan.hpp"

namespace fs = std::filesystem;
using namespace vm::quellan;
using vm::essais::contenu;
using vm::essais::DossierTemporaire;
using vm::essais::Reponse;
using vm::essais::temporaires_dans;
using vm::hote::Dispatcher;
using vm::hote::Etat;
using vm::hote::json;
using vm::hote::Requete;

namespace {

// File contents cross the commands as base64, in the replies of quellan_lire and in contenuB64;
// "A" becomes "QQ==". GLib allocates the text, so it is copied before g_free releases it.
std::string en_base64(const std::string& octets) {
  gchar* t = g_base64_encode(reinterpret_cast<const guchar*>(octets.data()), octets.size());
  std::string r = t;
  g_free(t);
  return r;
}

// The five commands behind a real dispatcher; tasks on threads of their own, as on the
// runtime; pages "opened" are only recorded.
class Quellan : public ::testing::Test {
 protected:
  // Each task gets a detached thread that nothing joins, so a test has to wait for the reply
  // before it ends and the fixture's members go away.
  Quellan() : d_(etat, nullptr, [](std::function<void()> t) { std::thread(std::move(t)).detach(); }) {
    enregistrer_commandes_quellan(d_, [this](const std::string& a) { ouvertes.push_back(a); });
  }

  // The reply may come from another thread after this method has returned, so the callback shares
  // ownership of the promise, which cannot be copied. A command must answer once: a second
  // set_value would throw.
  std::future<Reponse> envoyer(const std::string& nom, json args) {
    auto promesse = std::make_shared<std::promise<Reponse>>();
    auto futur = promesse->get_future();
    EXPECT_TRUE(d_.traiter(Requete{nom, std::move(args), "vm-0",
                                   [promesse](bool ok, std::string t) { promesse->set_value({ok, std::move(t)}); }}));
    return futur;
  }
  // Waits without a time limit, so a command that keeps its callback and never answers hangs the
  // test here.
  Reponse appeler(const std::string& nom, json args) { return envoyer(nom, std::move(args)).get(); }
  Reponse copier(const fs::path& source, const fs::path& destination) {
    return appeler("quellan_copier", {{"source", source}, {"destination", destination}});
  }
  // The check is not fatal: a command that succeeds by mistake is reported with its reply, and the
  // caller still compares the returned text.
  std::string echec(const std::string& nom, json args) {
    auto r = appeler(nom, std::move(args));
    EXPECT_FALSE(r.ok) << nom << " " << r.texte;
    return r.texte;
  }

  // A unit folder U holding a permitted unit file, so that verifier notes its exercises.
  fs::path unite_ouverte(const std::string& dossier = "U") {
    // LireExercicesMediasEtFichiersPermis compares this content byte for byte, so a change here
    // has to be made there too.
    auto u = t.fichier(dossier + "/unite.vmu", "<!-- variante: vmu -->\n{}");
    vm::fichiers::permettre(etat, u);
    return u;
  }

  DossierTemporaire t;
  Etat etat;
  std::vector<std::string> ouvertes;

 private:
  // Declared after the state and the list it refers to, so it is built last and destroyed first.
  Dispatcher d_;
};

}  // namespace

// A key resolves the links of the part of the path that exists and appends the missing rest, so a
// folder can be granted before it is created and still compare equal later. Any ".." gives no key,
// even in "reel/..", which exists; callers must treat that as a refusal. This differs from
// cle_chemin, which follows ".." when the path resolves.
TEST(CleProfonde, CheminsExistantsManquantsEtRefuses) {
  DossierTemporaire t;
  t.fichier("reel/a.jqz");
  fs::create_directory_symlink(t / "reel", t / "dedans");
  fs::create_directory_symlink(t.chemin().parent_path(), t / "dehors");
  const std::string latin1 = "lat\xe9.jqz";  // not UTF-8: bytes kept as they are
  struct Cas {
    fs::path entree;
    std::optional<fs::path> attendu;
  } cas[] = {
      {t / "reel/a.jqz", t / "reel/a.jqz"},
      {t.chemin().string() + "//reel/./a.jqz/", t / "reel/a.jqz"},
      {t / "dedans/a.jqz", t / "reel/a.jqz"},                                // link resolved into the folder
      {t / "dehors" / t.chemin().filename() / "x", t / "x"},                 // and out of it then back
      {t / "x/Unité 2/index.htm", t / "x/Unité 2/index.htm"},                // missing tail appended as typed
      {t / "dedans/Unité 2", t / "reel/Unité 2"},
      {t / latin1, t / latin1},
      {t / "reel/a.jqz/sous", t / "reel/a.jqz/sous"},                        // a file used as a folder
      {t / "a/../reel", std::nullopt},                                       // ".." anywhere: no key
      {t / "reel/..", std::nullopt},
      {"absent-relatif-vm/x.htm", std::nullopt},                             // no ancestor in the working folder
      {"", std::nullopt},
      {"/", fs::path("/")},
  };
  for (const auto& c : cas) EXPECT_EQ(cle_profonde(c.entree), c.attendu) << c.entree;
  EXPECT_FALSE(ancetre_ou_egal(t / "reel", t / "dehors"));
  // Links are resolved before the comparison: "dedans/a.jqz" becomes "reel/a.jqz", which lies
  // under "reel".
  EXPECT_TRUE(ancetre_ou_egal(t / "reel", t / "dedans/a.jqz"));
  EXPECT_TRUE(ancetre_ou_egal(t / "reel", t / "reel"));
  EXPECT_FALSE(ancetre_ou_egal(t / "re", t / "reel"));  // whole components only
  // A path without a key is under no folder, although "a/../reel" reads like "reel" itself.
  EXPECT_FALSE(ancetre_ou_egal(t / "reel", t / "a/../reel"));
}

// Only what follows the last dot counts, so "a.tar.GZ" gives "gz". A name that starts with its
// only dot has no extension, nor has one that ends with a dot, while a trailing slash is ignored.
// Lowercasing covers accented letters, and each byte that is not valid UTF-8 becomes U+FFFD, the
// three bytes ef bf bd.
TEST(ExtMin, ExtensionsEnMinuscules) {
  struct Cas {
    const char* chemin;
    const char* attendu;
  } cas[] = {
      {"/x/PAGE.HTM", "htm"}, {"Son.MP3", "mp3"},  {"/x/.htm", ""},     {"page.htm.", ""},
      {"/x/a.tar.GZ", "gz"},  {"/x/dossier.JQZ/", "jqz"}, {"/x/sans", ""}, {"/", ""},
      {"/x/É.ÉTÉ", "été"},    {"/x/a.\xe9t\xe9", "\xef\xbf\xbdt\xef\xbf\xbd"},
  };
  for (const auto& c : cas) EXPECT_EQ(ext_min(c.chemin), c.attendu) << c.chemin;
  // The est_ext tests are given an extension already lowercased and without its dot, as ext_min
  // returns it.
  EXPECT_TRUE(est_ext_page(ext_min("PAGE.HTM")));
  EXPECT_TRUE(est_ext_media(ext_min("Son.MP3")));
  EXPECT_FALSE(est_ext_exercice(ext_min("oral.jsk")));
}

// The result is built from the folders that hold the files, so a single file gives its own folder
// and an empty list gives none. For "a/b/y.jqz" and "a/z/w.jcl" the folders "a/b" and "a/z" share
// "a". Swapping the paths changes nothing, as the two rows with x.jqz and y.jqz show.
TEST(DossierCommun, PlusProfondDossierPartage) {
  DossierTemporaire t;
  t.fichier("a/b/c/x.jqz");
  t.fichier("a/b/y.jqz");
  t.fichier("a/z/w.jcl");
  struct Cas {
    std::vector<fs::path> chemins;
    std::optional<fs::path> attendu;
  } cas[] = {
      {{}, std::nullopt},
      {{t / "a/b/y.jqz"}, t / "a/b"},
      {{t / "a/b/y.jqz", t / "a/b/c/x.jqz"}, t / "a/b"},
      {{t / "a/b/c/x.jqz", t / "a/b/y.jqz"}, t / "a/b"},
      {{t / "a/b/y.jqz", t / "a/z/w.jcl"}, t / "a"},
      {{t / "x/../y.jqz", t / "a/b/y.jqz"}, t / "a/b"},  // a path without key is skipped
      {{t / "a/b/y.jqz", "/etc/hosts"}, fs::path("/")},  // unrelated folders meet at the root
  };
  for (const auto& c : cas) EXPECT_EQ(dossier_commun(c.chemins), c.attendu);
}

// An exercise is noted only if it exists, is a file and has an exercise extension. The missing
// file, the .jsk file and the folder named like an exercise each break one of these, and both sets
// must stay empty after them.
TEST(Droits, AccordsEtQuestions) {
  DossierTemporaire t;
  Etat etat;
  auto exo = t.fichier("cours/exo.jqz");
  t.fichier("cours/oral.jsk");
  fs::create_directory(t / "cours/dossier.jqz");
  noter_exercice(etat, t / "absent.jqz");
  noter_exercice(etat, t / "cours/oral.jsk");
  noter_exercice(etat, t / "cours/dossier.jqz");
  EXPECT_TRUE(etat.droits_quellan.avec([](auto& d) { return d.exercices_notes.empty() && d.dossiers_medias.empty(); }));
  noter_exercice(etat, exo);
  // Another spelling of the same path has the same key, so the count stays at one.
  noter_exercice(etat, t.chemin().string() + "/cours//exo.jqz");
  EXPECT_EQ(etat.droits_quellan.avec([](auto& d) { return d.exercices_notes.size(); }), 1u);
  EXPECT_TRUE(exercice_note(etat, exo));
  // Noting cours/exo.jqz opens the media at any depth below "cours", but not those one level up.
  // The question is about the path alone: chat.png is never created.
  EXPECT_TRUE(media_lisible(etat, t / "cours/images/sous/chat.png"));
  EXPECT_FALSE(media_lisible(etat, t / "chat.png"));

  accorder_dossier(etat, t / "sortie/Unité 2", false);  // need not exist
  EXPECT_TRUE(ecriture_permise(etat, *cle_profonde(t / "sortie/Unité 2/index.htm")));
  // The granted folder is not itself a file to write, yet page_permise accepts it. "Unité 22"
  // shares the first letters of "Unité 2" but is another folder, so it gets nothing.
  EXPECT_FALSE(ecriture_permise(etat, *cle_profonde(t / "sortie/Unité 2")));
  EXPECT_TRUE(page_permise(etat, *cle_profonde(t / "sortie/Unité 2")));
  EXPECT_FALSE(page_permise(etat, *cle_profonde(t / "sortie/Unité 22/index.htm")));
}

TEST(Droits, RacineEtDossierPersonnelRefuses) {
  Etat etat;
  const fs::path maison = *cle_profonde(g_get_home_dir());
  const fs::path nouveau = maison / ("vm-essai-unite-" + std::to_string(::getpid()));
  // True only for the exact refusal. A grant that goes through, or an error with another text,
  // gives false and fails the expectation.
  auto refuse = [&](const fs::path& p, bool choisi) {
    try {
      accorder_dossier(etat, p, choisi);
    } catch (const vm::hote::ErreurCommande& e) {
      return std::string(e.what()) == "dossier refusé";
    }
    return false;
  };
  // The root and the parent of the home folder are refused even when chosen. The home folder
  // depends on the flag: refused with false here, accepted with true further down.
  EXPECT_TRUE(refuse("/", true));
  EXPECT_TRUE(refuse(maison.parent_path(), true));
  EXPECT_TRUE(refuse(maison, false));
  EXPECT_TRUE(refuse("x/../y", true));
  EXPECT_EQ(etat.droits_quellan.avec([](auto& d) { return d.dossiers_ecriture.size(); }), 0u);
  accorder_dossier(etat, nouveau, false);  // a new folder in the home folder
  accorder_dossier(etat, maison, true);    // the home folder itself, picked by the teacher
  // Both grants are kept although the first folder lies inside the second: overlapping entries are
  // not merged.
  EXPECT_EQ(etat.droits_quellan.avec([](auto& d) { return d.dossiers_ecriture.size(); }), 2u);
  // Granting is only a record and must not create the folder on disk.
  EXPECT_FALSE(fs::exists(nouveau));
}

// Without a unit file, the folder is accepted when its exercises have been noted and it is exactly
// their deepest common folder. For U/a.jqz and U/sous/b.jcl that is U, so the first call fails
// only because quellan_verifier has not run yet.
TEST_F(Quellan, AutoriserSelonFichierUniteOuExercices) {
  auto u = unite_ouverte();
  auto a = t.fichier("U/a.jqz");
  auto b = t.fichier("U/sous/b.jcl");
  // Present on disk but not permitted: a unit file that merely lies in U/sous does not make that
  // folder grantable.
  t.fichier("U/sous/sous.vmu");
  json args = {{"racine", (t / "U").string()}, {"cheminUnite", nullptr}, {"exercices", {a, b}}};
  EXPECT_EQ(echec("quellan_autoriser", args), "dossier d'unité non autorisé");  // never verified
  EXPECT_TRUE(appeler("quellan_verifier", {{"chemins", {a, b}}}).ok);
  EXPECT_EQ(appeler("quellan_autoriser", args).texte, "true");
  EXPECT_TRUE(ecriture_permise(etat, t / "U/index.htm"));

  // The two texts separate two stages. "inconnu" answers a racine that is no existing folder: a
  // file, a missing path, an empty text or a content address. "non autorisé" answers a real folder
  // that the unit file or the exercises do not justify, as when unite.vmu lies above or below it
  // instead of directly inside.
  struct Cas {
    json args;
    const char* texte;
  } cas[] = {
      {{{"racine", (t / "U/sous").string()}, {"exercices", {a, b}}}, "dossier d'unité non autorisé"},  // not the common folder
      {{{"racine", (t / "U/sous").string()}, {"cheminUnite", u}, {"exercices", json::array()}}, "dossier d'unité non autorisé"},
      {{{"racine", t.chemin().string()}, {"cheminUnite", u}, {"exercices", json::array()}}, "dossier d'unité non autorisé"},
      {{{"racine", a.string()}, {"exercices", {a}}}, "dossier d'unité inconnu"},
      {{{"racine", (t / "absent").string()}, {"exercices", {a}}}, "dossier d'unité inconnu"},
      {{{"racine", ""}, {"exercices", {a}}}, "dossier d'unité inconnu"},
      {{{"racine", "content://x"}, {"exercices", {a}}}, "dossier d'unité inconnu"},
  };
  for (const auto& c : cas) EXPECT_EQ(echec("quellan_autoriser", c.args), c.texte) << c.args.dump();

  // A permitted unit file lying directly in the folder is enough, without exercises.
  auto v = t.fichier("V/unite.vmu");
  vm::fichiers::permettre(etat, v);
  EXPECT_EQ(appeler("quellan_autoriser", {{"racine", (t / "V").string()}, {"cheminUnite", v}, {"exercices", json::array()}}).texte,
            "true");
  // exercices is a required key even when a unit file would be enough, whereas cheminUnite may be
  // left out, as the first rows above do.
  EXPECT_EQ(echec("quellan_autoriser", {{"racine", (t / "U").string()}}),
            "invalid args `exercices` for command `quellan_autoriser`: command quellan_autoriser missing required key exercices");
}

// A unit file named on the command line is permitted, not chosen: it grants its own folder,
// never the home folder, which only a unit the teacher picked in a dialog may.
TEST_F(Quellan, UneUniteDeLaLigneDeCommandeNAccordeJamaisLeDossierPersonnel) {
  // The real home folder is used, but only for questions about grants, so nothing is written
  // there. The process id in the name keeps it apart from files already present and from parallel
  // runs.
  const fs::path maison = *cle_profonde(g_get_home_dir());
  const fs::path unite_maison = maison / ("vm-essai-" + std::to_string(::getpid()) + ".vmu");  // never written
  const json dans_maison = {{"racine", maison.string()}, {"cheminUnite", unite_maison}, {"exercices", json::array()}};
  vm::fichiers::permettre_hors_dialogue(etat, unite_maison);
  EXPECT_EQ(echec("quellan_autoriser", dans_maison), "dossier refusé");
  // A refused request must leave no partial grant behind, for writing or for opening pages.
  EXPECT_FALSE(ecriture_permise(etat, maison / "index.htm"));
  EXPECT_FALSE(page_permise(etat, maison / "Documents" / "ex.htm"));

  auto propre = t.fichier("W/unite.vmu");
  vm::fichiers::permettre_hors_dialogue(etat, propre);
  EXPECT_EQ(appeler("quellan_autoriser", {{"racine", (t / "W").string()}, {"cheminUnite", propre},
                                          {"exercices", json::array()}}).texte, "true");
  EXPECT_TRUE(ecriture_permise(etat, t / "W" / "index.htm"));
  EXPECT_FALSE(ecriture_permise(etat, t / "index.htm"));

  // The same home unit picked in the open dialog afterwards.
  vm::fichiers::permettre(etat, unite_maison);
  // These are the same arguments as in the refused call. Only the file's mark has changed, from
  // permitted to chosen, and that is what opens the home folder.
  EXPECT_EQ(appeler("quellan_autoriser", dans_maison).texte, "true");
  EXPECT_TRUE(ecriture_permise(etat, maison / "index.htm"));
}

// The reply tells which paths exist, and noting is a separate effect. The neighbour and the folder
// are both reported true, but only a.jqz is noted, being an exercise near a permitted unit file.
// Listed twice, it gives one key in the reply and one note.
TEST_F(Quellan, VerifierNoteSeulementPresDUneUnitePermise) {
  auto a = t.fichier("U/a.jqz", "A");
  auto voisin = t.fichier("Autre/b.jqz", "B");  // beside no permitted unit file
  fs::create_directory(t / "U/dossier");
  unite_ouverte();
  auto r = appeler("quellan_verifier", {{"chemins", {a, voisin, t / "U/dossier", t / "U/absent.jqz", a, "content://a.jqz"}}});
  ASSERT_TRUE(r.ok) << r.texte;
  json attendu = {{a.string(), true}, {voisin.string(), true}, {(t / "U/dossier").string(), true},
                  {(t / "U/absent.jqz").string(), false}, {"content://a.jqz", false}};
  EXPECT_EQ(r.valeur(), attendu);
  EXPECT_EQ(appeler("quellan_verifier", {{"chemins", json::array()}}).texte, "{}");
  EXPECT_EQ(appeler("quellan_lire", {{"chemin", a}}).valeur(), en_base64("A"));
  EXPECT_EQ(echec("quellan_lire", {{"chemin", voisin}}), "fichier non autorisé : b.jqz");
  EXPECT_EQ(etat.droits_quellan.avec([](auto& d) { return d.exercices_notes.size(); }), 1u);
}

// The rows are readable for different reasons: a.jqz and the .jcl are noted, the sound lies below
// a noted exercise's folder, and the .cfg and the unit file are permitted. parent.png is one level
// above U and has none of these.
TEST_F(Quellan, LireExercicesMediasEtFichiersPermis) {
  auto a = t.fichier("U/a.jqz", "exo");
  auto son = t.fichier("U/sons/profond/son.mp3", "son");
  auto dessus = t.fichier("parent.png", "png");
  // The byte e9 alone is not valid UTF-8 and could not travel in JSON. texte_de_nom gives the name
  // a text form, and the successful read shows that the command gets the real bytes back from it.
  auto latin1 = t.fichier("U/lat\xe9.jcl", "latin");
  auto cfg = t.fichier("ailleurs/choisi.cfg", "cfg");
  vm::fichiers::permettre(etat, cfg);
  unite_ouverte();
  EXPECT_EQ(echec("quellan_lire", {{"chemin", a}}), "fichier non autorisé : a.jqz");  // before verifier
  appeler("quellan_verifier", {{"chemins", {a, vm::hote::texte_de_nom(latin1.string())}}});
  struct Cas {
    fs::path chemin;
    std::string attendu;
  } cas[] = {{a, "exo"}, {son, "son"}, {cfg, "cfg"}, {latin1, "latin"}, {t / "U/unite.vmu", "<!-- variante: vmu -->\n{}"}};
  for (const auto& c : cas) {
    auto r = appeler("quellan_lire", {{"chemin", vm::hote::texte_de_nom(c.chemin.string())}});
    ASSERT_TRUE(r.ok) << c.chemin << r.texte;
    EXPECT_EQ(r.valeur(), en_base64(c.attendu));
  }
  EXPECT_EQ(echec("quellan_lire", {{"chemin", dessus}}), "fichier non autorisé : parent.png");
  EXPECT_EQ(echec("quellan_lire", {{"chemin", t / "U/absent.mp3"}}), "fichier non autorisé : absent.mp3");
  // A noted exercise keeps its right after deletion, so this read fails on opening with the
  // system's text, while a medium that is missing gets the plain refusal above.
  fs::remove(a);
  EXPECT_EQ(echec("quellan_lire", {{"chemin", a}}), "a.jqz : No such file or directory");
}

// Sorts the cited paths into usable names and lines of explanation. "sous/./images/Île de Ré.png"
// is normalised and dropped as a duplicate, and "sous/page.htm", not being a medium, appears in
// neither list. The folder must have been authorised first, hence the failing call before
// quellan_autoriser.
TEST_F(Quellan, MediasCitesPrisDansLeDossierDeLUniteSeulement) {
  auto u = unite_ouverte();
  auto b = t.fichier("U/sous/b.jqz");
  auto c = t.fichier("U/autre/c.jcl");
  t.fichier("U/sous/images/Île de Ré.png", "png");
  t.fichier("U/sous/sons/cri d'été.mp3", "mp3");
  t.fichier("U/autre/fond.jpg", "jpg");
  t.fichier("U/commun/x.png", "x");  // in the unit's folder, beside none of its exercises
  t.fichier("ailleurs/secret.png", "secret");
  fs::create_symlink(t / "ailleurs/secret.png", t / "U/sous/images/lien.png");
  fs::create_directories(t / "U/sous/images/dossier.png");
  const json racine = (t / "U").string();
  const json relatifs = {"sous/images/Île de Ré.png", "sous/sons/cri d'été.mp3", "sous/./images/Île de Ré.png",
                         "autre/fond.jpg",           "sous/images/absent.png",  "commun/x.png",
                         "../ailleurs/secret.png",   (t / "ailleurs/secret.png").string(),
                         "sous/images/lien.png",     "sous/images/dossier.png", "sous/page.htm"};
  EXPECT_EQ(echec("quellan_medias_cites", {{"racine", racine}, {"relatifs", relatifs}}), "dossier d'unité non autorisé");
  appeler("quellan_verifier", {{"chemins", {b, c}}});
  ASSERT_EQ(appeler("quellan_autoriser", {{"racine", racine}, {"cheminUnite", u}, {"exercices", {b, c}}}).texte, "true");

  auto r = appeler("quellan_medias_cites", {{"racine", racine}, {"relatifs", relatifs}});
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur()["noms"], json({"sous/images/Île de Ré.png", "sous/sons/cri d'été.mp3", "autre/fond.jpg"}));
  // The lines do not follow the order of the request: "commun/x.png" was given sixth but comes
  // last. It lies inside the unit, yet no noted exercise's folder contains it.
  EXPECT_EQ(r.valeur()["lignes"], json({
                                       "sous/images/absent.png : fichier introuvable",
                                       "../ailleurs/secret.png : fichier hors du dossier de l'exercice",
                                       (t / "ailleurs/secret.png").string() + " : fichier hors du dossier de l'exercice",
                                       "sous/images/lien.png : fichier hors du dossier de l'exercice",
                                       "sous/images/dossier.png : fichier illisible",
                                       "commun/x.png : fichier hors du dossier de l'exercice",
                                   }));
  // A racine without a grant, an empty one and a missing folder inside the granted U all get the
  // same text.
  for (const json& autre : {json((t / "ailleurs").string()), json(""), json((t / "U/absent").string())})
    EXPECT_EQ(echec("quellan_medias_cites", {{"racine", autre}, {"relatifs", relatifs}}), "dossier d'unité non autorisé");
}

// Pages and media follow opposite rules when the target exists: a page is replaced and answers
// "true", a medium is kept and answers "false". Missing folders are created on the way, "sortie"
// itself included.
TEST_F(Quellan, EcrirePagesEtMedias) {
  accorder_dossier(etat, t / "sortie", false);
  const std::string page = en_base64("<html></html>");
  EXPECT_EQ(appeler("quellan_ecrire", {{"chemin", t / "sortie/index.htm"}, {"contenuB64", page}, {"media", false}}).texte, "true");
  EXPECT_EQ(appeler("quellan_ecrire", {{"chemin", t / "sortie/pages/a.htm"}, {"contenuB64", page}, {"media", false}}).texte, "true");
  EXPECT_EQ(contenu(t / "sortie/pages/a.htm"), "<html></html>");
  EXPECT_EQ(appeler("quellan_ecrire", {{"chemin", t / "sortie/index.htm"}, {"contenuB64", en_base64("neuf")}, {"media", false}}).texte, "true");
  EXPECT_EQ(contenu(t / "sortie/index.htm"), "neuf");  // a page is replaced

  t.fichier("sortie/sounds/chat.mp3", "ancien");
  // The content is not valid base64 on purpose. Answering "false" and not an error shows that the
  // existing file is noticed before the content is decoded.
  EXPECT_EQ(appeler("quellan_ecrire", {{"chemin", t / "sortie/sounds/chat.mp3"}, {"contenuB64", "pas du base64"}, {"media", true}}).texte,
            "false");
  EXPECT_EQ(contenu(t / "sortie/sounds/chat.mp3"), "ancien");  // a medium is kept

  // The media flag and the extension must agree, so a.htm is refused as a medium. Paths that have
  // no key, with ".." or a content address, fail earlier with their own text.
  struct Cas {
    json args;
    std::string texte;
  } cas[] = {
      {{{"chemin", t / "sortie/a.php"}, {"contenuB64", page}, {"media", false}}, "écriture non autorisée : a.php"},
      {{{"chemin", t / "sortie/a.htm"}, {"contenuB64", page}, {"media", true}}, "écriture non autorisée : a.htm"},
      {{{"chemin", t / "sortie"}, {"contenuB64", page}, {"media", false}}, "écriture non autorisée : sortie"},
      {{{"chemin", t / "ailleurs/a.htm"}, {"contenuB64", page}, {"media", false}}, "écriture non autorisée : a.htm"},
      {{{"chemin", t / "sortie/x/../a.htm"}, {"contenuB64", page}, {"media", false}}, "chemin refusé"},
      {{{"chemin", "content://sortie/a.htm"}, {"contenuB64", page}, {"media", false}}, "chemin refusé"},
  };
  for (const auto& c : cas) EXPECT_EQ(echec("quellan_ecrire", c.args), c.texte) << c.args.dump();
  EXPECT_FALSE(fs::exists(t / "sortie/a.htm"));
  // "abc" is not a whole base64 group of four characters. The page must fail to decode before
  // anything is created at its path.
  EXPECT_FALSE(appeler("quellan_ecrire", {{"chemin", t / "sortie/b.htm"}, {"contenuB64", "abc"}, {"media", false}}).ok);
  EXPECT_FALSE(fs::exists(t / "sortie/b.htm"));
}

TEST_F(Quellan, OuvrirSeulementUnePageEcrite) {
  accorder_dossier(etat, t / "sortie", false);
  t.fichier("sortie/index.htm", "x");
  t.fichier("ailleurs/index.htm", "x");
  EXPECT_EQ(appeler("quellan_ouvrir_page", {{"chemin", t / "sortie/index.htm"}}).texte, "null");
  ASSERT_EQ(ouvertes.size(), 1u);
  EXPECT_EQ(ouvertes[0], "file://" + (t / "sortie/index.htm").string());
  for (auto p : {t / "sortie/absent.htm", t / "ailleurs/index.htm", t / "sortie/index.htm.txt"})
    EXPECT_EQ(echec("quellan_ouvrir_page", {{"chemin", p}}), "page non autorisée") << p;
  // The path names the page just opened, but ".." is refused before the page is considered, hence
  // the different text.
  EXPECT_EQ(echec("quellan_ouvrir_page", {{"chemin", t / "sortie/../sortie/index.htm"}}), "chemin refusé");
  EXPECT_EQ(ouvertes.size(), 1u);
}

TEST_F(Quellan, UneCommandeDeBoucleRepondPendantLEcritureDUnGrosMedia) {
  accorder_dossier(etat, t / "sortie", false);
  // 200 MiB, or 209,715,200 bytes, so that decoding and writing are still going on when the second
  // command has answered. A much smaller size could finish first and make the "not ready" check
  // below fail.
  const std::string video(200u << 20, 'v');
  auto ecriture = envoyer("quellan_ecrire", {{"chemin", t / "sortie/video.mp4"}, {"contenuB64", en_base64(video)}, {"media", true}});
  // The write runs as a task: the loop is free at once for the next command.
  auto verif = envoyer("quellan_verifier", {{"chemins", {t / "sortie"}}});
  // With no waiting time allowed, the reply must already be there when envoyer returns, so
  // quellan_verifier has to run on the calling thread and not as a task.
  ASSERT_EQ(verif.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_NE(ecriture.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(ecriture.get().texte, "true");
  EXPECT_EQ(fs::file_size(t / "sortie/video.mp4"), video.size());
}

namespace {

// The text a direct call fails with, or "" when it succeeds.
std::string texte_echec(const std::function<void()>& f) {
  // Only command errors become text. Anything else, such as std::bad_alloc, passes through and
  // fails the test, which the copy under a memory limit relies on.
  try {
    f();
  } catch (const vm::hote::ErreurCommande& e) {
    return e.what();
  }
  return "";
}

// A soft resource limit for the scope's length; the old one comes back at its end.
class LimiteTemporaire {
 public:
  // Only the soft limit changes, so an ordinary process can put the old one back. The value must
  // not exceed the hard limit, which setrlimit would refuse. The limit holds for the whole
  // process, other threads included.
  LimiteTemporaire(int ressource, rlim_t valeur) : ressource_(ressource) {
    ::getrlimit(ressource_, &avant_);
    rlimit l = avant_;
    l.rlim_cur = valeur;
    ::setrlimit(ressource_, &l);
  }
  ~LimiteTemporaire() { ::setrlimit(ressource_, &avant_); }
  // A copy would restore the old limit a second time, possibly in the middle of another scope.
  LimiteTemporaire(const LimiteTemporaire&) = delete;
  LimiteTemporaire& operator=(const LimiteTemporaire&) = delete;

 private:
  int ressource_;
  rlimit avant_{};
};

// The process's virtual size, from the kernel's own count.
rlim_t taille_virtuelle() {
  // The kernel gives the figure in kB after the seven characters of "VmSize:", and stoull skips
  // the blanks. "VmSize:   2048 kB" gives 2048 * 1024 = 2,097,152 bytes.
  std::ifstream f("/proc/self/status");
  std::string ligne;
  while (std::getline(f, ligne))
    if (ligne.rfind("VmSize:", 0) == 0) return static_cast<rlim_t>(std::stoull(ligne.substr(7))) * 1024;
  return 0;
}

// One real byte, then an extension that reads as zeros and takes hardly any disk space where the
// file system supports holes. The temporary stream closes at the end of its statement, so the byte
// is written before the resize.
void fichier_creux(const fs::path& p, std::uintmax_t taille) {
  std::ofstream(p, std::ios::binary).put('v');
  fs::resize_file(p, taille);
}

}  // namespace

// A copy needs a right at both ends: a source that may be read and a media path inside a granted
// folder. Links are followed before either is judged, so a link inside U or sortie that leads to
// "ailleurs" gives no access.
TEST_F(Quellan, CopierUnMediaLisibleVersUnDossierAccorde) {
  auto exo = t.fichier("U/a.jqz");
  auto chat = t.fichier("U/images/chat.png", "png");
  t.fichier("ailleurs/x.png", "secret");
  fs::create_directory_symlink(t / "ailleurs", t / "U/images/lien");
  fs::create_symlink(t / "ailleurs/x.png", t / "U/images/lien.png");
  fs::create_directories(t / "U/images/dossier.png");
  unite_ouverte();
  appeler("quellan_verifier", {{"chemins", {exo}}});
  accorder_dossier(etat, t / "sortie", false);
  // The folder has to exist already here, only so that the link leading out of it can be placed
  // inside.
  fs::create_directories(t / "sortie");
  fs::create_directory_symlink(t / "ailleurs", t / "sortie/dehors");
  auto tube = t / "U/tube.mp3";
  ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
  // Permitted by name, so that the copy gets past the rights check and it is the file's type that
  // stops it.
  vm::fichiers::permettre(etat, tube);

  EXPECT_EQ(copier(chat, t / "sortie/images/chat.png").texte, "true");  // the folder made on the way
  EXPECT_EQ(contenu(t / "sortie/images/chat.png"), "png");
  EXPECT_TRUE(temporaires_dans(t / "sortie/images").empty());
  t.fichier("U/images/chat.png", "neuf");
  // The source now holds "neuf", but the target from the first copy stays: a medium is not
  // refreshed by copying it again.
  EXPECT_EQ(copier(chat, t / "sortie/images/chat.png").texte, "false");  // a medium present is kept
  EXPECT_EQ(contenu(t / "sortie/images/chat.png"), "png");

  struct Cas {
    fs::path source, destination;
    std::string texte;
  } cas[] = {
      {t / "ailleurs/x.png", t / "sortie/x.png", "fichier non autorisé : x.png"},       // beside no noted exercise
      {t / "U/images/lien.png", t / "sortie/x.png", "fichier non autorisé : lien.png"},  // a link out of the unit
      {t / "U/images/lien/x.png", t / "sortie/x.png", "fichier non autorisé : x.png"},
      {t / "U/images/absent.png", t / "sortie/x.png", "fichier non autorisé : absent.png"},
      {t / "U/images/dossier.png", t / "sortie/x.png", "fichier non autorisé : dossier.png"},
      {tube, t / "sortie/tube.mp3", "tube.mp3 : Invalid argument"},  // a pipe would never end
      {chat, t / "ailleurs/y.png", "écriture non autorisée : y.png"},
      {chat, t / "sortie/dehors/y.png", "écriture non autorisée : y.png"},  // a link out of the granted folder
      {chat, t / "sortie/y.htm", "écriture non autorisée : y.htm"},          // media only
      {chat, t / "sortie", "écriture non autorisée : sortie"},
      {chat, t / "sortie/x/../y.png", "chemin refusé"},
      {chat, "content://sortie/y.png", "chemin refusé"},
  };
  for (const auto& c : cas) EXPECT_EQ(echec("quellan_copier", {{"source", c.source}, {"destination", c.destination}}), c.texte) << c.source << " -> " << c.destination;
  // Checked after all the refusals, so that a target created and then reported as an error would
  // show up.
  for (auto p : {t / "sortie/x.png", t / "sortie/tube.mp3", t / "ailleurs/y.png", t / "sortie/y.htm"}) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_EQ(contenu(t / "ailleurs/x.png"), "secret");
}

TEST_F(Quellan, CopierDansUnDossierSansDroitDEcritureDonneLeTexteDuSysteme) {
  auto exo = t.fichier("U/a.jqz");
  auto chat = t.fichier("U/images/chat.png", "png");
  unite_ouverte();
  appeler("quellan_verifier", {{"chemins", {exo}}});
  accorder_dossier(etat, t / "sortie", false);
  fs::create_directories(t / "sortie/fige");
  // Others may cross the temporary folder, so the changed identity below can still reach the
  // source. Without this the same text could come from reading the source instead of writing the
  // target.
  fs::permissions(t.chemin(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(t / "sortie/fige", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root writes anywhere: this thread alone checks files as an ordinary user while it copies.
  const bool root = ::geteuid() == 0;
  // setfsuid acts on the calling thread alone. The copy is therefore called directly: through the
  // dispatcher it would run on a thread that still has root's rights.
  if (root) ::setfsuid(65534);
  std::string texte = texte_echec([&] { quellan_copier(etat, chat, t / "sortie/fige/chat.png"); });
  // Root's identity comes back before the checks and the permission change that follow.
  if (root) ::setfsuid(0);
  EXPECT_EQ(texte, "Permission denied");
  EXPECT_FALSE(fs::exists(t / "sortie/fige/chat.png"));
  EXPECT_TRUE(temporaires_dans(t / "sortie/fige").empty());
  // Write access is given back so that anything inside the folder can be deleted afterwards.
  fs::permissions(t / "sortie/fige", fs::perms::owner_all);
}

// The source is 4 MiB and the limit 1 MiB, so writing starts normally and fails after 1,048,576
// bytes at most. By default SIGXFSZ would end the process; ignored, it lets the write return an
// error whose system text is "File too large".
TEST_F(Quellan, UneCopieInterrompueNeLaisseRienALaPlaceDuMedia) {
  auto exo = t.fichier("U/a.jqz");
  auto film = t / "U/videos/film.mp4";
  fs::create_directories(film.parent_path());
  fichier_creux(film, 4u << 20);
  unite_ouverte();
  appeler("quellan_verifier", {{"chemins", {exo}}});
  accorder_dossier(etat, t / "sortie", false);
  const auto cible = t / "sortie/videos/film.mp4";
  std::string texte;
  {
    // Files may not grow past 1 MiB: the copy fails part way, as on a full disk.
    auto ancien = std::signal(SIGXFSZ, SIG_IGN);
    LimiteTemporaire limite(RLIMIT_FSIZE, 1u << 20);
    texte = texte_echec([&] { quellan_copier(etat, film.string(), cible.string()); });
    std::signal(SIGXFSZ, ancien);
  }
  EXPECT_EQ(texte, "File too large");
  // Nothing half-written that a later build would keep as "already there".
  EXPECT_FALSE(fs::exists(cible));
  EXPECT_TRUE(temporaires_dans(cible.parent_path()).empty());
  // "true" and not "false" confirms that the failed attempt left nothing that counts as a medium
  // already present.
  EXPECT_EQ(copier(film, cible).texte, "true");
  EXPECT_EQ(fs::file_size(cible), 4u << 20);
}

// Shows that the copy works in pieces: 192 MiB must go through while the address space may grow by
// 64 MiB only. quellan_lire runs first under the same limit and has to fail, which proves that the
// limit really is too small for the whole file.
TEST_F(Quellan, UnGrosMediaEstCopieSansEtreChargeEnEntier) {
  auto exo = t.fichier("U/a.jqz");
  auto film = t / "U/videos/film.mp4";
  fs::create_directories(film.parent_path());
  const std::uintmax_t taille = 192u << 20;
  fichier_creux(film, taille);
  unite_ouverte();
  appeler("quellan_verifier", {{"chemins", {exo}}});
  accorder_dossier(etat, t / "sortie", false);
  const auto cible = t / "sortie/videos/film.mp4";
  bool lu_en_entier = true;
  // A starting value that is neither a success nor a system text, so a copy that was not reached
  // cannot pass for a good one.
  std::string texte = "non essayé";
  {
    // The process may grow by 64 MiB only, a third of the video.
    LimiteTemporaire limite(RLIMIT_AS, taille_virtuelle() + (64u << 20));
    try {
      // Called directly, so that std::bad_alloc arrives here instead of being met inside a
      // dispatcher task.
      quellan_lire(etat, film.string());
    } catch (const std::bad_alloc&) {
      lu_en_entier = false;
    }
    texte = texte_echec([&] { quellan_copier(etat, film.string(), cible.string()); });
  }
  EXPECT_FALSE(lu_en_entier) << "the limit must be one that reading the whole file breaks";
  EXPECT_EQ(texte, "");
  ASSERT_EQ(fs::file_size(cible), taille);
  std::ifstream f(cible, std::ios::binary);
  f.seekg(0);
  EXPECT_EQ(f.get(), 'v');
  // The last byte is at offset 201,326,591. Finding 'v' at the start and zero here checks both
  // ends of the copy without reading it all.
  f.seekg(static_cast<std::streamoff>(taille - 1));
  EXPECT_EQ(f.get(), 0);

  // Through the dispatcher the copy is a task: the loop answers the next command at once.
  fs::remove(cible);
  // The earlier copy had to be removed, as a medium already present would have answered "false"
  // without copying. Only the reply of quellan_verifier is timed here; the copy may be finished or
  // not.
  auto copie = envoyer("quellan_copier", {{"source", film}, {"destination", cible}});
  auto verif = envoyer("quellan_verifier", {{"chemins", {t / "sortie"}}});
  ASSERT_EQ(verif.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(copie.get().texte, "true");
  EXPECT_EQ(fs::file_size(cible), taille);
}

// The unit's package: sizes before the dialog without reading, then the media streamed by the
// host from the files the unit may read; a medium changed since its size fails the package.
TEST_F(Quellan, PaquetScormTaillesPuisMediasCopiesParLHote) {
  auto exo = t.fichier("U/a.jqz");
  auto chat = t.fichier("U/images/chat.png", std::string(3000, 'c'));
  auto secret = t.fichier("ailleurs/x.png", "secret");
  unite_ouverte();
  appeler("quellan_verifier", {{"chemins", {exo}}});
  // One entry per path, in the order of the request, each with a size or an error. A refused or
  // missing file does not fail the whole command.
  const json tailles = json::parse(appeler("quellan_tailles", {{"chemins", {chat, secret, t / "U/absent.png"}}}).texte);
  ASSERT_EQ(tailles.size(), 3u);
  EXPECT_EQ(tailles[0], json({{"taille", 3000}}));
  EXPECT_EQ(tailles[1], json({{"erreur", "fichier non autorisé : x.png"}}));
  EXPECT_TRUE(tailles[2].contains("erreur"));

  const fs::path zip = t / "sortie/unite.zip";
  fs::create_directories(zip.parent_path());
  const json textes = json::array({{{"nom", "imsmanifest.xml"}, {"texte", "<manifest/>"}}, {{"nom", "a.htm"}, {"texte", "<p>é</p>"}}});
  // taille is the size the caller believes the medium has, passed separately so that a test can
  // make it disagree with the file.
  const auto paquet = [&](const fs::path& source, std::uint64_t taille) {
    return appeler("quellan_paquet_scorm",
                   {{"chemin", zip}, {"textes", textes}, {"medias", {{{"nom", "images/chat.png"}, {"source", source}, {"taille", taille}}}}});
  };
  // The target must be one the save dialog gave.
  EXPECT_EQ(paquet(chat, 3000).texte, "écriture non autorisée : unite.zip");
  vm::fichiers::permettre(etat, zip);
  // 6 is the true length of "secret", so the refusal comes from the missing right and not from the
  // size. It must also come before any package appears at the target.
  EXPECT_EQ(paquet(secret, 6).texte, "fichier non autorisé : x.png");
  EXPECT_FALSE(fs::exists(zip));
  auto r = paquet(chat, 3000);
  ASSERT_TRUE(r.ok) << r.texte;
  const auto py = vm::essais::lister_python(zip.string());
  EXPECT_EQ(py.statut, 0) << py.texte;
  // The fields are name, size and method; method 0 means stored without compression, so the packed
  // data is the medium's own bytes.
  EXPECT_NE(py.texte.find("images/chat.png\t3000\t0"), std::string::npos) << py.texte;
  EXPECT_EQ(vm::essais::executer({"unzip", "-p", zip.string(), "images/chat.png"}).texte, std::string(3000, 'c'));

  // Grown since its size was taken: refused, and the package written before stays whole.
  const std::string avant = contenu(zip);
  // One byte more than the 3000 announced is enough to be refused, and the change is noticed
  // although the path and the rights are the same.
  t.fichier("U/images/chat.png", std::string(3001, 'c'));
  r = paquet(chat, 3000);
  EXPECT_FALSE(r.ok);
  // rfind limited to position 0 tests how the text begins, leaving the rest of the message free.
  EXPECT_EQ(r.texte.rfind("images/chat.png a changé pendant l'exportation", 0), 0u) << r.texte;
  EXPECT_EQ(contenu(zip), avant);
  // The single entry is the earlier unite.zip: the failed export leaves no temporary file beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(zip.parent_path()), fs::directory_iterator{}), 1);
}
