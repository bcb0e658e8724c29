// Home commands on the host: the manual's page per language, the desktop
// colour-scheme values, and the commands without a running application.
#include <gtest/gtest.h>

#include <string>

#include "accueil/commandes_accueil.hpp"
#include "accueil/manuel.hpp"
#include "cadre/apparence.hpp"
#include "hote/dispatcher.hpp"
#include "hote/etat.hpp"

using namespace vm;

// Codes match exactly and in lower case: "FR", "xx" and the empty code all fall back to English.
// French is the one page without a language suffix.
TEST(Accueil, PageDuManuelParLangue) {
  const std::pair<const char*, const char*> cas[] = {
      {"fr", "manuel/manuel-utilisateur.html"},    {"en", "manuel/manuel-utilisateur-en.html"},
      {"es", "manuel/manuel-utilisateur-es.html"}, {"de", "manuel/manuel-utilisateur-de.html"},
      {"it", "manuel/manuel-utilisateur-it.html"}, {"pt", "manuel/manuel-utilisateur-pt.html"},
      {"nl", "manuel/manuel-utilisateur-nl.html"}, {"xx", "manuel/manuel-utilisateur-en.html"},
      {"FR", "manuel/manuel-utilisateur-en.html"}, {"", "manuel/manuel-utilisateur-en.html"},
  };
  for (const auto& [langue, page] : cas) EXPECT_EQ(accueil::page_du_manuel(langue), page) << langue;
}

TEST(Accueil, ValeursDuSchemaDeCouleurs) {
  auto essai = [](GVariant* v) {
    // New variants are floating: sinking the reference makes this helper the owner, so the unref
    // below frees the value, whatever sombre_selon did with it.
    g_variant_ref_sink(v);
    auto r = cadre::sombre_selon(v);
    g_variant_unref(v);
    return r;
  };
  EXPECT_EQ(essai(g_variant_new_uint32(1)), std::optional<bool>(true));
  EXPECT_EQ(essai(g_variant_new_uint32(2)), std::optional<bool>(false));
  EXPECT_EQ(essai(g_variant_new_uint32(0)), std::nullopt);
  // An unlisted number counts as no preference, like 0, and not as light.
  EXPECT_EQ(essai(g_variant_new_uint32(7)), std::nullopt);
  // The older Read method boxes the value once more.
  EXPECT_EQ(essai(g_variant_new_variant(g_variant_new_variant(g_variant_new_uint32(1)))), std::optional<bool>(true));
  // A value of another type must give none rather than be read as a number.
  EXPECT_EQ(essai(g_variant_new_string("prefer-dark")), std::nullopt);
  EXPECT_EQ(cadre::sombre_selon(nullptr), std::nullopt);
}

TEST(Accueil, SansApplicationLesCommandesDeFenetreEchouent) {
  hote::Etat etat;
  // Tasks given to the third argument run on the spot, so the answer is already in r when traiter
  // returns and no loop is needed.
  hote::Dispatcher d(etat, nullptr, [](std::function<void()> t) { t(); });
  accueil::enregistrer_commandes_accueil(d);
  for (const char* nom : {"montrer_accueil", "ouvrir_manuel"}) {
    std::optional<std::pair<bool, std::string>> r;
    // True means the command was taken, even though its answer is a failure; the two results are
    // checked apart.
    ASSERT_TRUE(d.traiter(hote::Requete{nom, hote::json::object(), "main", [&](bool ok, std::string t) { r = {ok, t}; }}));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->first) << nom;
    EXPECT_EQ(r->second, "aucune application en cours");
  }
  // This one is only looked up, not run.
  EXPECT_TRUE(d.est_enregistree("lire_presse_papiers"));
}
