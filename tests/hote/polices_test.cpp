// Whether the pages may skip the identity's first faces: only when fontconfig knows none of
// them, neither as an installed face nor as an alias of one.
#include "cadre/polices.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using vm::cadre::famille_connue;
using vm::cadre::feuille_pile;
using vm::cadre::visage_interface;

std::string famille_par_defaut() {
  FcPattern* motif = FcPatternCreate();
  FcConfigSubstitute(nullptr, motif, FcMatchPattern);
  FcDefaultSubstitute(motif);
  FcResult r;
  FcPattern* choisi = FcFontMatch(nullptr, motif, &r);
  FcPatternDestroy(motif);
  std::string nom;
  FcChar8* f = nullptr;
  if (choisi && FcPatternGetString(choisi, FC_FAMILY, 0, &f) == FcResultMatch) nom = reinterpret_cast<char*>(f);
  if (choisi) FcPatternDestroy(choisi);
  return nom;
}

// A face of another file than the default one, or "".
std::string autre_famille(const std::string& defaut) {
  FcPattern* motif = FcPatternCreate();
  FcObjectSet* objets = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* liste = FcFontList(nullptr, motif, objets);
  std::string nom;
  for (int i = 0; liste && i < liste->nfont && nom.empty(); ++i) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(liste->fonts[i], FC_FAMILY, 0, &f) == FcResultMatch && defaut != reinterpret_cast<char*>(f))
      nom = reinterpret_cast<char*>(f);
  }
  if (liste) FcFontSetDestroy(liste);
  FcObjectSetDestroy(objets);
  FcPatternDestroy(motif);
  return nom;
}

TEST(Polices, FaceInstalleeAbsenteOuAlias) {
  ASSERT_TRUE(FcInit());
  const std::string defaut = famille_par_defaut();
  if (defaut.empty()) GTEST_SKIP() << "aucune police sur cette machine";
  EXPECT_TRUE(famille_connue(defaut.c_str()));
  EXPECT_FALSE(famille_connue("Police Que Personne Na Velmora"));

  // A user's configuration that binds a face to another one (as some do for the missing
  // Windows faces) makes it known: the pages must then keep the whole stack.
  const std::string autre = autre_famille(defaut);
  if (autre.empty()) GTEST_SKIP() << "une seule famille installée";
  const std::string conf = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                           "<alias binding=\"same\"><family>Alias Velmora Essai</family><prefer><family>" +
                           autre + "</family></prefer></alias></fontconfig>";
  EXPECT_FALSE(famille_connue("Alias Velmora Essai"));
  ASSERT_TRUE(FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue));
  EXPECT_TRUE(famille_connue("Alias Velmora Essai"));
}

// The stand-in stack: the interface face quoted first when there is one; a name that could
// break out of its string is escaped, one with control characters left out.
TEST(Polices, PileDeRemplacement) {
  const auto feuille = [](const std::string& pile) {
    return "html { font-family: " + pile + " !important; } body.theme-vm { --vm-police: " + pile + " !important; }";
  };
  const std::string generique = "system-ui, sans-serif";
  const struct {
    std::optional<std::string> visage;
    std::string pile;
  } cas[] = {
      {std::nullopt, generique},
      {"DejaVu Sans", "\"DejaVu Sans\", sans-serif"},
      {"A\"b\\c", "\"A\\\"b\\\\c\", sans-serif"},
      {"Ligne\nDeux", generique},
      {"", generique},
  };
  for (const auto& c : cas) EXPECT_EQ(feuille_pile(c.visage), feuille(c.pile)) << c.visage.value_or("(aucun)");
}

// The interface face follows fontconfig's system-ui, in a configuration of its own so that
// no other test sees the alias.
TEST(Polices, VisageInterfaceSuitFontconfig) {
  ASSERT_TRUE(FcInit());
  const std::string defaut = famille_par_defaut();
  if (defaut.empty()) GTEST_SKIP() << "aucune police sur cette machine";
  const auto sans_alias = visage_interface();
  ASSERT_TRUE(sans_alias.has_value());

  const std::string autre = autre_famille(defaut);
  if (autre.empty()) GTEST_SKIP() << "une seule famille installée";
  FcConfig* avant = FcConfigReference(nullptr);
  FcConfig* essai = FcInitLoadConfigAndFonts();
  ASSERT_NE(essai, nullptr);
  const std::string conf = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                           "<alias binding=\"strong\"><family>system-ui</family><prefer><family>" +
                           autre + "</family></prefer></alias></fontconfig>";
  ASSERT_TRUE(FcConfigParseAndLoadFromMemory(essai, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue));
  FcConfigSetCurrent(essai);
  const auto avec_alias = visage_interface();
  FcConfigSetCurrent(avant);
  FcConfigDestroy(essai);
  FcConfigDestroy(avant);
  EXPECT_EQ(avec_alias, std::optional<std::string>(autre));
  EXPECT_NE(avec_alias, sans_alias);
}

}  // namespace
