#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fichiers_hostiles.hpp"

#include "reglages/commandes_reglages.hpp"
#include "reglages/langue.hpp"
#include "reglages/textes_dialogues.hpp"
#include "reglages_outils.hpp"

// A namespace of its own: test files compiled in the same batch have a `DossierTemporaire`,
// a `Reponse` and a `lire` of their own.
namespace {
namespace essai_langue {

namespace fs = std::filesystem;
using reglages_essais::appeler;
using reglages_essais::Banc;
using reglages_essais::DossierTemporaire;
using reglages_essais::ecrire;
using reglages_essais::lire;
using namespace vm::reglages;

TEST(LangueHote, LitLangueTxt) {
  struct Cas {
    std::optional<std::string> contenu;  // none: no langue.txt
    std::string attendu;
  };
  const Cas cas[] = {
      {std::nullopt, "fr"},
      {"", "fr"},
      {"en", "en"},
      {"en\n", "en"},
      {" \t de \r\n", "de"},
      {"\xC2\xA0it\xE3\x80\x80", "it"},  // no-break space and ideographic space are white space
      {"EN", "fr"},
      {"xx", "fr"},
      {"e n", "fr"},
      {"nl\nnl", "fr"},
      {"pt\xFF", "fr"},  // not UTF-8
      {std::string("es\0", 3), "fr"},
  };
  for (const auto& c : cas) {
    DossierTemporaire t;
    if (c.contenu) ecrire(t / "langue.txt", *c.contenu);
    EXPECT_EQ(langue_dans(t.chemin()), c.attendu) << ::testing::PrintToString(c.contenu);
  }
}

TEST(LangueHote, SansDossierNiFichierLisibleLeFrancais) {
  EXPECT_EQ(langue_dans(std::nullopt), "fr");
  EXPECT_EQ(tr_dans(std::nullopt, "Oui"), "Oui");
  DossierTemporaire t;
  fs::create_directories(t / "langue.txt");  // a folder where the file should be
  EXPECT_EQ(langue_dans(t.chemin()), "fr");
}

// The marks a sentence's shape hangs on: its placeholders and its line breaks.
std::vector<std::string> forme(std::string_view texte) {
  std::vector<std::string> marques;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '\n') marques.emplace_back("\n");
    if (texte[i] == '{') marques.emplace_back(texte.substr(i, texte.find('}', i) - i + 1));
  }
  std::sort(marques.begin(), marques.end());
  return marques;
}

// Each row is found by its French text in every language; a translation is never empty and
// keeps the French text's placeholders and line breaks, or the filled-in dialog would lose a
// name or run its lines together; no French text stands in two rows (the second would never
// be found).
TEST(TexteDialogue, ChaqueLigneDansChaqueLangue) {
  ASSERT_FALSE(textes_dialogues().empty());
  DossierTemporaire t;
  std::set<std::string_view> vus;
  for (const auto& l : textes_dialogues()) {
    EXPECT_TRUE(vus.insert(l.fr).second) << "deux lignes : " << l.fr;
    for (std::size_t c = 0; c < LANGUES_TRADUITES.size(); ++c) {
      EXPECT_FALSE(l.traductions[c].empty()) << LANGUES_TRADUITES[c] << " : " << l.fr;
      EXPECT_EQ(forme(l.traductions[c]), forme(l.fr)) << LANGUES_TRADUITES[c] << " : " << l.fr;
    }
  }
  for (std::size_t c = 0; c < LANGUES_TRADUITES.size(); ++c) {
    ecrire(t / "langue.txt", std::string(LANGUES_TRADUITES[c]));
    for (const auto& l : textes_dialogues()) EXPECT_EQ(tr_dans(t.chemin(), l.fr), l.traductions[c]) << l.fr;
  }
  ecrire(t / "langue.txt", "fr");
  for (const auto& l : textes_dialogues()) EXPECT_EQ(tr_dans(t.chemin(), l.fr), l.fr);
  // The columns are the languages they are named for.
  const std::pair<const char*, const char*> reperes[] = {{"en", "Cancel"}, {"es", "Cancelar"}, {"de", "Abbrechen"},
                                                        {"it", "Annulla"}, {"pt", "Cancelar"}, {"nl", "Annuleren"}};
  for (const auto& [code, attendu] : reperes) {
    ecrire(t / "langue.txt", code);
    EXPECT_EQ(tr_dans(t.chemin(), "Annuler"), attendu) << code;
  }
}

TEST(TexteDialogue, TexteSansLigneResteFrancais) {
  DossierTemporaire t;
  for (const auto code : LANGUES_TRADUITES) {
    ecrire(t / "langue.txt", std::string(code));
    for (const char* texte : {"Tous les fichiers récents", "Vidéos", "Markdown (*.md)", "Annuler ", "oui", ""})
      EXPECT_EQ(tr_dans(t.chemin(), texte), texte) << code;
  }
  ecrire(t / "langue.txt", "pt");
  EXPECT_EQ(tr_dans(t.chemin(), "Oui"), "Sim");
  // A change of langue.txt is seen by the very next call.
  ecrire(t / "langue.txt", "de");
  EXPECT_EQ(tr_dans(t.chemin(), "Oui"), "Ja");
}

// The filled text: each mark replaced once, in the translated sentence's own order; a value that
// holds a mark or a brace is written as it is, and a mark without a value stays.
TEST(TexteDialogue, MarquesRempliesUneFois) {
  DossierTemporaire t;
  const char* ecrasement = "« {0} » a été modifié sur le disque depuis que cette fenêtre l'a ouvert ou enregistré.\n"
                           "L'écraser avec cet exercice, ou enregistrer sous un autre nom ?";
  ecrire(t / "langue.txt", "de");
  EXPECT_TRUE(tr_avec_dans(t.chemin(), ecrasement, {"a{1}{0}.jqz"}).starts_with("„a{1}{0}.jqz“ wurde auf"));
  EXPECT_EQ(tr_avec_dans(t.chemin(), "appel impossible : {0}", {"x"}), "Aufruf nicht möglich: x");
  EXPECT_EQ(tr_avec_dans(t.chemin(), "ohne Zeile {0} {1} {} {x", {"}", "{"}), "ohne Zeile } { {} {x");
  EXPECT_EQ(tr_avec_dans(t.chemin(), "{0} et {1}", {"seul"}), "seul et {1}");
  ecrire(t / "langue.txt", "fr");
  EXPECT_EQ(tr_avec_dans(t.chemin(), "appel impossible : {0}", {"{0}"}), "appel impossible : {0}");
}

TEST(ChoisirLangue, Commande) {
  DossierTemporaire t;
  const fs::path dossier = t / "config" / "Velmora";
  Banc b;
  ServicesReglages s;
  s.dossier = [&] { return std::optional(dossier); };
  enregistrer_commandes_reglages(b.d, s);

  // Created with its parents, holding the two letters alone.
  auto r = appeler(b.d, "choisir_langue", {{"code", "de"}});
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(lire(dossier / "langue.txt"), "de");
  EXPECT_EQ(tr_dans(dossier, "Annuler"), "Abbrechen");

  for (const char* mauvais : {"xx", "EN", "fr ", ""}) {
    r = appeler(b.d, "choisir_langue", {{"code", mauvais}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, "langue inconnue") << mauvais;
  }
  EXPECT_EQ(lire(dossier / "langue.txt"), "de");

  r = appeler(b.d, "choisir_langue", {{"code", "fr"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(lire(dossier / "langue.txt"), "fr");

  r = appeler(b.d, "choisir_langue", {{"code", 3}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(lire(dossier / "langue.txt"), "fr");

  // The language already stored: the file is not replaced (same inode), nothing is left beside it.
  struct stat avant {};
  ASSERT_EQ(::stat((dossier / "langue.txt").c_str(), &avant), 0);
  r = appeler(b.d, "choisir_langue", {{"code", "fr"}});
  EXPECT_TRUE(r.ok);
  struct stat apres {};
  ASSERT_EQ(::stat((dossier / "langue.txt").c_str(), &apres), 0);
  EXPECT_EQ(apres.st_ino, avant.st_ino);
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
  // Stored another way (a line end added by hand): written again, the two letters alone.
  ecrire(dossier / "langue.txt", "fr\n");
  r = appeler(b.d, "choisir_langue", {{"code", "fr"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(lire(dossier / "langue.txt"), "fr");
}

TEST(ChoisirLangue, EchecsDuDossier) {
  Banc b;
  ServicesReglages s;
  s.dossier = [] { return vm::reglages::Dossier{}; };
  enregistrer_commandes_reglages(b.d, s);
  auto r = appeler(b.d, "choisir_langue", {{"code", "it"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "dossier de données introuvable");
  // An unknown code is refused before the folder is looked at.
  r = appeler(b.d, "choisir_langue", {{"code", "xx"}});
  EXPECT_EQ(r.texte, "langue inconnue");

  DossierTemporaire t;
  ecrire(t / "fichier", "x");
  EXPECT_THROW(choisir_langue_dans(t / "fichier" / "Velmora", "en"), ErreurReglages);
}

// langue.txt replaced by a pipe or a link to an endless device: French at once, no hang.
TEST(LangueHote, FichierEndommageDonneLeFrancaisSansAttendre) {
  std::vector<std::unique_ptr<vm::essais::Tube>> tubes;
  auto cas = vm::essais::fichiers_endommages(tubes, "en");
  for (const auto& c : cas) {
    auto t = std::make_shared<DossierTemporaire>();
    c.preparer(*t / "langue.txt");
    auto langue = std::make_shared<std::string>();
    EXPECT_TRUE(vm::essais::finit_dans([t, langue] { *langue = tr_dans(t->chemin(), "Oui"); })) << c.nom;
    EXPECT_EQ(*langue, "Oui") << c.nom;
  }
}

}  // namespace essai_langue
}  // namespace
