/*
 * Holds the in-memory ZIP writer to exact bytes, to what outside tools read, and to its refusals.
 * A JSON table supplies checksums, whole archives in hexadecimal, names and size limits, and small
 * helpers convert between hex, bytes and numbers. Other tests walk the archive's structure field
 * by field, or save it in a temporary folder for unzip, zipinfo, 7z and Python to read. Refusals
 * are checked through the exception fabriquer_zip throws and through refus_zip, which needs only
 * names and sizes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "dossier_temporaire.hpp"
#include "outils_externes.hpp"
#include "zip_store/zip.hpp"

namespace vm::zip_store {
namespace {

using essais::executer;
using nlohmann::json;

// Shared with the page's writer tests: both writers must give the same bytes and refusals.
const json& table_commune() {
  // Parsed once, on the first call; later calls return the same object, so references into it stay
  // valid from one test to the next.
  static const json t = [] {
    std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/zip-scorm.json");
    return json::parse(f);
  }();
  return t;
}

// Two digits make one byte: "504B" gives "PK". The i + 1 bound leaves out an odd last digit.
std::string de_hex(const std::string& h) {
  std::string r;
  for (std::size_t i = 0; i + 1 < h.size(); i += 2) r.push_back(static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return r;
}

// The digits are upper case because the result is compared as text with the table's. Reading
// unsigned bytes matters: 0x89 must index 8 then 9, where a signed char could give a negative
// index.
std::string hex(std::string_view octets) {
  static const char* c = "0123456789ABCDEF";
  std::string r;
  for (unsigned char b : octets) {
    r += c[b >> 4];
    r += c[b & 15];
  }
  return r;
}

// ZIP numbers are little-endian, so the loop starts from the last byte: 50 4B 03 04 gives
// 0x04034B50. The caller must keep pos + largeur within the string.
std::uint64_t lire_mot(const std::string& s, std::size_t pos, int largeur) {
  std::uint64_t v = 0;
  for (int i = largeur - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[pos + i]);
  return v;
}

TEST(ZipCrc, ValeursDeLaTableCommune) {
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(table_commune()["crc"].empty());
  for (const auto& c : table_commune()["crc"])
    EXPECT_EQ(crc32(c[0].get<std::string>()), std::stoul(c[1].get<std::string>(), nullptr, 16)) << c[0];
}

TEST(ZipArchive, ArchivesDeLaTableCommuneOctetParOctet) {
  ASSERT_FALSE(table_commune()["archives"].empty());
  for (const auto& cas : table_commune()["archives"]) {
    std::vector<Fichier> f;
    // Names are plain text in the table but contents are hex, since a JSON string cannot carry
    // arbitrary bytes.
    for (const auto& e : cas["entrees"]) f.push_back({e[0].get<std::string>(), de_hex(e[1].get<std::string>())});
    EXPECT_EQ(hex(fabriquer_zip(f)), cas["hex"].get<std::string>()) << cas["quoi"];
  }
}

TEST(ZipArchive, OrdreNomsUtf8EtDecalages) {
  // Covers an empty entry, a non-ASCII name and binary data. The length 6 is explicit because the
  // string would otherwise end at its NUL, after four bytes.
  const std::vector<Fichier> f{{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"vide", ""},
                               {"Pictures/été.png", std::string("\x89PNG\0\x01", 6)}};
  const std::string z = fabriquer_zip(f);
  // Walk the local parts, then the central directory, checking each offset and length.
  std::size_t pos = 0;
  std::vector<std::size_t> debuts;
  for (const auto& e : f) {
    debuts.push_back(pos);
    // A wrong signature means pos has gone astray, and the reads that follow would make no sense,
    // hence ASSERT.
    ASSERT_EQ(lire_mot(z, pos, 4), 0x04034B50u);
    // Bit 11 of the flags declares the name to be UTF-8.
    EXPECT_EQ(lire_mot(z, pos + 6, 2), 0x0800u);
    EXPECT_EQ(lire_mot(z, pos + 14, 4), crc32(e.donnees));
    // The length counts bytes, not characters: "Pictures/été.png" has 16 characters but takes 18
    // bytes.
    EXPECT_EQ(lire_mot(z, pos + 26, 2), e.nom.size());
    EXPECT_EQ(z.substr(pos + 30, e.nom.size()), e.nom);
    EXPECT_EQ(z.substr(pos + 30 + e.nom.size(), e.donnees.size()), e.donnees);
    // A local header has 30 fixed bytes, and the stored data follows the name directly. The first
    // entry takes 30 + 8 + 39 = 77 bytes, the empty one 30 + 4 + 0 = 34, so the third starts at
    // 111.
    pos += 30 + e.nom.size() + e.donnees.size();
  }
  const std::size_t debut_central = pos;
  for (std::size_t i = 0; i < f.size(); ++i) {
    ASSERT_EQ(lire_mot(z, pos, 4), 0x02014B50u);
    // Readers follow this offset to reach an entry, so it must be the start noted during the first
    // walk: 0, 77, then 111.
    EXPECT_EQ(lire_mot(z, pos + 42, 4), debuts[i]);
    EXPECT_EQ(z.substr(pos + 46, f[i].nom.size()), f[i].nom);
    // A central header has 46 fixed bytes; adding the name alone also shows that no extra field or
    // comment follows it.
    pos += 46 + f[i].nom.size();
  }
  EXPECT_EQ(lire_mot(z, pos, 4), 0x06054B50u);
  EXPECT_EQ(lire_mot(z, pos + 10, 2), 3u);
  EXPECT_EQ(lire_mot(z, pos + 12, 4), pos - debut_central);
  EXPECT_EQ(lire_mot(z, pos + 16, 4), debut_central);
  // The end record takes 22 bytes when it has no comment, so nothing may come after it.
  EXPECT_EQ(pos + 22, z.size());
  // The same entries give the same bytes.
  EXPECT_EQ(fabriquer_zip(f), z);
}

TEST(ZipArchive, LuParUnzipZipinfoEtPython) {
  essais::DossierTemporaire dossier;
  // The 70000-byte entry has a size that does not fit in 16 bits, and its single repeated byte
  // would shrink greatly if the writer compressed it.
  const std::vector<Fichier> f{{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"META-INF/manifest.xml", "<m/>\n"},
                               {"vide.txt", ""},
                               {"Pictures/carte é.png", std::string(70000, '\x5a')}};
  const auto chemin = (dossier / "essai.zip").string();
  // The temporary stream closes at the end of this statement, so the archive is complete on disk
  // before a tool opens it.
  std::ofstream(chemin, std::ios::binary) << fabriquer_zip(f);

  const auto test = executer({"unzip", "-t", chemin});
  EXPECT_EQ(test.statut, 0) << test.texte;
  EXPECT_NE(test.texte.find("No errors detected"), std::string::npos) << test.texte;

  const auto info = executer({"zipinfo", "-l", "-T", chemin});
  ASSERT_EQ(info.statut, 0) << info.texte;
  // Every entry stored, dated 1980-01-01 00:00:00.
  EXPECT_EQ(info.texte.find("defl"), std::string::npos) << info.texte;
  std::size_t stockes = 0;
  // Method and date are matched together, so each hit is one entry having both; ++p moves past a
  // hit so that it is not counted twice.
  for (std::size_t p = 0; (p = info.texte.find(" stor 19800101.000000 ", p)) != std::string::npos; ++p) ++stockes;
  EXPECT_EQ(stockes, f.size()) << info.texte;

  const auto py = essais::lister_python(chemin);
  ASSERT_EQ(py.statut, 0) << py.texte;
  EXPECT_EQ(py.texte,
            "mimetype\t39\t0\t(1980, 1, 1, 0, 0, 0)\n"
            "META-INF/manifest.xml\t5\t0\t(1980, 1, 1, 0, 0, 0)\n"
            "vide.txt\t0\t0\t(1980, 1, 1, 0, 0, 0)\n"
            "Pictures/carte é.png\t70000\t0\t(1980, 1, 1, 0, 0, 0)\n");
}

// Info-ZIP reads the names of a DOS-made archive through the DOS code page, UTF-8 flag or not:
// a platform unpacking with it would not find "Linéarité.htm".
TEST(ZipArchive, NomsAccentuesEtDroitsLusParUnzipEt7z) {
  essais::DossierTemporaire dossier;
  const std::vector<Fichier> f{{"Linéarité.htm", "<p>é</p>"}, {"images/carte é.png", "png"}};
  const auto chemin = (dossier / "accents.zip").string();
  std::ofstream(chemin, std::ios::binary) << fabriquer_zip(f);

  // The locale is set for the child process, so the accented names do not depend on the settings
  // of the machine running the test.
  const auto liste = executer({"env", "LC_ALL=C.UTF-8", "unzip", "-Z1", chemin});
  ASSERT_EQ(liste.statut, 0) << liste.texte;
  EXPECT_EQ(liste.texte, "Linéarité.htm\nimages/carte é.png\n");

  const auto sortie = (dossier / "sortie").string();
  const auto extrait = executer({"env", "LC_ALL=C.UTF-8", "unzip", "-q", chemin, "-d", sortie});
  ASSERT_EQ(extrait.statut, 0) << extrait.texte;
  for (const auto& e : f) {
    const auto fichier = dossier / "sortie" / e.nom;
    std::ifstream lu(fichier, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), e.donnees) << e.nom;
    // Together these bits are 0644; the mask leaves only permission bits to compare.
    EXPECT_EQ(std::filesystem::status(fichier).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read)
        << e.nom;
  }

  const auto sept = executer({"7z", "t", chemin});
  EXPECT_EQ(sept.statut, 0) << sept.texte;
  EXPECT_NE(sept.texte.find("Everything is Ok"), std::string::npos) << sept.texte;

  // The upper 16 bits of external_attr hold the Unix mode: 0o100644 is a regular file with rights
  // 0644. A create_system of 3 means Unix, which keeps Info-ZIP from reading the names through the
  // DOS code page.
  const auto py = executer({essais::PYTHON, "-c",
                            "import sys, zipfile\n"
                            "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, oct(i.external_attr >> 16), i.create_system)\n",
                            chemin});
  EXPECT_EQ(py.texte, "Linéarité.htm 0o100644 3\nimages/carte é.png 0o100644 3\n");
}

TEST(ZipRefus, NomsRefuses) {
  const std::string attendu_prefixe = "Nom refusé dans l'archive : ";
  ASSERT_FALSE(table_commune()["nomsRefuses"].empty());
  for (const auto& n : table_commune()["nomsRefuses"]) {
    const std::string nom = n.get<std::string>();
    // The bad name comes second, so checking only the first entry would not be enough.
    const std::vector<Fichier> f{{"ok", "1"}, {nom, "2"}};
    try {
      fabriquer_zip(f);
      // Reached only if nothing was thrown; hex makes characters that do not print visible.
      ADD_FAILURE() << "accepté : " << hex(nom);
    } catch (const ErreurZip& e) {
      EXPECT_EQ(e.what(), attendu_prefixe + nom);
    }
  }
  // Names that look odd but are fine.
  for (const auto& n : table_commune()["nomsAcceptes"]) EXPECT_TRUE(nom_entree_sur(n.get<std::string>())) << n;
}

TEST(ZipRefus, NomRepeteExactementRefuse) {
  // Names differing only in case may stand together: the refusal must name the exact repeat,
  // index.htm, and not INDEX.htm.
  const std::vector<Fichier> deux{{"index.htm", "1"}, {"INDEX.htm", "2"}, {"index.htm", "3"}};
  try {
    fabriquer_zip(deux);
    ADD_FAILURE();
  } catch (const ErreurZip& e) {
    EXPECT_STREQ(e.what(), "Nom refusé dans l'archive : index.htm");
  }
}

// refus_zip judges from names and sizes, so huge entries are tested without allocating their
// contents.
TEST(ZipRefus, LimitesDuFormatParLesTailles) {
  ASSERT_FALSE(table_commune()["limites"].empty());
  for (const auto& cas : table_commune()["limites"]) {
    // Names are kept here: the descriptions only point at them.
    std::vector<std::string> noms;
    std::vector<std::uint64_t> tailles;
    // A case gives either a number of empty entries, named "0", "1" and so on, or an explicit
    // list.
    if (cas.contains("nombre")) {
      for (int i = 0; i < cas["nombre"].get<int>(); ++i) {
        noms.push_back(std::to_string(i));
        tailles.push_back(0);
      }
    } else {
      for (const auto& e : cas["entrees"]) {
        // A name may be written as a text and a repeat count, so ["a", 3] stands for "aaa"; long
        // names stay short in the table.
        if (e["nom"].is_array()) {
          std::string nom;
          for (int i = 0; i < e["nom"][1].get<int>(); ++i) nom += e["nom"][0].get<std::string>();
          noms.push_back(nom);
        } else {
          noms.push_back(e["nom"].get<std::string>());
        }
        tailles.push_back(e["taille"].get<std::uint64_t>());
      }
    }
    // Built only once noms is complete: adding names could move the strings and leave earlier
    // descriptions pointing at freed memory.
    std::vector<DescriptionEntree> entrees;
    for (std::size_t i = 0; i < noms.size(); ++i) entrees.push_back({noms[i], tailles[i]});
    const auto refus = refus_zip(entrees);
    if (cas["refuse"].get<bool>())
      EXPECT_EQ(refus, std::optional<std::string>(TEXTE_LIMITES_ZIP)) << cas["quoi"];
    else
      EXPECT_EQ(refus, std::nullopt) << cas["quoi"];
  }
}

}  // namespace
}  // namespace vm::zip_store
