/*
 * Pins down, mostly with tables of inputs and expected values, how paths become relative paths,
 * file URLs and data URLs, and which names count as safe relative paths or as pictures. The path
 * and name tables use literal strings, while the URL tests also create real files and a link in a
 * temporary folder, because links are resolved and bytes are read from disk. A table row prints
 * its input when it fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dossier_temporaire.hpp"
#include "fichiers/chemins.hpp"
#include "fichiers/lecture_ecriture.hpp"

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::DossierTemporaire;

// An empty optional means there is no relative path: both paths are the same, or the base is not
// absolute. Doubled slashes, "." parts and a trailing slash do not count, so "/home//u/ex/./p.htm"
// seen from "/home/u/ex/" is just "p.htm".
TEST(CheminRelatif, Table) {
  struct Cas {
    const char* base;
    const char* cible;
    std::optional<std::string> attendu;
  } cas[] = {
      {"/home/u/ex", "/home/u/ex/pages/p.htm", "pages/p.htm"},
      {"/home/u/ex", "/home/u/other/p.htm", "../other/p.htm"},
      {"/home/u/ex", "/home/u/ex", std::nullopt},
      {"/home/u/ex", "/home/u", ".."},
      {"/home/u/ex/", "/home//u/ex/./p.htm", "p.htm"},
      {"/home/u/Ex", "/home/u/ex/p.htm", "../ex/p.htm"},  // case-sensitive
      {"cours", "/home/u/p.htm", std::nullopt},
      {"", "/p.htm", std::nullopt},
      {"/Mes cours/été", "/Mes cours/p é.htm", "../p é.htm"},
  };
  for (const auto& c : cas) EXPECT_EQ(chemin_relatif(c.base, c.cible), c.attendu) << c.base << " -> " << c.cible;
}

TEST(RelatifSur, Table) {
  for (const char* oui : {"images/a.png", "a//b.png", "a.png", "sons/été 1.mp3", "a/"})
    EXPECT_TRUE(relatif_sur(oui)) << oui;
  // Both separators count, so "a\..\x.png" is refused like "a/../x.png". A "." part is refused
  // even where it would change nothing.
  for (const char* non : {"", "c:x.png", "C:\\x.png", "http://x/a.png", "/x.png", "\\x.png", "./x.png",
                          "a/../x.png", "a\\..\\x.png", "..", "a/.", "a\\.\\b.png"})
    EXPECT_FALSE(relatif_sur(non)) << non;
}

TEST(UrlDeFichier, EncodeEnUtf8EtResoutLesLiens) {
  DossierTemporaire t;
  auto page = t.fichier("Mes pages/été.htm");
  fs::create_directory_symlink(t / "Mes pages", t / "lien");
  const std::string base = "file://" + t.chemin().string();
  EXPECT_EQ(url_de_fichier(page), base + "/Mes%20pages/%C3%A9t%C3%A9.htm");
  // Going through the link gives the URL of the real folder, so one file has one URL.
  EXPECT_EQ(url_de_fichier(t / "lien/été.htm"), base + "/Mes%20pages/%C3%A9t%C3%A9.htm");
  // A path that does not exist still gets a URL; the space and "#" are encoded, "~" and ":" are
  // not.
  EXPECT_EQ(url_de_fichier("/nulle/part/a b~c:d#e.htm"), "file:///nulle/part/a%20b~c:d%23e.htm");
  EXPECT_EQ(url_de_fichier("//double/x"), "file:///double/x");
}

TEST(DataUrlDe, TypeSelonLExtension) {
  DossierTemporaire t;
  struct Cas {
    const char* nom;
    const char* type;
  } cas[] = {{"photo.JPG", "image/jpeg"}, {"a.jpeg", "image/jpeg"}, {"a.webp", "image/webp"},
             {"a.gif", "image/gif"},      {"a.bmp", "image/bmp"},   {"a.Svg", "image/svg+xml"},
             {"a.png", "image/png"},      {"sans", "image/png"},    {"a.tiff", "image/png"}};
  for (const auto& c : cas) {
    // The explicit length 6 is needed because the bytes hold a NUL, where a plain C string would
    // stop. Six bytes make two full base64 groups, "iVBO" and "RwD/", hence no padding.
    auto p = t.fichier(c.nom, std::string("\x89PNG\0\xff", 6));
    EXPECT_EQ(data_url_de(p.string()), std::string("data:") + c.type + ";base64,iVBORwD/") << c.nom;
  }
  EXPECT_EQ(data_url_de(t.fichier("vide.png", "").string()), "data:image/png;base64,");
  try {
    data_url_de((t / "absent.png").string());
    FAIL() << "a missing picture must fail";
  } catch (const ErreurFichier& e) {
    // rfind from position 0 tests the prefix only: the message must open with the bare file name,
    // without its folder, and the reason after it may vary.
    EXPECT_EQ(std::string(e.what()).rfind("absent.png : ", 0), 0u) << e.what();
  }
}

TEST(EstImage, Table) {
  for (const char* oui : {"a.SVG", "/x/y.png", "b.JpEg", "c.webp", "..png"}) EXPECT_TRUE(est_image(oui)) << oui;
  // A leading dot alone starts no extension: ".png" has none, while "..png" does.
  for (const char* non : {".png", "png", "a.mp3", "a.png.bak", "a.", "dossier.png/"}) EXPECT_FALSE(est_image(non)) << non;
}
