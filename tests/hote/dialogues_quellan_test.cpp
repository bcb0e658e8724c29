// The unit tool's dialogs behind the real dispatcher, answered by the scripted dialog service.
#include <gtest/gtest.h>
#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "banc_commandes.hpp"
#include "dossier_temporaire.hpp"
#include "fichiers/permis.hpp"
#include "quellan/autorisations.hpp"
#include "quellan/cles.hpp"
#include "quellan/commandes_quellan.hpp"
#include "reglages/recents.hpp"

namespace fs = std::filesystem;
using vm::essais::DossierTemporaire;
using vm::essais::Reponse;
using vm::hote::json;

namespace {

// The commands are registered with a callback that ignores the text it is given, so these tests
// check answers, grants and recent files and nothing sent through that callback.
void enregistrer(vm::hote::Dispatcher& d) {
  vm::quellan::enregistrer_commandes_quellan(d, [](const std::string&) {});
}

// With a private settings folder, for the recent files.
class DialoguesQuellan : public vm::essais::BancCommandes {
 protected:
  // The old value is saved before it is replaced. The body runs once reglages_ has been built, so
  // its path can already be used here.
  DialoguesQuellan() : BancCommandes(enregistrer) {
    if (const char* v = ::getenv("XDG_CONFIG_HOME")) ancien_xdg_ = v;
    ::setenv("XDG_CONFIG_HOME", (reglages_.chemin() / "config").c_str(), 1);
  }
  // A variable that was unset is removed again rather than set to an empty text, so tests that run
  // later in the same process see the environment they had before.
  ~DialoguesQuellan() override {
    if (ancien_xdg_) ::setenv("XDG_CONFIG_HOME", ancien_xdg_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }

  std::vector<json> recents() { return vm::reglages::recents_charger(); }
  // Counted inside avec, which hands the set to the lambda. Tests compare the count with 0 or 1 to
  // show that a command granted nothing beyond what was chosen.
  std::size_t nombre_permis() {
    return etat.fichiers_permis.avec([](const auto& e) { return e.size(); });
  }
  // A path for which cle_profonde gives no key counts as not readable, so a false result can mean
  // either no key or a key that was not noted.
  bool lisible(const fs::path& p) {
    auto cle = vm::quellan::cle_profonde(p);
    return cle && vm::quellan::exercice_note(etat, *cle);
  }
  // Same two steps as lisible, but against the write grants: being readable does not make a path
  // writable here.
  bool ecriture(const fs::path& p) {
    auto cle = vm::quellan::cle_profonde(p);
    return cle && vm::quellan::ecriture_permise(etat, *cle);
  }

  DossierTemporaire t;

 private:
  DossierTemporaire reglages_;
  // Holds no value when XDG_CONFIG_HOME was not set at construction; the destructor relies on that
  // difference.
  std::optional<std::string> ancien_xdg_;
};

}  // namespace

// Three files come back from the several-file dialog, one with an upper-case extension and one
// that is no exercise. The answer keeps the order of the two exercises and drops the text file
// without an error.
TEST_F(DialoguesQuellan, ExercicesGardesEtNotesLesAutresEcartes) {
  auto a = t.fichier("U/A.JQZ", "<q/>");
  auto notes = t.fichier("U/notes.txt", "x");
  auto b = t.fichier("U/sous/b.jcl", "<c/>");
  // The script must be filled before the command runs: with an empty queue the test double answers
  // an empty list, which looks just like a cancelled dialog.
  dialogues->reponses_fichiers.push_back({a.string(), notes.string(), b.string()});
  Reponse r = appeler("quellan_choisir_exercices", json::object());
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), json::array({a.string(), b.string()}));
  EXPECT_TRUE(lisible(a));
  EXPECT_TRUE(lisible(b));
  EXPECT_FALSE(lisible(notes));
  // The media below a chosen exercise's folder become readable with it.
  auto cle_son = vm::quellan::cle_profonde(t / "U/sons/x.mp3");
  // Neither sons nor x.mp3 is created, so a key must be obtainable for a path that does not exist
  // yet; the key is dereferenced unchecked.
  EXPECT_TRUE(vm::quellan::media_lisible(etat, *cle_son));

  ASSERT_EQ(dialogues->multiples.size(), 1u);
  const auto& demande = dialogues->multiples[0];
  EXPECT_EQ(demande.titre, "Ajouter des exercices");
  EXPECT_EQ(demande.dossier, vm::fichiers::dossier_des_nouveaux());
  ASSERT_EQ(demande.filtres.size(), 1u);
  EXPECT_EQ(demande.filtres[0].libelle, "Exercices Hot Potatoes");
  EXPECT_EQ(demande.filtres[0].extensions, (std::vector<std::string>{"jqz", "jcl", "jmx", "jcw", "jmt", "jtl"}));

  // Cancelled: an empty list, nothing noted.
  auto c = t.fichier("V/c.jmx", "<m/>");
  dialogues->reponses_fichiers.push_back({});
  r = appeler("quellan_choisir_exercices", json::object());
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), json::array());
  EXPECT_FALSE(lisible(c));
  // Nothing of this dialog touches the permitted or the recent files.
  EXPECT_EQ(nombre_permis(), 0u);
  EXPECT_TRUE(recents().empty());
}

// One older entry is put in the recent files first, so the test can tell a list left alone (one
// entry) from one where the chosen unit was placed in front (two entries, the new one at index 0).
TEST_F(DialoguesQuellan, UniteChoisiePermiseEtEnTeteDesRecents) {
  auto ancienne = t.fichier("A/ancienne.vmu", "<!-- variante: vmu -->\n{}");
  auto unite = t.fichier("U/Maths.jms", "<hotpot-masher-file/>");
  vm::reglages::recents_ajouter(ancienne.string());

  // Cancelled first: neither list changes.
  dialogues->reponses_fichier.push_back(std::nullopt);
  Reponse r = appeler("quellan_choisir_unite", json::object());
  ASSERT_TRUE(r.ok) << r.texte;
  // The raw answer text is compared here, so a null result is the word null.
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(nombre_permis(), 0u);
  ASSERT_EQ(recents().size(), 1u);

  dialogues->reponses_fichier.push_back(unite.string());
  r = appeler("quellan_choisir_unite", json::object());
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), unite.string());
  EXPECT_TRUE(vm::fichiers::est_permis(etat, unite));
  auto liste = recents();
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0]["chemin"], unite.string());
  EXPECT_EQ(liste[0]["type"], "quellan");

  ASSERT_EQ(dialogues->fichiers.size(), 2u);
  // The cancelled dialog was recorded too, at index 0; the request that got an answer is at index
  // 1.
  const auto& [enregistrer, demande] = dialogues->fichiers[1];
  EXPECT_FALSE(enregistrer);
  EXPECT_EQ(demande.titre, "Ouvrir une unité");
  ASSERT_EQ(demande.filtres.size(), 1u);
  EXPECT_EQ(demande.filtres[0].extensions, (std::vector<std::string>{"vmu", "jms"}));
}

// The extension must match exactly: VMU shows that case is not folded, and the one with a trailing
// space shows that nothing is trimmed.
TEST_F(DialoguesQuellan, SortieVmuOuZipSeulement) {
  // Refused before any dialog.
  for (const char* ext : {"VMU", "htm", "", "zip "}) {
    Reponse r = appeler("quellan_choisir_sortie",
                        {{"defautNom", "x.vmu"}, {"dossier", nullptr}, {"ext", ext}, {"filtre", "F"}});
    EXPECT_FALSE(r.ok) << ext;
    EXPECT_EQ(r.texte, "extension non permise") << ext;
  }
  EXPECT_TRUE(dialogues->fichiers.empty());

  // The folder has to exist, because a missing one is replaced by the default start folder, as the
  // last part of this test shows.
  fs::create_directories(t / "U");
  auto cible = t / "U/Fractions.vmu";
  dialogues->reponses_fichier.push_back(cible.string());
  Reponse r = appeler("quellan_choisir_sortie", {{"defautNom", "Fractions.vmu"},
                                                  {"dossier", (t / "U").string()},
                                                  {"ext", "vmu"},
                                                  {"filtre", "Unité The Quellan (*.vmu)"}});
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), cible.string());
  // The grant is given for a path that does not exist yet, so that the page's later write to it
  // can be accepted.
  EXPECT_TRUE(vm::fichiers::est_permis(etat, cible));
  EXPECT_FALSE(fs::exists(cible));  // the page writes it afterwards
  EXPECT_TRUE(recents().empty());
  const auto& [enregistrer, demande] = dialogues->fichiers.back();
  EXPECT_TRUE(enregistrer);
  EXPECT_EQ(demande.nom, "Fractions.vmu");
  EXPECT_EQ(demande.dossier, t / "U");
  ASSERT_EQ(demande.filtres.size(), 1u);
  EXPECT_EQ(demande.filtres[0].libelle, "Unité The Quellan (*.vmu)");
  EXPECT_EQ(demande.filtres[0].extensions, std::vector<std::string>{"vmu"});

  // A folder that does not exist is not proposed; a cancel permits nothing more.
  dialogues->reponses_fichier.push_back(std::nullopt);
  r = appeler("quellan_choisir_sortie",
              {{"defautNom", "unite.zip"}, {"dossier", (t / "absent").string()}, {"ext", "zip"}, {"filtre", "P"}});
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(dialogues->fichiers.back().second.dossier, vm::fichiers::dossier_des_nouveaux());
  // The one permitted file is still Fractions.vmu from the earlier choice.
  EXPECT_EQ(nombre_permis(), 1u);
}

// The suggestion is split in two: its parent is where the dialog starts, its last part names the
// new folder inside the one chosen. Here v already holds Title (pages), so the answer ends in
// Title (pages) 2.
TEST_F(DialoguesQuellan, DossierNouveauNumeroteEtAccorde) {
  fs::create_directories(t / "u");
  fs::create_directories(t / "v/Title (pages)");
  dialogues->reponses_dossier.push_back((t / "v").string());
  Reponse r = appeler("quellan_choisir_dossier", {{"suggestion", (t / "u/Title (pages)").string()}});
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), (t / "v/Title (pages) 2").string());
  EXPECT_FALSE(fs::exists(t / "v/Title (pages) 2"));  // made by the first write
  // The grant covers what lies below the new folder and not its neighbours: v/autre.htm stays
  // refused although v is the folder that was picked.
  EXPECT_TRUE(ecriture(t / "v/Title (pages) 2/index.htm"));
  EXPECT_FALSE(ecriture(t / "v/autre.htm"));
  ASSERT_EQ(dialogues->dossiers.size(), 1u);
  EXPECT_EQ(dialogues->dossiers[0].dossier, t / "u");
  EXPECT_EQ(dialogues->dossiers[0].titre, "Choisissez le dossier qui contiendra la nouvelle unité");

  // A file of that name counts as taken too.
  t.fichier("v/Title (pages) 2", "x");
  // Title (pages) is now taken by a folder and Title (pages) 2 by a file, so the first free number
  // is 3.
  dialogues->reponses_dossier.push_back((t / "v").string());
  r = appeler("quellan_choisir_dossier", {{"suggestion", (t / "u/Title (pages)").string()}});
  EXPECT_EQ(r.valeur(), (t / "v/Title (pages) 3").string());

  // No suggestion: a folder named unite, started in the documents.
  dialogues->reponses_dossier.push_back((t / "v").string());
  r = appeler("quellan_choisir_dossier", {{"suggestion", ""}});
  // The name unite is still free in v, so no number is added.
  EXPECT_EQ(r.valeur(), (t / "v/unite").string());
  EXPECT_EQ(dialogues->dossiers.back().dossier, vm::fichiers::dossier_des_nouveaux());

  // Cancelled: null, nothing granted.
  dialogues->reponses_dossier.push_back(std::nullopt);
  r = appeler("quellan_choisir_dossier", {{"suggestion", (t / "u/Autre").string()}});
  EXPECT_EQ(r.texte, "null");
  EXPECT_FALSE(ecriture(t / "u/Autre/index.htm"));
}

// The answered path climbs out of a folder named a that is never created, although b itself
// exists. The command must answer an error and grant nothing.
TEST_F(DialoguesQuellan, DossierSansCleRefuse) {
  fs::create_directories(t / "b");
  dialogues->reponses_dossier.push_back((t / "a/../b").string());
  Reponse r = appeler("quellan_choisir_dossier", {{"suggestion", "Titre"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "dossier refusé");
  // Asked with the plain path of b, to show that the refused choice left no grant under another
  // spelling.
  EXPECT_FALSE(ecriture(t / "b/Titre/index.htm"));
}
