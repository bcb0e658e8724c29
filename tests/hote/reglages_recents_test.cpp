#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <memory>
#include <thread>

#include "fichiers_hostiles.hpp"
#include "reglages/commandes_reglages.hpp"
#include "reglages/recents.hpp"
#include "reglages_outils.hpp"

// A namespace of its own: test files compiled in the same batch have a `DossierTemporaire`,
// a `Reponse` and a `lire` of their own.
namespace {
namespace essai_recents {

namespace fs = std::filesystem;
using reglages_essais::appeler;
using reglages_essais::Banc;
using reglages_essais::DossierTemporaire;
using reglages_essais::ecrire;
using reglages_essais::lire;
using reglages_essais::Reponse;
using namespace vm::reglages;
using vm::hote::json;

struct BancRecents : Banc {
  DossierTemporaire t;
  fs::path dossier = t / "config" / "Velmora";
  fs::path fichier = dossier / "fichiers-recents.json";
  std::vector<std::string> permis;
  std::vector<FenetreEditeur> fenetres;
  std::optional<std::string> echec_fenetre;

  BancRecents() {
    ServicesReglages s;
    s.dossier = [this] { return std::optional(dossier); };
    s.permettre = [this](vm::hote::Etat&, const std::string& c) { permis.push_back(c); };
    s.ouvrir_editeur = [this](vm::hote::Appel&, const FenetreEditeur& f) {
      if (echec_fenetre) throw std::runtime_error(*echec_fenetre);
      fenetres.push_back(f);
    };
    enregistrer_commandes_reglages(d, s);
  }

  // A real exercise file under the test folder; answers its canonical path.
  std::string exercice(const std::string& nom, const std::string& contenu = "<x/>") {
    ecrire(t / "exos" / nom, contenu);
    return fs::canonical(t / "exos" / nom).string();
  }
  json liste() { return json::parse(appeler(d, "recents_lire", json::object()).texte); }
};

TEST(Recents, FichierOctetPourOctet) {
  BancRecents b;
  const std::string quiz = b.exercice("quiz.jqz");
  const std::string unite = b.exercice("Unité 1.vmu");
  recents_ajouter_dans(b.dossier, quiz);
  recents_ajouter_dans(b.dossier, unite);

  const json lu = json::parse(*lire(b.fichier));
  const auto d0 = lu[0]["date"].get<std::uint64_t>();
  const auto d1 = lu[1]["date"].get<std::uint64_t>();
  EXPECT_GT(d0, 1'600'000'000'000u);
  const std::string attendu = "[\n  {\n    \"chemin\": \"" + unite + "\",\n    \"date\": " + std::to_string(d0) +
                              ",\n    \"nom\": \"Unité 1.vmu\",\n    \"type\": \"quellan\"\n  },\n  {\n"
                              "    \"chemin\": \"" + quiz + "\",\n    \"date\": " + std::to_string(d1) +
                              ",\n    \"nom\": \"quiz.jqz\",\n    \"type\": \"jquiz\"\n  }\n]";
  EXPECT_EQ(*lire(b.fichier), attendu);

  auto r = appeler(b.d, "recents_vider", json::object());
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(lire(b.fichier), "[]");
}

TEST(Recents, AjoutsDeplacementEtLimite) {
  BancRecents b;
  std::vector<std::string> chemins;
  for (int i = 0; i < 11; ++i) chemins.push_back(b.exercice("e" + std::to_string(i) + ".jcl"));
  for (const auto& c : chemins) recents_ajouter_dans(b.dossier, c);
  json l = b.liste();
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0]["chemin"], chemins[10]);
  EXPECT_EQ(l[9]["chemin"], chemins[1]);  // the oldest one was dropped

  // Opening a listed file again moves it first with a new date, without duplicate.
  const auto ancienne = l[5]["date"].get<std::uint64_t>();
  recents_ajouter_dans(b.dossier, chemins[5]);
  l = b.liste();
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0]["chemin"], chemins[5]);
  EXPECT_GE(l[0]["date"].get<std::uint64_t>(), ancienne);
  int vus = 0;
  for (const auto& e : l) vus += e["chemin"] == chemins[5];
  EXPECT_EQ(vus, 1);
}

TEST(Recents, ListeEcriteALaMainRameneeADixEntrees) {
  BancRecents b;
  json douze = json::array();
  for (int i = 0; i < 12; ++i) douze.push_back({{"chemin", "/main/" + std::to_string(i) + ".jqz"}});
  ecrire(b.fichier, douze.dump());
  json l = b.liste();
  ASSERT_EQ(l.size(), 10u);  // the limit holds on reading too
  EXPECT_EQ(l[9]["chemin"], "/main/9.jqz");
  const std::string nouveau = b.exercice("n.jcw");
  recents_ajouter_dans(b.dossier, nouveau);
  l = b.liste();
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0]["type"], "jcross");
  EXPECT_EQ(l[9]["chemin"], "/main/8.jqz");
}

TEST(Recents, ElementsInvalidesEcartesClesInconnuesGardees) {
  BancRecents b;
  ecrire(b.fichier,
         R"([{"chemin": 3}, "/nu.jqz", {"type":"jquiz"}, null, {"zz":[1,2],"chemin":"/a.jqz","autre":{"b":1,"a":true}}, {"chemin":"/b.jqz","date":"hier"}])");
  json l = b.liste();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]["chemin"], "/a.jqz");
  EXPECT_EQ(l[1]["date"], "hier");
  // The next change writes back only the kept entries, extra keys included, sorted.
  appeler(b.d, "recents_supprimer", {{"chemin", "/b.jqz"}});
  EXPECT_EQ(lire(b.fichier),
            "[\n  {\n    \"autre\": {\n      \"a\": true,\n      \"b\": 1\n    },\n    \"chemin\": \"/a.jqz\",\n"
            "    \"zz\": [\n      1,\n      2\n    ]\n  }\n]");
}

TEST(Recents, FichierIlisibleLuCommeListeVide) {
  for (const char* contenu : {"{\"chemin\":\"/a.jqz\"}", "[{", "42", "", "\xff\xfe["}) {
    BancRecents b;
    ecrire(b.fichier, contenu);
    EXPECT_EQ(b.liste(), json::array()) << contenu;
    recents_ajouter_dans(b.dossier, b.exercice("q.jqz"));
    EXPECT_EQ(b.liste().size(), 1u);
  }
  BancRecents sans;
  EXPECT_EQ(sans.liste(), json::array());
  EXPECT_TRUE(recents_charger_dans(std::nullopt).empty());
  recents_enregistrer_dans(std::nullopt, {});  // nothing to do, nothing thrown
}

TEST(Recents, AjoutsIgnores) {
  BancRecents b;
  fs::create_directories(b.t / "exos" / "dossier.jqz");
  ecrire(b.t / "exos" / "notes.txt", "x");
  for (const fs::path& p : {b.t / "exos" / "dossier.jqz", b.t / "exos" / "absent.jqz", b.t / "exos" / "notes.txt"})
    recents_ajouter_dans(b.dossier, p.string());
  EXPECT_FALSE(fs::exists(b.fichier));
  EXPECT_FALSE(fs::exists(b.dossier));
}

TEST(Recents, LienSymboliqueEtCible) {
  BancRecents b;
  const std::string cible = b.exercice("vrai.jmx");
  const fs::path lien = b.t / "lien.jmx";
  fs::create_symlink(cible, lien);
  recents_ajouter_dans(b.dossier, lien.string());
  recents_ajouter_dans(b.dossier, cible);
  json l = b.liste();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]["chemin"], cible);
  EXPECT_EQ(l[0]["nom"], "vrai.jmx");

  // Removing compares texts exactly: the link's text removes nothing, yet the file is rewritten.
  const std::string avant = *lire(b.fichier);
  ecrire(b.fichier, json::parse(avant).dump());  // compact form
  auto r = appeler(b.d, "recents_supprimer", {{"chemin", lien.string()}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(lire(b.fichier), avant);

  appeler(b.d, "recents_supprimer", {{"chemin", cible}});
  EXPECT_EQ(lire(b.fichier), "[]");
}

TEST(Recents, SupprimerCreeLeFichier) {
  BancRecents b;
  auto r = appeler(b.d, "recents_supprimer", {{"chemin", "/rien.jqz"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(lire(b.fichier), "[]");
  r = appeler(b.d, "recents_supprimer", json::object());
  EXPECT_FALSE(r.ok);
}

TEST(Recents, AjoutsSimultanesSansPerte) {
  BancRecents b;
  std::vector<std::string> chemins;
  for (int i = 0; i < 8; ++i) chemins.push_back(b.exercice("p" + std::to_string(i) + ".jtl"));
  for (int tour = 0; tour < 5; ++tour) {
    recents_vider_dans(b.dossier);
    std::vector<std::thread> fils;
    for (const auto& c : chemins) fils.emplace_back([&, c] { recents_ajouter_dans(b.dossier, c); });
    for (auto& f : fils) f.join();
    EXPECT_EQ(b.liste().size(), chemins.size()) << "tour " << tour;
  }
}

TEST(RecentsOuvrir, Cas) {
  BancRecents b;
  const std::string quiz = b.exercice("q.jqz");
  const std::string unite = b.exercice("u.jms");
  const std::string carte = b.exercice("c.jmt", "<!-- variante-affichage: jmm -->");
  recents_ajouter_dans(b.dossier, quiz);
  recents_ajouter_dans(b.dossier, carte);
  recents_ajouter_dans(b.dossier, unite);

  // Not listed.
  auto r = appeler(b.d, "recents_ouvrir", {{"chemin", "/ailleurs/x.jqz"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "fichier absent de la liste des fichiers récents");

  // Listed and present: permitted, moved first, editor of its kind opened on it.
  r = appeler(b.d, "recents_ouvrir", {{"chemin", quiz}});
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, "true");
  EXPECT_EQ(b.permis, std::vector<std::string>{quiz});
  ASSERT_EQ(b.fenetres.size(), 1u);
  EXPECT_EQ(b.fenetres[0].page, "editeur-jquiz.html");
  EXPECT_EQ(b.fenetres[0].titre, "Velmora");
  EXPECT_EQ(b.fenetres[0].largeur, 1200);
  EXPECT_EQ(b.fenetres[0].hauteur, 760);
  EXPECT_EQ(b.fenetres[0].chemin, quiz);
  EXPECT_EQ(b.liste()[0]["chemin"], quiz);

  r = appeler(b.d, "recents_ouvrir", {{"chemin", unite}});
  EXPECT_EQ(r.texte, "true");
  EXPECT_EQ(b.fenetres.back().page, "editeur-quellan.html");
  r = appeler(b.d, "recents_ouvrir", {{"chemin", carte}});
  EXPECT_EQ(b.fenetres.back().page, "editeur-jmm.html");

  // Listed but deleted: false and its entry goes.
  fs::remove(quiz);
  r = appeler(b.d, "recents_ouvrir", {{"chemin", quiz}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "false");
  for (const auto& e : b.liste()) EXPECT_NE(e["chemin"], quiz);
  EXPECT_EQ(b.fenetres.size(), 3u);

  // Listed by hand under a name of no kind: false, the entry stays.
  json l = b.liste();
  l.push_back({{"chemin", "/main/notes.txt"}});
  ecrire(b.fichier, l.dump());
  r = appeler(b.d, "recents_ouvrir", {{"chemin", "/main/notes.txt"}});
  EXPECT_EQ(r.texte, "false");
  EXPECT_EQ(b.liste().back()["chemin"], "/main/notes.txt");

  // The window cannot be built: its text is the rejection; the file is already permitted and first.
  b.echec_fenetre = "fenêtre impossible";
  r = appeler(b.d, "recents_ouvrir", {{"chemin", unite}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "fenêtre impossible");
  EXPECT_EQ(b.permis.back(), unite);
  EXPECT_EQ(b.liste()[0]["chemin"], unite);
}

// A list of 20,000 valid entries: the home page still gets ten of them.
TEST(Recents, TresLongueListeLueSurSesDixPremieres) {
  BancRecents b;
  json longue = json::array();
  for (int i = 0; i < 20000; ++i)
    longue.push_back({{"chemin", "/cours/" + std::to_string(i) + ".jqz"}, {"date", i}, {"nom", "q.jqz"}, {"type", "jquiz"}});
  ecrire(b.fichier, longue.dump(2));
  json l = b.liste();
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0]["chemin"], "/cours/0.jqz");
  EXPECT_EQ(l[9]["chemin"], "/cours/9.jqz");
}

// Damaged lists read as empty without hanging or crashing, and the first rewrite keeps the
// damaged file beside itself, so nothing of the teacher's is lost.
TEST(Recents, FichiersEndommagesLusVidesEtGardesDeCote) {
  std::vector<std::unique_ptr<vm::essais::Tube>> tubes;
  auto cas = vm::essais::fichiers_endommages(tubes, R"([{"chemin":"/a.jqz"}])");
  cas.push_back({"50 000 tableaux imbriqués", [](const fs::path& f) { ecrire(f, vm::essais::json_profond(50000)); }});
  for (const auto& c : cas) {
    auto b = std::make_shared<BancRecents>();
    c.preparer(b->fichier);
    struct stat avant {};
    ASSERT_EQ(::lstat(b->fichier.c_str(), &avant), 0) << c.nom;
    auto reponse = std::make_shared<Reponse>();
    ASSERT_TRUE(vm::essais::finit_dans([b, reponse] { *reponse = appeler(b->d, "recents_lire", json::object()); }))
        << c.nom;
    EXPECT_EQ(reponse->texte, "[]") << c.nom;

    const std::string quiz = b->exercice("q.jqz");
    ASSERT_TRUE(vm::essais::finit_dans([b, quiz] { recents_ajouter_dans(b->dossier, quiz); })) << c.nom;
    json l = b->liste();
    ASSERT_EQ(l.size(), 1u) << c.nom;
    EXPECT_EQ(l[0]["chemin"], quiz);
    // The damaged file is the one kept aside, untouched.
    struct stat garde {};
    ASSERT_EQ(::lstat((b->dossier / "fichiers-recents.json.illisible").c_str(), &garde), 0) << c.nom;
    EXPECT_EQ(garde.st_ino, avant.st_ino) << c.nom;
    EXPECT_EQ(garde.st_size, avant.st_size) << c.nom;
  }
}

// A name that is not UTF-8 (Latin-1, as in old archives) is listed under its exact bytes:
// the page gets a text it can send back, and the file opens from the list.
TEST(Recents, NomQuiNEstPasDeLUtf8) {
  BancRecents b;
  const std::string latin1 = b.exercice("lat\xe9.jqz");
  recents_ajouter_dans(b.dossier, latin1);
  json l = b.liste();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]["nom"], "lat\xEF\xBF\xBD.jqz");  // shown with a replacement sign
  const std::string depuis_la_page = l[0]["chemin"];
  auto r = appeler(b.d, "recents_ouvrir", {{"chemin", depuis_la_page}});
  EXPECT_EQ(r.texte, "true");
  ASSERT_EQ(b.fenetres.size(), 1u);
  EXPECT_EQ(b.fenetres[0].chemin, latin1);
  EXPECT_EQ(b.permis, std::vector<std::string>{latin1});
  // Removing by the page's text works too.
  appeler(b.d, "recents_supprimer", {{"chemin", depuis_la_page}});
  EXPECT_EQ(lire(b.fichier), "[]");
}

// Two running instances adding at the same time: no entry lost.
TEST(Recents, DeuxProcessusAjoutentSansPerte) {
  BancRecents b;
  std::vector<std::string> chemins;
  for (int i = 0; i < 10; ++i) chemins.push_back(b.exercice("d" + std::to_string(i) + ".jqz"));
  for (int tour = 0; tour < 3; ++tour) {
    recents_vider_dans(b.dossier);
    std::vector<pid_t> enfants;
    for (int p = 0; p < 2; ++p) {
      pid_t e = ::fork();
      ASSERT_GE(e, 0);
      if (e == 0) {
        for (int i = p; i < 10; i += 2) recents_ajouter_dans(b.dossier, chemins[i]);
        ::_exit(0);
      }
      enfants.push_back(e);
    }
    for (pid_t e : enfants) ::waitpid(e, nullptr, 0);
    EXPECT_EQ(b.liste().size(), 10u) << "tour " << tour;
  }
}

}  // namespace essai_recents
}  // namespace
