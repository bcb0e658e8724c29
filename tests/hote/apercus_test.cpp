/*
 * Checks how preview pages are addressed, deposited, kept and restricted. Pages are filed under a
 * window and a frame: a deposit answers an address, the route reads window and frame back from its
 * path, and the store returns the text. Deposits have a route of their own that names only the
 * frame, with rules on the request and a secret for each window. The last case inspects the policy
 * text for such a page piece by piece.
 */
#include <gtest/gtest.h>

#include "cadre/apercus.hpp"
#include "cadre/depot_apercu.hpp"
#include "cadre/gzip.hpp"
#include "embarques/fichier_embarque.hpp"
#include "embarques/politique.hpp"

using namespace vm::cadre;

TEST(Apercus, RouteDuSchema) {
  using Paire = std::pair<std::string, std::string>;
  // Each row changes one thing in a good path. The two long rows fix the limit on the window part:
  // 64 characters pass and 65 do not. Spaces, accents, "..", an extra segment and a capital in the
  // prefix all give no route.
  struct Cas {
    std::string chemin;
    std::optional<Paire> attendu;
  } cas[] = {
      {"/apercu/vm-3/page", Paire{"vm-3", "page"}},
      {"/apercu/main/config_2", Paire{"main", "config_2"}},
      {"/apercu/vm-3/", std::nullopt},
      {"/apercu//page", std::nullopt},
      {"/apercu/vm-3/page/autre", std::nullopt},
      {"/apercu/vm-3/..", std::nullopt},
      {"/apercu/vm 3/page", std::nullopt},
      {"/apercu/vm-3/pagé", std::nullopt},
      {"/apercu/" + std::string(65, 'a') + "/page", std::nullopt},
      {"/apercu/" + std::string(64, 'a') + "/page", Paire{std::string(64, 'a'), "page"}},
      {"/Apercu/vm-3/page", std::nullopt},
      {"/apercu.html", std::nullopt},
      {"/oral/apercu.html", std::nullopt},
      {"/accueil.html", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(route_apercu(c.chemin), c.attendu) << c.chemin;
}

TEST(Apercus, DernierTexteParFenetreEtCadre) {
  Apercus a;
  auto adresse = a.deposer("vm-3", "page", "<p>un</p>");
  ASSERT_TRUE(adresse);
  // The answered address leads back to the page through the scheme's own path reading.
  using Paire = std::pair<std::string, std::string>;
  EXPECT_EQ(route_apercu(vm::embarques::chemin_de_requete(*adresse)), Paire("vm-3", "page"));
  // rfind from position 0 is a prefix test: what follows "v=" changes with each deposit and is
  // left open.
  EXPECT_EQ(adresse->rfind("velmora://localhost/apercu/vm-3/page?v=", 0), 0u) << *adresse;

  auto seconde = a.deposer("vm-3", "page", "<p>deux</p>");
  EXPECT_NE(seconde, adresse) << "a new deposit gets a new address, so the frame reloads";
  a.deposer("vm-3", "live", "<p>direct</p>");
  a.deposer("vm-4", "page", "<p>autre fenêtre</p>");
  // Four deposits leave three texts: the second one for vm-3 "page" replaced the first, while the
  // other frame and the other window kept theirs.
  EXPECT_EQ(*a.lire("vm-3", "page"), "<p>deux</p>");
  EXPECT_EQ(*a.lire("vm-3", "live"), "<p>direct</p>");
  EXPECT_EQ(*a.lire("vm-4", "page"), "<p>autre fenêtre</p>");
  EXPECT_EQ(a.lire("vm-5", "page"), nullptr);

  // A page being served keeps its text even when replaced meanwhile.
  auto servie = a.lire("vm-3", "page");
  EXPECT_EQ(a.deposer("vm-3", "page", ""), std::nullopt) << "an empty text empties the frame";
  EXPECT_EQ(a.lire("vm-3", "page"), nullptr);
  EXPECT_EQ(*servie, "<p>deux</p>");

  a.oublier("vm-3");
  // "page" was already emptied above, so "live" is the entry that shows the whole window being
  // dropped.
  EXPECT_EQ(a.lire("vm-3", "live"), nullptr);
  EXPECT_NE(a.lire("vm-4", "page"), nullptr);
}

// The deposit route yields the frame alone, so the window has to come from elsewhere in the
// request. A page's own path is refused here, as a deposit's path is by route_apercu.
TEST(Apercus, RouteEtRefusDuDepot) {
  struct Cas {
    std::string chemin;
    std::optional<std::string> attendu;
  } cas[] = {
      {"/apercu-depot/apercu-live-cadre", "apercu-live-cadre"},
      {"/apercu-depot/config_2", "config_2"},
      {"/apercu-depot/", std::nullopt},
      {"/apercu-depot/a/b", std::nullopt},
      {"/apercu-depot/..", std::nullopt},
      {"/apercu-depot/" + std::string(65, 'a'), std::nullopt},
      {"/apercu/vm-3/page", std::nullopt},
      {"/apercu-depot", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(route_depot_apercu(c.chemin), c.attendu) << c.chemin;
  // A deposit's path is never a page's: the frame key alone cannot be loaded.
  EXPECT_EQ(route_apercu("/apercu-depot/page"), std::nullopt);

  // None means accepted and a value is the refusal. The method is compared exactly, so "post" is
  // refused, and a POST still needs the flag to be true.
  EXPECT_EQ(refus_depot_apercu("POST", true), std::nullopt);
  EXPECT_NE(refus_depot_apercu("GET", true), std::nullopt);
  EXPECT_NE(refus_depot_apercu("post", true), std::nullopt);
  EXPECT_NE(refus_depot_apercu("POST", false), std::nullopt);
}

TEST(Apercus, PageDeposeeGzipOuNon) {
  std::string page = "<!DOCTYPE html>";
  // Long and full of accents, so the round trip covers multi-byte text and more than a trivial
  // compressed stream.
  for (int i = 0; i < 2000; i++) page += "<p>Élève " + std::to_string(i) + " : « réponse »</p>";
  const std::string gz = compresser_gzip(page);
  struct Cas {
    std::string corps;
    bool gzip;
    std::optional<std::string> attendu;
  } cas[] = {
      {page, false, page},
      {gz, true, page},
      {compresser_gzip(""), true, ""},
      // A page that says it is gzipped and is not, or is cut short, is no page.
      {page, true, std::nullopt},
      {gz.substr(0, gz.size() / 2), true, std::nullopt},
  };
  for (const auto& c : cas) {
    auto lue = page_deposee(c.corps, c.gzip);
    // Presence is compared first and the texts only when both exist, so a wrong refusal is
    // reported without reading an empty optional.
    EXPECT_EQ(lue.has_value(), c.attendu.has_value()) << c.corps.size() << " " << c.gzip;
    if (lue && c.attendu) {
      // Compared inside EXPECT_TRUE so that a failure prints the body's size and flag, not
      // thousands of paragraphs.
      EXPECT_TRUE(*lue == *c.attendu) << c.corps.size() << " " << c.gzip;
    }
  }
}

TEST(Apercus, SecretDeDepotParFenetre) {
  Apercus a;
  std::string trois = a.jeton_depot("vm-3");
  EXPECT_EQ(trois.size(), 64u);
  // Lower-case hexadecimal only: with the 64 characters above, that is 32 bytes of secret.
  EXPECT_EQ(trois.find_first_not_of("0123456789abcdef"), std::string::npos) << trois;
  EXPECT_EQ(a.jeton_depot("vm-3"), trois) << "the same secret for the window's life";
  std::string quatre = a.jeton_depot("vm-4");
  EXPECT_NE(quatre, trois);
  EXPECT_TRUE(a.jeton_valide("vm-3", trois));
  EXPECT_FALSE(a.jeton_valide("vm-4", trois)) << "another window's secret";
  EXPECT_FALSE(a.jeton_valide("vm-5", trois)) << "a window that never asked";
  // A correct start is not enough: the first 63 of the 64 characters are refused, and so is an
  // empty secret.
  EXPECT_FALSE(a.jeton_valide("vm-3", trois.substr(0, 63)));
  EXPECT_FALSE(a.jeton_valide("vm-3", ""));
  std::string faux = trois;
  // Swaps the last digit for another valid one, so the length and alphabet stay right and only the
  // value can cause the refusal.
  faux.back() = faux.back() == '0' ? '1' : '0';
  EXPECT_FALSE(a.jeton_valide("vm-3", faux));
  a.oublier("vm-3");
  EXPECT_FALSE(a.jeton_valide("vm-3", trois)) << "a closed window's secret is gone";
  // Asking again after the window is forgotten draws a fresh secret, so an old one does not come
  // back to life with a reused window name. The other window's secret is untouched.
  EXPECT_NE(a.jeton_depot("vm-3"), trois);
  EXPECT_TRUE(a.jeton_valide("vm-4", quatre));
}

TEST(Apercus, PolitiqueDeLaPageApercue) {
  std::string p = vm::embarques::politique_apercu();
  EXPECT_EQ(p.rfind("sandbox allow-scripts allow-modals; ", 0), 0u) << p;
  auto script = p.find("script-src ");
  ASSERT_NE(script, std::string::npos) << p;
  // Cuts out one directive, up to its semicolon, so the checks below cannot be satisfied or
  // spoiled by a neighbouring one. If it came last, find would give npos and the cut would run to
  // the end.
  std::string directive = p.substr(script, p.find(';', script) - script);
  EXPECT_NE(directive.find("'unsafe-inline'"), std::string::npos) << directive;
  // A single hash would void 'unsafe-inline' and silence the page's scripts.
  EXPECT_EQ(directive.find("'sha256-"), std::string::npos) << directive;
  EXPECT_EQ(p.find("allow-same-origin"), std::string::npos);
  // No connection from exercise content, nor a remote picture or sound: its own files and
  // embedded data only.
  EXPECT_NE(p.find("; connect-src 'none'"), std::string::npos) << p;
  EXPECT_EQ(p.find("127.0.0.1"), std::string::npos) << p;
  for (const char* directive : {"img-src", "media-src", "default-src", "font-src", "frame-src", "style-src"}) {
    SCOPED_TRACE(directive);
    // The leading "; " and trailing space match the whole directive name and nothing inside a
    // longer one. The directive must therefore not be the first in the policy.
    auto debut = p.find(std::string("; ") + directive + " ");
    ASSERT_NE(debut, std::string::npos) << p;
    // The search starts 2 further on because debut is itself on a semicolon. From debut the length
    // would be 0, and the checks below would pass on an empty text.
    std::string texte = p.substr(debut, p.find(';', debut + 2) - debut);
    for (const char* distante : {"https:", "http:", "*", "ws:", "wss:"})
      EXPECT_EQ(texte.find(distante), std::string::npos) << texte;
  }
  EXPECT_NE(p.find("img-src data: blob:"), std::string::npos) << p;
  EXPECT_NE(p.find("media-src data: blob:"), std::string::npos) << p;
  // In an editor's sandboxed frame WebKit matches 'self' to any https: address.
  EXPECT_EQ(p.find("'self'"), std::string::npos) << p;
  EXPECT_NE(p.find("default-src 'none'"), std::string::npos) << p;
}
