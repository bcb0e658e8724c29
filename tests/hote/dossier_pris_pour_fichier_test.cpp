// A folder named like the files an open dialog asks for, and the sentence that says why it
// does not open.
#include "fichiers/dossier_pris_pour_fichier.hpp"

#include <gtest/gtest.h>

namespace {

using vm::fichiers::dossier_pris_pour_fichier;
using vm::fichiers::FiltreFichiers;
using vm::fichiers::texte_dossier_pris_pour_fichier;

TEST(DossierPrisPourFichier, SelonLeNomEtLesFiltres) {
  const std::vector<FiltreFichiers> exercices{{"Exercices", {"jqz", "jcl"}}, {"Tous les fichiers", {"*"}}};
  struct Cas {
    const char* dossier;
    bool pris;
  };
  const Cas cas[] = {
      {"/home/prof/cours/x.jqz", true},
      {"/home/prof/cours/X.JQZ/", true},   // any case, a trailing slash
      {"/home/prof/cours/revision.Jcl", true},
      {"/home/prof/cours", false},
      {"/home/prof/jqz", false},            // the extension alone is no file name
      {"/home/prof/.jqz", false},           // a hidden folder, not a file named like one
      {"/home/prof/cours/xjqz", false},     // no dot
      {"/home/prof/x.jqz/cours", false},    // only the last name counts
      {"/home/prof/x.jmx", false},          // not an extension asked for
      {"/", false},
  };
  for (const auto& c : cas) EXPECT_EQ(dossier_pris_pour_fichier(c.dossier, exercices), c.pris) << c.dossier;
  // "All files" alone asks for no extension: no folder is taken for a file.
  EXPECT_FALSE(dossier_pris_pour_fichier("/home/prof/x.jqz", {{"Tous les fichiers", {"*"}}}));
}

TEST(DossierPrisPourFichier, LaPhraseNommeLeDossierDansLaLangue) {
  EXPECT_EQ(texte_dossier_pris_pour_fichier("fr", "/home/prof/cours/x.jqz/"),
            "Impossible d'ouvrir « x.jqz » : c'est un dossier, pas un fichier.");
  EXPECT_EQ(texte_dossier_pris_pour_fichier("de", "/home/prof/cours/x.jqz"),
            "„x.jqz“ kann nicht geöffnet werden: es ist ein Ordner, keine Datei.");
}

}  // namespace
