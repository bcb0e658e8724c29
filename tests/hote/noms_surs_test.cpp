/*
 * Compares nom_fichier_sur and media_sur with a JSON table of inputs and expected answers, and
 * adds byte sequences that the table does not supply.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "fichiers/noms_surs.hpp"

using namespace vm::fichiers;
using nlohmann::json;

namespace {

// Shared with the page-side tests: both sides must give the same answers.
json table_commune() {
  std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/noms-surs.json");
  return json::parse(f);
}

}  // namespace

TEST(NomFichierSur, TableCommuneAvecLaPage) {
  json t = table_commune();
  // operator[] on a missing key yields null, which is empty, so this stops the loop from passing
  // without a single comparison.
  ASSERT_FALSE(t["nomFichierSur"].empty());
  for (const auto& c : t["nomFichierSur"])
    EXPECT_EQ(nom_fichier_sur(c[0].get<std::string>()), c[1].get<std::string>()) << c[0];
}

TEST(NomFichierSur, OctetsInvalides) {
  // Two invalid bytes in a row give one underscore.
  EXPECT_EQ(nom_fichier_sur(std::string("a\xff\xfe.png")), "a_.png");
  EXPECT_EQ(nom_fichier_sur(std::string("\xc3")), "_");
}

TEST(MediaSur, TableCommuneAvecLaPage) {
  json t = table_commune();
  ASSERT_FALSE(t["mediaSur"].empty());
  for (const auto& c : t["mediaSur"]) {
    const json& m = c[0];
    std::optional<std::string> dossier;
    if (m.contains("dossier") && !m["dossier"].is_null()) dossier = m["dossier"].get<std::string>();
    EXPECT_EQ(media_sur(Media{"/src/a", m["nom"].get<std::string>(), dossier}), c[1].get<bool>()) << m;
  }
  // The explicit length of 6 keeps the NUL inside the name; without it the string would end at
  // "a".
  EXPECT_FALSE(media_sur(Media{"/src/a", std::string("a\0.png", 6), std::nullopt}));
}
