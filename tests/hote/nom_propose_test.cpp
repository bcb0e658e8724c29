/*
 * Checks how a proposed name is made fit for a file, once through the save dialog and once through
 * titre_sur. The first test sends each name to save_file_str and reads what the scripted service
 * recorded; the second calls titre_sur directly, where a slash is replaced and does not cut the
 * text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogues_scriptes.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/nom_propose.hpp"

namespace vm::fichiers {
namespace {

struct Cas {
  std::string propose, attendu;
};

// What a save dialog shows for a proposed name: the teacher's words stay, only what no system
// accepts in a file name goes.
TEST(NomPropose, LeDialogueGardeLesMotsDuProfesseur) {
  // With ".jqz" kept, 255 bytes leave 251 for the stem. For two-byte letters 251 is odd, so 125 of
  // them fit and the name ends at 254 bytes.
  const std::string long300(300, 'e');
  const std::string accents300 = [] {
    std::string s;
    for (int i = 0; i < 150; ++i) s += "é";  // 300 bytes
    return s;
  }();
  // Only the part after the last slash or backslash counts, then leading dots and trailing dots
  // and blanks go: "../../.bashrc" gives "bashrc". "exercice" is the fallback when nothing is
  // left. In the Quiz row each forbidden character gets its own underscore.
  const std::vector<Cas> cas{
      {"Les fêtes en France : «Noël», œuvre, garçon, élève, très.jqz",
       "Les fêtes en France _ «Noël», œuvre, garçon, élève, très.jqz"},
      {"L'élève d'aujourd'hui.jcl", "L'élève d'aujourd'hui.jcl"},
      {"Niveau 3 : Caractérisation….zip", "Niveau 3 _ Caractérisation….zip"},
      {"plan-école.htm", "plan-école.htm"},
      {"a/b.jqz", "b.jqz"},
      {"dossier\\sous\\c.htm", "c.htm"},
      {"..", "exercice"},
      {"../../.bashrc", "bashrc"},
      {".cache", "cache"},
      {"  ...  ", "exercice"},
      {"", "exercice"},
      {"Quiz #3 <v2>?*|\".jqz", "Quiz #3 _v2_____.jqz"},
      {std::string("tab\there\nnul") + '\0' + "x\x7f.jqz", std::string("tab_here_nul_x\x7f.jqz")},
      {"fin. . .", "fin"},
      {std::string("bad\xff.jqz"), "bad_.jqz"},
      {long300 + ".jqz", std::string(251, 'e') + ".jqz"},
      {accents300 + ".jmt", [] {
         std::string s;
         for (int i = 0; i < 125; ++i) s += "é";  // 250 bytes: a character is never cut in two
         return s + ".jmt";
       }()},
  };
  auto dialogues = std::make_shared<essais::DialoguesScriptes>();
  installer_service_dialogues(dialogues);
  for (const auto& c : cas) {
    DemandeFichier demande;
    demande.nom = c.propose;
    // No answer is scripted, so the call returns nothing, but the request is still recorded.
    EXPECT_EQ(save_file_str(demande), std::nullopt);
  }
  installer_service_dialogues(nullptr);
  // Guards the indexing below, which pairs request i with case i.
  ASSERT_EQ(dialogues->fichiers.size(), cas.size());
  for (std::size_t i = 0; i < cas.size(); ++i) {
    EXPECT_TRUE(dialogues->fichiers[i].first);
    EXPECT_EQ(dialogues->fichiers[i].second.nom, cas[i].attendu) << cas[i].propose;
    EXPECT_LE(dialogues->fichiers[i].second.nom->size(), 255u);
  }
}

TEST(NomPropose, TitreSurGardeLesBarresCommeSoulignes) {
  EXPECT_EQ(titre_sur("Leçon 1: a/b?"), "Leçon 1_ a_b_");
  // A no-break space counts as blank too.
  EXPECT_EQ(titre_sur("  \u00a0 "), "exercice");
  EXPECT_EQ(titre_sur(" \t "), "_");  // a control character is replaced before blanks are trimmed
  EXPECT_EQ(titre_sur("Fin..."), "Fin");
}

}  // namespace
}  // namespace vm::fichiers
