// A window's first size under the desktop's text scaling: grown by the factor, within the
// work area, never below the size the program asked for.
#include "cadre/taille_fenetre.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vm::cadre::Taille;
using vm::cadre::taille_initiale;

TEST(TailleFenetre, GrandieParLeFacteurDansLaZoneDeTravail) {
  struct Cas {
    double facteur;
    Taille zone, attendue;
  };
  const Cas cas[] = {
      {1.0, {1920, 1050}, {560, 690}},      // no scaling: the size asked for
      {1.25, {1920, 1050}, {700, 863}},     // GNOME's "Large text"
      {1.5, {1920, 1050}, {840, 1035}},
      {1.5, {1600, 1000}, {840, 1000}},     // the height stops at the work area
      {2.0, {0, 0}, {1120, 1380}},          // work area unknown: unbounded
      {0.8, {1920, 1050}, {560, 690}},      // smaller text never shrinks the window
      {1.5, {500, 600}, {560, 690}},        // a work area smaller than asked: as asked
      {std::numeric_limits<double>::quiet_NaN(), {1920, 1050}, {560, 690}},
  };
  for (const auto& c : cas) {
    const Taille t = taille_initiale(560, 690, c.facteur, c.zone);
    EXPECT_EQ(t.largeur, c.attendue.largeur) << c.facteur << " " << c.zone.largeur << "x" << c.zone.hauteur;
    EXPECT_EQ(t.hauteur, c.attendue.hauteur) << c.facteur << " " << c.zone.largeur << "x" << c.zone.hauteur;
  }
}

}  // namespace
