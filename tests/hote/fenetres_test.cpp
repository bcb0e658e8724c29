// The two initialisation scripts a new window receives.
#include "hote/fenetres.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using vm::hote::scripts_initialisation;

TEST(ScriptsInitialisation, ConfigurationEtFichier) {
  using V = std::vector<std::string>;
  EXPECT_EQ(scripts_initialisation(std::nullopt, std::nullopt), V{});
  // An empty configuration file still gives its script, with an empty text.
  EXPECT_EQ(scripts_initialisation(std::string(), std::nullopt), V{"window.__VM_CFG_B64 = \"\";"});
  // ISO-8859-1 bytes as they are, in padded standard base64.
  EXPECT_EQ(scripts_initialisation(std::string("<\xe9>\xff\xfe"), std::nullopt),
            V{"window.__VM_CFG_B64 = \"POk+//4=\";"});
  // The path as a JSON literal: quote, backslash and controls escaped, the rest as it is.
  EXPECT_EQ(scripts_initialisation(std::nullopt, std::string("/c/\"A\"\\\tété/q.jqz")),
            V{"window.__VM_FICHIER = \"/c/\\\"A\\\"\\\\\\tété/q.jqz\";"});
  // Configuration first, then the file.
  auto deux = scripts_initialisation(std::string("x"), std::string("/q.jqz"));
  ASSERT_EQ(deux.size(), 2u);
  EXPECT_EQ(deux[0], "window.__VM_CFG_B64 = \"eA==\";");
  EXPECT_EQ(deux[1], "window.__VM_FICHIER = \"/q.jqz\";");
}

// The address prepared for an editor's file goes with the file's name as the page reads it
// from its own address, so that the page takes it for that file only.
TEST(ScriptsInitialisation, AdressePreparee) {
  using V = std::vector<std::string>;
  const std::string adresse = "velmora://localhost/remise/vm-2/0123456789abcdef0123456789abcdef";
  EXPECT_EQ(scripts_initialisation(std::nullopt, std::string("/c/lat\xe9 \"q\".jqz"), adresse),
            (V{"window.__VM_FICHIER = \"/c/lat\xf4\x8f\xbf\xa9 \\\"q\\\".jqz\";",
               "window.__VM_REMISE = {\"adresse\":\"" + adresse + "\",\"chemin\":\"/c/lat\xf4\x8f\xbf\xa9 \\\"q\\\".jqz\"};"}));
  // No file, no address.
  EXPECT_EQ(scripts_initialisation(std::nullopt, std::nullopt, adresse), V{});
}

// A Latin-1 file name reaches the page as a text the host maps back to the exact bytes: each
// byte that is not part of UTF-8 becomes one character of the last private-use plane.
TEST(ScriptsInitialisation, NomQuiNEstPasDeLUtf8) {
  using V = std::vector<std::string>;
  EXPECT_EQ(scripts_initialisation(std::nullopt, std::string("/cours/lat\xe9.jqz")),
            V{"window.__VM_FICHIER = \"/cours/lat\xf4\x8f\xbf\xa9.jqz\";"});
}

}  // namespace

// An editor opened on a file gets its address with f already set, encoded so that the page's
// URLSearchParams reads back the same text the start-up script carries.
TEST(PageAvecFichier, ParametreF) {
  using vm::hote::page_avec_fichier;
  const std::vector<std::tuple<std::string, std::string, std::string>> cas = {
      {"editeur-jquiz.html", "/c/q.jqz", "editeur-jquiz.html?f=%2Fc%2Fq.jqz"},
      // Characters with a meaning in an address (space, plus, ampersand, hash, percent) and
      // non-ASCII letters travel percent-encoded as UTF-8.
      {"editeur-jcloze.html", "/a b+c&d#e%f/été.jcl", "editeur-jcloze.html?f=%2Fa%20b%2Bc%26d%23e%25f%2F%C3%A9t%C3%A9.jcl"},
      // A byte that is not UTF-8 goes as its private-use character, as in the start-up script.
      {"editeur-jquiz.html", "/lat\xe9.jqz", "editeur-jquiz.html?f=%2Flat%F4%8F%BF%A9.jqz"},
      {"editeur-quellan.html?menu=1", "/u.vmu", "editeur-quellan.html?menu=1&f=%2Fu.vmu"},
  };
  for (const auto& [page, fichier, attendu] : cas) EXPECT_EQ(page_avec_fichier(page, fichier), attendu) << fichier;
}

// A reload goes to the file the editor holds now, or to no file at all: never back to the
// file the window was opened with (the start-up script would put it back on an address
// without f).
TEST(Fenetres, AdresseDeRechargement) {
  using vm::hote::adresse_de_rechargement;
  struct Cas {
    std::optional<std::string> fichier;
    bool reprise;
    std::string attendu;
  };
  const Cas cas[] = {
      {"/c/C.jqz", true, "editeur-jquiz.html?f=%2Fc%2FC.jqz&reprise=1"},
      {"/c/C.jqz", false, "editeur-jquiz.html?f=%2Fc%2FC.jqz"},
      {std::nullopt, true, "editeur-jquiz.html?f=&reprise=1"},
      {std::nullopt, false, "editeur-jquiz.html?f="},
      {"/lat\xe9.jqz", true, "editeur-jquiz.html?f=%2Flat%F4%8F%BF%A9.jqz&reprise=1"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(adresse_de_rechargement("editeur-jquiz.html", c.fichier, c.reprise), c.attendu) << c.attendu;
}
