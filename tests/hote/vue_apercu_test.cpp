#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "cadre/apercus.hpp"
#include "cadre/vue_apercu.hpp"

using namespace vm::cadre;

// The live preview's own view loads only what the host deposited for its own window.
TEST(VueApercu, AdressesDeLaFenetreSeulement) {
  Apercus a;
  const std::string deposee = *a.deposer("vm-3", "apercu-live-cadre", "<p>x</p>");
  struct Cas {
    std::string adresse;
    bool permise;
  } cas[] = {
      {deposee, true},
      {"velmora://localhost/apercu/vm-3/apercu-live-cadre", true},
      {"velmora://localhost/apercu/vm-4/apercu-live-cadre?v=1", false},
      {"velmora://localhost/apercu/vm-3/a/b?v=1", false},
      {"velmora://localhost/apercu/vm-3/../x?v=1", false},
      {"velmora://localhost/apercu/vm-3/apercu-live-cadre#x", false},
      {"velmora://localhost/apercu-depot/apercu-live-cadre", false},
      {"velmora://localhost/editeur-jquiz.html", false},
      {"velmora://localhost.evil/apercu/vm-3/page", false},
      {"velmora://localhostapercu/vm-3/page", false},
      {"https://example.org/apercu/vm-3/page", false},
      {"VELMORA://localhost/apercu/vm-3/page", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(adresse_apercu_de(c.adresse, "vm-3"), c.permise) << c.adresse;
}

// The oral kind's preview view loads the program's own oral page, whatever exercise its
// address carries, and no other page of the program.
TEST(VueApercu, PageOraleDuProgramme) {
  struct Cas {
    const char* adresse;
    bool permise;
  } cas[] = {
      {"velmora://localhost/oral/apercu.html?n=3#eyJ0aXRyZSI6IngifQ%3D%3D", true},
      {"velmora://localhost/oral/apercu.html", true},
      {"velmora://localhost/oral/apercu.html#x", true},
      {"velmora://localhost/oral/apercu.htmlx", false},
      {"velmora://localhost/oral/oral.js", false},
      {"velmora://localhost/editeur-jspeak.html?n=1", false},
      {"velmora://localhost.evil/oral/apercu.html", false},
      {"https://example.org/oral/apercu.html", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(adresse_apercu_oral(c.adresse), c.permise) << c.adresse;
}

// Where the view goes over the editor's page: scaled by its zoom, rounded outwards, kept in the
// window, and nowhere when nothing of it is left.
TEST(VueApercu, RectangleDansLaFenetre) {
  struct Cas {
    ZoneApercu zone;
    double zoom;
    std::optional<GdkRectangle> attendu;
  } cas[] = {
      {{810.6, 213, 370.4, 463}, 1.0, GdkRectangle{810, 213, 371, 463}},
      {{100, 50, 200, 100}, 1.5, GdkRectangle{150, 75, 300, 150}},
      {{1100, 700, 400, 300}, 1.0, GdkRectangle{1100, 700, 100, 60}},
      {{-20, -10, 120, 60}, 1.0, GdkRectangle{0, 0, 100, 50}},
      {{1300, 100, 50, 50}, 1.0, std::nullopt},
      {{10, 10, 0, 100}, 1.0, std::nullopt},
      {{10, 10, 100, 100}, 0.0, std::nullopt},
      {{std::nan(""), 10, 100, 100}, 1.0, std::nullopt},
      {{10, 10, INFINITY, 100}, 1.0, std::nullopt},
  };
  for (const auto& c : cas) {
    auto r = rectangle_apercu(c.zone, c.zoom, 1200, 760);
    ASSERT_EQ(r.has_value(), c.attendu.has_value()) << c.zone.x << "," << c.zone.y;
    if (!r) continue;
    EXPECT_EQ((std::array{r->x, r->y, r->width, r->height}),
              (std::array{c.attendu->x, c.attendu->y, c.attendu->width, c.attendu->height}))
        << c.zone.x << "," << c.zone.y;
  }
}
