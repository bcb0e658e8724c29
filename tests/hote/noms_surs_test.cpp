#include <gtest/gtest.h>

#include "fichiers/noms_surs.hpp"

using namespace vm::fichiers;

TEST(NomFichierSur, Table) {
  struct Cas {
    std::string entree;
    std::string attendu;
  } cas[] = {
      {"Été à Noël.mp3", "Ete_a_Noel.mp3"},
      {"chœur (2).ogg", "ch_ur_2_.ogg"},
      {"Œuvre", "_uvre"},
      {"a_ b", "a__b"},
      {"a  b", "a_b"},
      {"___", "___"},
      {"", "fichier"},
      {"ÀÉÎÕÜŸŽ Čř ñ", "AEIOUYZ_Cr_n"},
      {"æøßłþð.png", "_.png"},
      {"\u212B.png", "A.png"},  // the angstrom sign lowers to å
      {".bashrc", "_bashrc"},
      {"../x.png", "_._x.png"},
      {"..", "_."},
      {"日本.mp3", "_.mp3"},  // the extension survives a name with no kept letter
      {"a..b.png", "a..b.png"},  // interior dots stay
      {"c:\\x:y.png", "c_x_y.png"},
      {"a/b\\c.mp3", "a_b_c.mp3"},
      {std::string("a\xff\xfe.png"), "a_.png"},  // invalid UTF-8
      {"photo-1_2.JPG", "photo-1_2.JPG"},
  };
  for (const auto& c : cas) EXPECT_EQ(nom_fichier_sur(c.entree), c.attendu) << c.entree;
}

TEST(MediaSur, Table) {
  struct Cas {
    std::string nom;
    std::optional<std::string> dossier;
    bool attendu;
  } cas[] = {
      {"a.mp3", std::nullopt, true},
      {"a.png", "images", true},
      {"a.webm", "videos", true},
      {"a.m4a", "sounds", true},
      {"a.PNG", "", true},  // empty folder: the target folder itself
      {"Été 1.jpg", std::nullopt, true},
      {"../x.png", "images", false},
      {"a/b.png", std::nullopt, false},
      {"a\\b.png", std::nullopt, false},
      {"c:x.png", std::nullopt, false},
      {"..", std::nullopt, false},
      {".", std::nullopt, false},
      {"", std::nullopt, false},
      {".bashrc", std::nullopt, false},
      {".x.png", std::nullopt, false},
      {"exo.jqz", std::nullopt, false},
      {"page.htm", "", false},
      {"sans", std::nullopt, false},
      {std::string("a\n.png"), std::nullopt, false},
      {"a.png", "Images", false},
      {"a.png", "..", false},
      {"a.png", "sounds/x", false},
      {"a.png", "autre", false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(media_sur(Media{"/src/a", c.nom, c.dossier}), c.attendu)
        << c.nom << " / " << c.dossier.value_or("(absent)");
}
