#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "hote/dispatcher.hpp"

// A namespace of its own: test files compiled in the same batch have a `Reponse` and a `Banc`
// of their own.
namespace {
namespace essai_dispatcher {

using namespace vm::hote;

struct Reponse {
  bool ok = false;
  std::string texte;
  int nombre = 0;
};

// A dispatcher whose task commands wait in a queue until the test runs them.
struct Banc {
  Etat etat;
  std::deque<std::function<void()>> taches;
  Dispatcher d{etat, nullptr, [this](std::function<void()> t) { taches.push_back(std::move(t)); }};

  bool envoyer(const std::string& nom, const std::string& args, Reponse& r,
               const std::string& fenetre = "vm-1") {
    return d.traiter(Requete{nom, json::parse(args), fenetre, [&r](bool ok, std::string t) {
                               r.ok = ok;
                               r.texte = std::move(t);
                               ++r.nombre;
                             }});
  }
};

TEST(Dispatcher, NomsInconnusOuMalEcritsNeSontPasTraites) {
  Banc b;
  b.d.enregistrer("titre", [](Appel&) -> json { return nullptr; });
  Reponse r;
  for (std::string nom : {"Titre", "titre ", " titre", "titr", "commande_inventee", ""}) {
    EXPECT_FALSE(b.envoyer(nom, "{}", r)) << nom;
  }
  EXPECT_EQ(r.nombre, 0) << "the dispatcher itself never answers an unknown name";
  // A name of the table that is not built yet is unknown too.
  EXPECT_FALSE(b.envoyer("ecrire_page", "{}", r));
}

TEST(Dispatcher, TextesDesArguments) {
  Banc b;
  bool execute = false;
  b.d.enregistrer("etat_modifie", [&](Appel& a) -> json {
    bool m = a.args.booleen("modifie");
    execute = true;
    a.etat.noter_modifie(*a.fenetre, m);
    return nullptr;
  });
  b.d.enregistrer("installer_maj", [](Appel& a) -> json {
    return {a.args.texte("url"), a.args.entier("taille")};
  });
  b.d.enregistrer("parcourir_page", [](Appel& a) -> json {
    auto c = a.args.texte_opt("cheminExercice");
    return c ? json(*c) : json("absent");
  });
  b.d.enregistrer("quellan_verifier", [](Appel& a) -> json { return a.args.liste_textes("chemins"); });

  struct Cas {
    std::string nom, args;
    bool ok;
    std::string texte;
  };
  const Cas cas[] = {
      {"etat_modifie", "{}", false,
       "invalid args `modifie` for command `etat_modifie`: command etat_modifie missing required key modifie"},
      {"etat_modifie", R"({"modifie":"true"})", false,
       "invalid args `modifie` for command `etat_modifie`: invalid type: string \"true\", expected a boolean"},
      {"etat_modifie", R"({"modifie":null})", false,
       "invalid args `modifie` for command `etat_modifie`: invalid type: null, expected a boolean"},
      {"etat_modifie", R"({"modifie":true,"autre":1})", true, "null"},
      {"installer_maj", R"({"url":"u","taille":-1})", false,
       "invalid args `taille` for command `installer_maj`: invalid type: integer `-1`, expected u64"},
      {"installer_maj", R"({"url":"u","taille":1.5})", false,
       "invalid args `taille` for command `installer_maj`: invalid type: floating point `1.5`, expected u64"},
      {"installer_maj", R"({"taille":3})", false,
       "invalid args `url` for command `installer_maj`: command installer_maj missing required key url"},
      {"installer_maj", R"({"url":"u","taille":18446744073709551615})", true, R"(["u",18446744073709551615])"},
      {"parcourir_page", "{}", true, R"("absent")"},
      {"parcourir_page", R"({"cheminExercice":null})", true, R"("absent")"},
      {"parcourir_page", R"({"cheminExercice":"/a/b.jqz"})", true, R"("/a/b.jqz")"},
      {"parcourir_page", R"({"cheminExercice":4})", false,
       "invalid args `cheminExercice` for command `parcourir_page`: invalid type: integer `4`, expected a string"},
      {"quellan_verifier", R"({"chemins":["a",2]})", false,
       "invalid args `chemins` for command `quellan_verifier`: invalid type: integer `2`, expected a string"},
      {"quellan_verifier", R"({"chemins":{}})", false,
       "invalid args `chemins` for command `quellan_verifier`: invalid type: map, expected a sequence"},
  };
  for (const auto& c : cas) {
    Reponse r;
    ASSERT_TRUE(b.envoyer(c.nom, c.args, r)) << c.nom;
    if (r.nombre == 0) {  // task command: run it now
      ASSERT_EQ(b.taches.size(), 1u);
      auto t = std::move(b.taches.front());
      b.taches.pop_front();
      t();
    }
    EXPECT_EQ(r.nombre, 1) << c.args;
    EXPECT_EQ(r.ok, c.ok) << c.nom << " " << c.args;
    EXPECT_EQ(r.texte, c.texte) << c.nom << " " << c.args;
  }
  // The rejected requests left the window's flag alone; only the accepted one wrote it.
  EXPECT_TRUE(b.etat.est_modifie("vm-1"));
}

TEST(Dispatcher, UnArgumentRefuseArreteLaCommandeAvantQuElleAgisse) {
  Banc b;
  int appels = 0;
  b.d.enregistrer("etat_modifie", [&](Appel& a) -> json {
    a.args.booleen("modifie");
    ++appels;
    return nullptr;
  });
  Reponse r;
  b.envoyer("etat_modifie", R"({"modifie":"oui"})", r);
  EXPECT_EQ(appels, 0);
  EXPECT_FALSE(b.etat.est_modifie("vm-1"));
}

TEST(Dispatcher, LesTextesDesCommandesPassentTelsQuels) {
  Banc b;
  b.d.enregistrer("info", [](Appel&) -> json { throw ErreurCommande("La page n'a pas pu être créée : disque plein"); });
  b.d.enregistrer("exo_existe", [](Appel&) -> json { throw std::runtime_error("No such file or directory"); });
  Reponse r1, r2;
  b.envoyer("info", "{}", r1);
  b.taches.front()();
  EXPECT_FALSE(r1.ok);
  EXPECT_EQ(r1.texte, "La page n'a pas pu être créée : disque plein");
  b.envoyer("exo_existe", "{}", r2);
  EXPECT_FALSE(r2.ok);
  EXPECT_EQ(r2.texte, "No such file or directory");
}

TEST(Dispatcher, BoucleRepondAvantDeRendreTacheRepondQuandElleFinit) {
  Banc b;
  b.d.enregistrer("exo_existe", [](Appel&) -> json { return true; });
  b.d.enregistrer("confirmer", [](Appel& a) -> json { return a.args.texte("texte"); });
  Reponse boucle, t1, t2;
  b.envoyer("exo_existe", "{}", boucle);
  EXPECT_EQ(boucle.nombre, 1);
  EXPECT_EQ(boucle.texte, "true");

  b.envoyer("confirmer", R"({"texte":"premier"})", t1);
  b.envoyer("confirmer", R"({"texte":"second"})", t2);
  EXPECT_EQ(t1.nombre + t2.nombre, 0) << "a task command is answered when it has run, not before";
  ASSERT_EQ(b.taches.size(), 2u);
  b.taches.back()();  // the later request finishes first
  EXPECT_EQ(t2.texte, R"("second")");
  EXPECT_EQ(t1.nombre, 0);
  b.taches.front()();
  EXPECT_EQ(t1.texte, R"("premier")");
}

TEST(Dispatcher, SeulesOnzeCommandesConnaissentLaFenetre) {
  Banc b;
  std::optional<std::string> vue_titre, vue_info = std::string("?");
  b.d.enregistrer("titre", [&](Appel& a) -> json { vue_titre = a.fenetre; return nullptr; });
  b.d.enregistrer("exo_existe", [&](Appel& a) -> json { vue_info = a.fenetre; return nullptr; });
  Reponse r;
  b.envoyer("titre", R"({"titre":"x"})", r, "vm-7");
  b.envoyer("exo_existe", "{}", r, "vm-7");
  EXPECT_EQ(vue_titre, "vm-7");
  EXPECT_EQ(vue_info, std::nullopt);

  std::vector<std::string> avec_fenetre;
  for (const auto& c : table_commandes())
    if (c.fenetre) avec_fenetre.emplace_back(c.nom);
  // Reading and saving a document note which version of the file each window holds, and a
  // file handed as bytes waits at that window's address, and bytes sent to be written wait
  // under that window's ticket; the SCORM packages and worksheets
  // show their progress in the window that asked; a copy of an exercise without a file is the
  // window's own.
  EXPECT_EQ(avec_fenetre, (std::vector<std::string>{"lire_base64", "remettre_fichier", "ecrire_fichier", "secours_ecrire",
                                                   "secours_sans_fichier_ecrire", "secours_sans_fichier_effacer",
                                                   "secours_sans_fichier_prendre", "exporter_scorm", "titre", "veille_occupee", "etat_modifie",
                                                   "document_ouvert", "fermer_fenetre", "essai_demander_fermeture", "export_papier",
                                                   "quellan_paquet_scorm", "apercu_deposer", "apercu_jeton", "apercu_vue"}));
  EXPECT_EQ(table_commandes().size(), 70u);
}

TEST(Dispatcher, UneCommandeHorsTableEstUneFauteDeProgrammation) {
  Banc b;
  EXPECT_DEATH(b.d.enregistrer("commande_inventee", [](Appel&) -> json { return nullptr; }),
               "commande hors table");
}

// File names are bytes: a path that is not UTF-8 crosses the bridge as a text the page can
// keep and send back, and reaches the command as the very same bytes.
TEST(Dispatcher, LesNomsNonUtf8FontLAllerRetour) {
  Banc b;
  std::string recu;
  const std::string latin1 = "/cours/lat\xe9 \xff\xfe.jqz";
  Reponse r;
  // The command answers raw bytes; the page gets valid UTF-8 it can send back unchanged.
  b.d.enregistrer("titre", [&](Appel& a) -> json {
    recu = a.args.texte("titre");
    return json{{"chemin", latin1}};
  });
  b.envoyer("titre", json{{"titre", "x"}}.dump(), r);
  ASSERT_TRUE(r.ok) << r.texte;
  const json reponse = json::parse(r.texte);
  const std::string pour_la_page = reponse["chemin"];
  EXPECT_EQ(pour_la_page, "/cours/lat\U0010FFE9 \U0010FFFF\U0010FFFE.jqz");
  b.envoyer("titre", json{{"titre", pour_la_page}}.dump(), r);
  EXPECT_EQ(recu, latin1);
  // Ordinary texts, accents and emoji included, pass unchanged both ways.
  b.envoyer("titre", json{{"titre", "Été 😀 \xef\xbf\xbd"}}.dump(), r);
  EXPECT_EQ(recu, "Été 😀 \xef\xbf\xbd");
}

}  // namespace essai_dispatcher
}  // namespace
