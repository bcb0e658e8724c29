#include <gtest/gtest.h>

#include <memory>

#include "dossier_temporaire.hpp"
#include "fichiers_hostiles.hpp"
#include "hote/ligne_commande.hpp"

using vm::hote::fichier_de_demarrage;

TEST(LigneCommande, ChoisitLePremierFichierDUnType) {
  struct Cas {
    std::vector<std::string> args;
    std::optional<std::string> attendu;
  };
  const Cas cas[] = {
      {{"velmora"}, std::nullopt},
      {{"velmora", "notes.txt", "b.jqz", "c.jcl"}, "b.jqz"},
      {{"velmora", "Quiz.JQZ"}, "Quiz.JQZ"},
      {{"velmora", "--help"}, std::nullopt},
      {{"velmora", "--x.jcl"}, "--x.jcl"},
      {{"velmora", "/nulle/part/absent.jcw"}, "/nulle/part/absent.jcw"},
      {{"velmora", ".jqz"}, std::nullopt},  // a leading dot is no extension
      {{"velmora", "unite.VMU", "x.jms"}, "unite.VMU"},
      {{"velmora", "a.jtl"}, "a.jtl"},
      {{"velmora", "a.jsk"}, "a.jsk"},
      {{"velmora", "a.jmx"}, "a.jmx"},
      {{"velmora", "carte.jmt"}, "carte.jmt"},  // unreadable .jmt still has a kind (jmatch)
      {{"velmora.jqz"}, std::nullopt},          // the program path itself is skipped
  };
  for (const auto& c : cas) {
    EXPECT_EQ(fichier_de_demarrage(c.args), c.attendu) << ::testing::PrintToString(c.args);
  }
}

// The scan looks at names only: a .jmt that is a pipe or a huge file never holds up the start.
TEST(LigneCommande, LeChoixNeLitPasLeFichier) {
  auto t = std::make_shared<vm::essais::DossierTemporaire>();
  vm::essais::Tube tube(*t / "tube.jmt");
  const std::string creux = (*t / "creux.jmt").string();
  vm::essais::fichier_creux(creux, 3ull << 30, "<!--variante-affichage:jmm-->");
  for (const std::string& chemin : {tube.chemin().string(), creux}) {
    auto choisi = std::make_shared<std::optional<std::string>>();
    EXPECT_TRUE(vm::essais::finit_dans([choisi, chemin] {
      *choisi = fichier_de_demarrage({"velmora", chemin, "b.jqz"});
    }, std::chrono::seconds(5))) << chemin;
    EXPECT_EQ(*choisi, chemin);
  }
}
