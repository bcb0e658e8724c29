#include <gtest/gtest.h>

#include <filesystem>

#include "dossier_temporaire.hpp"
#include "fichiers/permis.hpp"

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::DossierTemporaire;
using vm::hote::Etat;

TEST(CleChemin, UnLienEtSaCiblePartagentUneCle) {
  DossierTemporaire t;
  auto cible = t.fichier("reel/a.jqz");
  fs::create_directory(t / "reel/sous");
  fs::create_directory_symlink(t / "reel", t / "lien");
  fs::create_symlink(cible, t / "raccourci.jqz");
  EXPECT_EQ(cle_chemin(t / "lien/a.jqz"), cible);
  EXPECT_EQ(cle_chemin(t / "raccourci.jqz"), cible);
  EXPECT_EQ(cle_chemin(t.chemin().string() + "//reel/./sous/../a.jqz"), cible);
  EXPECT_EQ(cle_chemin(t / "reel/absent/../a.jqz"), t / "reel/absent/../a.jqz");  // no step resolves
}

TEST(CleChemin, RetombeSurLeDossierPuisSurLeTexte) {
  DossierTemporaire t;
  fs::create_directory_symlink(t.chemin(), t / "lien");
  struct Cas {
    fs::path entree;
    fs::path attendu;
  } cas[] = {
      {t / "lien/nouveau.htm", t / "nouveau.htm"},              // missing file: canonical folder + name
      {t / "absent/x.htm", t / "absent/x.htm"},                 // missing folder: unchanged
      {"content://doc/42", "content://doc/42"},                 // document address: its own text
      {"relatif-inexistant", "relatif-inexistant"},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(cle_chemin(c.entree), c.attendu) << c.entree;
}

TEST(Permis, GrantsAndTests) {
  DossierTemporaire t;
  Etat etat;
  auto exo = t.fichier("cours/exo.jqz");
  t.fichier("cours-bis/autre.jqz");
  fs::create_directory_symlink(t / "cours", t / "lien");

  EXPECT_FALSE(est_permis(etat, exo));
  EXPECT_FALSE(dans_dossier_permis(etat, exo));
  permettre(etat, (t / "lien/exo.jqz").string());
  permettre(etat, exo);  // same key, stays once
  EXPECT_EQ(etat.fichiers_permis.avec([](auto& e) { return e.size(); }), 1u);

  EXPECT_TRUE(est_permis(etat, exo));
  EXPECT_TRUE(est_permis(etat, t.chemin().string() + "/cours//exo.jqz"));
  EXPECT_TRUE(dans_dossier_permis(etat, t / "cours/pas-encore.jqz"));
  EXPECT_TRUE(dans_dossier_permis(etat, t / "lien/autre.jcl"));
  // A sibling folder whose name begins like the permitted one is another folder.
  EXPECT_FALSE(dans_dossier_permis(etat, t / "cours-bis/autre.jqz"));
  EXPECT_FALSE(est_permis(etat, t / "cours-bis/autre.jqz"));
  EXPECT_FALSE(dans_dossier_permis(etat, "/"));

  // A permitted file that is deleted stays permitted while its folder exists.
  fs::remove(exo);
  EXPECT_TRUE(est_permis(etat, exo));

  // A file granted before it exists keeps its key once written.
  permettre(etat, t / "lien/futur.htm");
  t.fichier("cours/futur.htm");
  EXPECT_TRUE(est_permis(etat, t / "cours/futur.htm"));

  permettre(etat, "content://doc/1");
  EXPECT_TRUE(est_permis(etat, "content://doc/1"));
  EXPECT_FALSE(est_permis(etat, "content://doc/1/"));
}

TEST(SourceMediaPermise, ChoisieOuMediaSousLeDossierDeLExercice) {
  DossierTemporaire t;
  Etat etat;
  auto choisi = t.fichier("ailleurs/choisi.txt");
  auto dedans = t.fichier("cours/sons/a.mp3");
  t.fichier("cours/notes.txt");
  t.fichier("cours-bis/b.mp3");
  auto secret = t.fichier("secret.txt", "secret");
  fs::create_symlink(secret, t / "cours/fuite.png");
  fs::create_symlink(t / "cours-bis/b.mp3", t / "cours/lien-hors.mp3");
  fs::create_symlink(t / "cours/notes.txt", t / "cours/notes.png");
  permettre(etat, choisi);
  const auto dossier = std::optional<fs::path>(t / "cours");
  struct Cas {
    fs::path source;
    std::optional<fs::path> dossier;
    OrigineSource attendu;
  } cas[] = {
      {choisi, std::nullopt, OrigineSource::choisie},  // picked: any extension, any place
      {choisi, dossier, OrigineSource::choisie},
      {dedans, dossier, OrigineSource::sous_dossier},
      {dedans, std::nullopt, OrigineSource::refusee},
      {t / "cours/sons/../sons/a.mp3", dossier, OrigineSource::sous_dossier},
      {t / "cours/notes.txt", dossier, OrigineSource::refusee},    // not a media file
      {t / "cours/notes.png", dossier, OrigineSource::refusee},    // a media name on a text file
      {t / "cours/fuite.png", dossier, OrigineSource::refusee},    // link out of the folder
      {t / "cours/lien-hors.mp3", dossier, OrigineSource::refusee},
      {t / "cours-bis/b.mp3", dossier, OrigineSource::refusee},    // sibling with the same prefix
      {t / "cours/sons/absent.mp3", dossier, OrigineSource::refusee},
      {t / "cours/../secret.txt", dossier, OrigineSource::refusee},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(origine_source_media(etat, c.source.string(), c.dossier), c.attendu) << c.source;
    EXPECT_EQ(source_media_permise(etat, c.source.string(), c.dossier), c.attendu != OrigineSource::refusee);
  }
}

// The start-up file is permitted without being chosen; a later choice in a dialog makes it
// chosen, and a chosen file never goes back.
TEST(Permis, HorsDialoguePermisMaisPasChoisi) {
  DossierTemporaire t;
  Etat etat;
  auto ligne = t.fichier("u/unite.vmu");
  auto choisi = t.fichier("v/unite.vmu");
  permettre_hors_dialogue(etat, ligne);
  permettre(etat, choisi);
  permettre_hors_dialogue(etat, choisi);
  EXPECT_TRUE(est_permis(etat, ligne));
  EXPECT_FALSE(choisi_dans_dialogue(etat, ligne));
  EXPECT_TRUE(choisi_dans_dialogue(etat, choisi));
  EXPECT_FALSE(choisi_dans_dialogue(etat, t / "w/absent.vmu"));

  permettre(etat, (t / "u/./unite.vmu").string());
  EXPECT_TRUE(choisi_dans_dialogue(etat, ligne));
  EXPECT_EQ(etat.fichiers_permis.avec([](auto& e) { return e.size(); }), 2u);
}
