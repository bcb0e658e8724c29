/*
 * Tests that one Etat shared by eight threads hands out labels without duplicates and loses no
 * window flag, and that a window it has not been told about reads as unmodified and not allowed to
 * close.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "hote/etat.hpp"

using vm::hote::Etat;

TEST(Etat, EtiquettesUniquesSousFilsConcurrents) {
  Etat etat;
  constexpr int fils = 8, parFil = 500;
  std::vector<std::vector<std::string>> vues(fils);
  std::vector<std::thread> t;
  for (int i = 0; i < fils; ++i)
    t.emplace_back([&, i] {
      for (int k = 0; k < parFil; ++k) vues[i].push_back(etat.prochaine_etiquette());
    });
  for (auto& x : t) x.join();
  std::set<std::string> toutes;
  for (auto& v : vues) toutes.insert(v.begin(), v.end());
  EXPECT_EQ(toutes.size(), static_cast<std::size_t>(fils * parFil));
  EXPECT_TRUE(toutes.count("vm-0"));
  // Labels count up from vm-0, so after 8 * 500 = 4000 draws the next one is vm-4000.
  EXPECT_EQ(etat.prochaine_etiquette(), "vm-" + std::to_string(fils * parFil));
}

TEST(Etat, DrapeauxDesFenetres) {
  Etat etat;
  EXPECT_FALSE(etat.est_modifie("vm-3")) << "absent reads as not modified";
  EXPECT_FALSE(etat.fermeture_permise("vm-3"));
  etat.noter_modifie("vm-3", true);
  EXPECT_TRUE(etat.est_modifie("vm-3"));
  EXPECT_TRUE(etat.une_fenetre_modifiee());
  etat.noter_modifie("vm-3", false);
  EXPECT_FALSE(etat.est_modifie("vm-3"));
  EXPECT_FALSE(etat.une_fenetre_modifiee());
  // Setting the flag back to false keeps the entry, so the map still holds one.
  etat.modifies.avec([](const auto& m) { EXPECT_EQ(m.size(), 1u); });
  etat.permettre_fermeture("vm-3");
  EXPECT_TRUE(etat.fermeture_permise("vm-3"));
  EXPECT_FALSE(etat.fermeture_permise("vm-4"));
}

TEST(Etat, EcrituresConcurrentesSansPerte) {
  Etat etat;
  std::vector<std::thread> t;
  for (int i = 0; i < 8; ++i)
    t.emplace_back([&, i] {
      for (int k = 0; k < 200; ++k) {
        // With k below 200, i * 1000 + k never collides between threads, hence 8 * 200 = 1600
        // entries.
        etat.noter_modifie("vm-" + std::to_string(i * 1000 + k), k % 2 == 0);
        etat.une_fenetre_modifiee();
      }
    });
  for (auto& x : t) x.join();
  etat.modifies.avec([](const auto& m) { EXPECT_EQ(m.size(), 1600u); });
}
