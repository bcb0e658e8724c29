/*
 * Checks how an exercise file's type is found from its path and which editor page that type opens.
 * The rule that tells jmm from jmatch is first tried on raw bytes from a JSON table, then on the
 * same bytes written to temporary files, so the byte rule and the file reader must give the same
 * answers.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "dossier_temporaire.hpp"
#include "types/marque_carte.hpp"
#include "types/types_exercices.hpp"

namespace fs = std::filesystem;
using namespace vm::types;
using vm::essais::DossierTemporaire;
using nlohmann::json;

namespace {

// The table shared with the page's estJmm. Its texts stand for bytes: one character (all
// at most U+00FF) per byte, as ISO-8859-1 reads them.
json cas_est_jmm() {
  // If the table cannot be opened, json::parse throws on the empty input, so the test fails
  // instead of passing with no cases.
  std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/est-jmm.json");
  return json::parse(f)["cas"];
}

// Gives one byte per code point: "é", two bytes in UTF-8, becomes the single byte E9. The walk
// stops at the first NUL, so a case cannot hold U+0000.
std::string octets_latin1(const std::string& utf8) {
  std::string r;
  for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    // Above U+00FF the cast below would drop the high bits and the case would test other bytes
    // than the table means.
    EXPECT_LE(c, 0xFFu) << utf8;
    r.push_back(static_cast<char>(c));
  }
  return r;
}

}  // namespace

TEST(EstJmm, TableCommuneAvecLaPage) {
  json cas = cas_est_jmm();
  ASSERT_GT(cas.size(), 10u);
  for (const auto& c : cas)
    EXPECT_EQ(est_jmm_octets(octets_latin1(c[0])), c[1].get<bool>()) << c[2].get<std::string>();
}

TEST(EstJmm, LitLeFichier) {
  DossierTemporaire t;
  // Every case once as a file: est_jmm answers what the rule answers on the file's bytes.
  int n = 0;
  for (const auto& c : cas_est_jmm()) {
    // The counter gives each case a file of its own.
    auto f = t.fichier("cas" + std::to_string(n++) + ".jmt", octets_latin1(c[0]));
    EXPECT_EQ(est_jmm(f), c[1].get<bool>()) << c[2].get<std::string>();
  }
  EXPECT_FALSE(est_jmm(t / "absent.jmt"));
  EXPECT_FALSE(est_jmm(t.chemin())) << "a folder";
}

TEST(TypeDuChemin, TableDesExtensions) {
  DossierTemporaire t;
  // Apart from the case of the extension, the two files differ only in the marker's value, so the
  // content must decide between jmm and jmatch.
  auto carte = t.fichier("Carte.JMT", "<hotpot-jmatch-file/>\n<!-- variante-affichage: jct -->\n");
  auto appariement = t.fichier("Paires.jmt", "<hotpot-jmatch-file/>\n<!-- variante-affichage: liste -->\n");
  auto vide = t.fichier("Vide.jmt", "");
  fs::create_directory(t / "dossier.jmt");
  struct Cas {
    fs::path chemin;
    std::optional<std::string> attendu;
  } cas[] = {
      {"/d/Quiz.jqz", "jquiz"},
      {"/d/Quiz.JQZ", "jquiz"},
      {"/d/a.b/Texte.JcL", "jcloze"},
      {"/d/Phrase.jmx", "jmix"},
      {"/d/Grille.jcw", "jcross"},
      {"/d/Frise.jtl", "jtl"},
      {"/d/Oral.jsk", "jspeak"},
      {"Oral.JS\u212A", "jspeak"},  // Kelvin sign: full Unicode lower-casing gives "k"
      {"/d/Unite.vmu", "quellan"},
      {"/d/Unite.jms", "quellan"},
      {carte, "jmm"},
      {appariement, "jmatch"},
      {vide, "jmatch"},
      {t / "absent.jmt", "jmatch"},  // unreadable: a matching file
      {t / "dossier.jmt", "jmatch"},
      {"/d/.jqz", std::nullopt},     // a hidden file's only dot
      {"/d/jqz", std::nullopt},
      {"/d/Quiz.jq", std::nullopt},
      {"/d/Quiz.jqzz", std::nullopt},
      {"/d/Quiz.jqz.bak", std::nullopt},
      {"/d/Quiz.", std::nullopt},
      {"/d/Quiz.htm", std::nullopt},
      {std::string("/d/Quiz.j\xff"), std::nullopt},  // an invalid byte is no letter
      {"", std::nullopt},
  };
  // Nothing creates the /d/ paths: their types must come from the name alone.
  for (const auto& c : cas) EXPECT_EQ(type_du_chemin(c.chemin), c.attendu) << c.chemin;
}

// Unlike extensions, type names are matched exactly: "JQUIZ" and "jquiz " get no page.
TEST(PageDe, NeufTypesExactement) {
  struct Cas {
    std::string type;
    std::optional<std::string> page;
  } cas[] = {
      {"jquiz", "editeur-jquiz.html"},   {"jcloze", "editeur-jcloze.html"}, {"jmix", "editeur-jmix.html"},
      {"jmatch", "editeur-jmatch.html"}, {"jcross", "editeur-jcross.html"}, {"jmm", "editeur-jmm.html"},
      {"jtl", "editeur-jtl.html"},       {"jspeak", "editeur-jspeak.html"}, {"quellan", "editeur-quellan.html"},
      {"JQUIZ", std::nullopt},           {"", std::nullopt},                {"jquizz", std::nullopt},
      {"jhs", std::nullopt},             {"jquiz ", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(page_de(c.type), c.page) << c.type;
}
