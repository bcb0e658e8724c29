#include <gtest/gtest.h>

#include <fstream>

#include "dossier_temporaire.hpp"
#include "outils_externes.hpp"
#include "zip_store/zip.hpp"

namespace vm::zip_store {
namespace {

using essais::executer;

std::string hex(std::string_view octets) {
  static const char* c = "0123456789ABCDEF";
  std::string r;
  for (unsigned char b : octets) {
    r += c[b >> 4];
    r += c[b & 15];
  }
  return r;
}

std::uint64_t lire_mot(const std::string& s, std::size_t pos, int largeur) {
  std::uint64_t v = 0;
  for (int i = largeur - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[pos + i]);
  return v;
}

TEST(ZipCrc, ValeursConnues) {
  struct Cas {
    std::string donnees;
    std::uint32_t crc;
  };
  for (const Cas& c : std::vector<Cas>{{"", 0}, {"123456789", 0xCBF43926u}, {"abc", 0x352441C2u},
                                      {std::string("\0", 1), 0xD202EF8Du}})
    EXPECT_EQ(crc32(c.donnees), c.crc) << hex(c.donnees);
}

TEST(ZipArchive, AucuneEntreeDonneLeSeulEnregistrementDeFin) {
  EXPECT_EQ(hex(fabriquer_zip({})), "504B0506" + std::string(36, '0'));
}

TEST(ZipArchive, UneEntreeAbcOctetParOctet) {
  const std::vector<Fichier> f{{"a", "abc"}};
  const std::string z = fabriquer_zip(f);
  // Local header, name, data; central header, name; end record.
  EXPECT_EQ(hex(z),
            "504B0304" "1400" "0008" "0000" "0000" "2100" "C2412435" "03000000" "03000000" "0100" "0000"
            "61" "616263"
            "504B0102" "1400" "1400" "0008" "0000" "0000" "2100" "C2412435" "03000000" "03000000" "0100"
            "0000" "0000" "0000" "0000" "00000000" "00000000" "61"
            "504B0506" "0000" "0000" "0100" "0100" "2F000000" "22000000" "0000");
  EXPECT_EQ(z.size(), 103u);
}

TEST(ZipArchive, OrdreNomsUtf8EtDecalages) {
  const std::vector<Fichier> f{{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"vide", ""},
                               {"Pictures/été.png", std::string("\x89PNG\0\x01", 6)}};
  const std::string z = fabriquer_zip(f);
  // Walk the local parts, then the central directory, checking each offset and length.
  std::size_t pos = 0;
  std::vector<std::size_t> debuts;
  for (const auto& e : f) {
    debuts.push_back(pos);
    ASSERT_EQ(lire_mot(z, pos, 4), 0x04034B50u);
    EXPECT_EQ(lire_mot(z, pos + 6, 2), 0x0800u);
    EXPECT_EQ(lire_mot(z, pos + 14, 4), crc32(e.donnees));
    EXPECT_EQ(lire_mot(z, pos + 26, 2), e.nom.size());
    EXPECT_EQ(z.substr(pos + 30, e.nom.size()), e.nom);
    EXPECT_EQ(z.substr(pos + 30 + e.nom.size(), e.donnees.size()), e.donnees);
    pos += 30 + e.nom.size() + e.donnees.size();
  }
  const std::size_t debut_central = pos;
  for (std::size_t i = 0; i < f.size(); ++i) {
    ASSERT_EQ(lire_mot(z, pos, 4), 0x02014B50u);
    EXPECT_EQ(lire_mot(z, pos + 42, 4), debuts[i]);
    EXPECT_EQ(z.substr(pos + 46, f[i].nom.size()), f[i].nom);
    pos += 46 + f[i].nom.size();
  }
  EXPECT_EQ(lire_mot(z, pos, 4), 0x06054B50u);
  EXPECT_EQ(lire_mot(z, pos + 10, 2), 3u);
  EXPECT_EQ(lire_mot(z, pos + 12, 4), pos - debut_central);
  EXPECT_EQ(lire_mot(z, pos + 16, 4), debut_central);
  EXPECT_EQ(pos + 22, z.size());
  // The same entries give the same bytes.
  EXPECT_EQ(fabriquer_zip(f), z);
}

TEST(ZipArchive, LuParUnzipZipinfoEtPython) {
  essais::DossierTemporaire dossier;
  const std::vector<Fichier> f{{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"META-INF/manifest.xml", "<m/>\n"},
                               {"vide.txt", ""},
                               {"Pictures/carte é.png", std::string(70000, '\x5a')}};
  const auto chemin = (dossier / "essai.zip").string();
  std::ofstream(chemin, std::ios::binary) << fabriquer_zip(f);

  const auto test = executer({"unzip", "-t", chemin});
  EXPECT_EQ(test.statut, 0) << test.texte;
  EXPECT_NE(test.texte.find("No errors detected"), std::string::npos) << test.texte;

  const auto info = executer({"zipinfo", "-l", "-T", chemin});
  ASSERT_EQ(info.statut, 0) << info.texte;
  // Every entry stored, dated 1980-01-01 00:00:00.
  EXPECT_EQ(info.texte.find("defl"), std::string::npos) << info.texte;
  std::size_t stockes = 0;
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

TEST(ZipRefus, NomsRefuses) {
  const std::string attendu_prefixe = "Nom refusé dans l'archive : ";
  for (const std::string& nom :
       {std::string(""), std::string("/abs"), std::string("a\\b"), std::string("a\tb"), std::string("ligne\n"),
        std::string("del\x7f"), std::string("c1\xc2\x85"), std::string("a//b"), std::string("dossier/"),
        std::string("./a"), std::string("a/./b"), std::string(".."), std::string("a/../b"), std::string("a/..")}) {
    const std::vector<Fichier> f{{"ok", "1"}, {nom, "2"}};
    try {
      fabriquer_zip(f);
      ADD_FAILURE() << "accepté : " << hex(nom);
    } catch (const ErreurZip& e) {
      EXPECT_EQ(e.what(), attendu_prefixe + nom);
    }
  }
  // Names that look odd but are fine.
  for (const std::string nom : {"..a", "a..", ".cache/x", "é/ü.txt", "a b", "x/y/z.html"})
    EXPECT_TRUE(nom_entree_sur(nom)) << nom;
}

TEST(ZipRefus, NomRepeteExactementRefuse) {
  const std::vector<Fichier> deux{{"index.htm", "1"}, {"INDEX.htm", "2"}, {"index.htm", "3"}};
  try {
    fabriquer_zip(deux);
    ADD_FAILURE();
  } catch (const ErreurZip& e) {
    EXPECT_STREQ(e.what(), "Nom refusé dans l'archive : index.htm");
  }
}

TEST(ZipRefus, LimitesDuFormatParLesTailles) {
  const std::string court(65535, 'n');
  const std::string long_(65536, 'n');
  struct Cas {
    const char* quoi;
    std::vector<DescriptionEntree> entrees;
    bool refuse;
  };
  const std::uint64_t G4 = std::uint64_t{1} << 32;
  // The largest single entry that fits: local part plus central header end at 4 GiB - 1.
  const std::uint64_t plus_grande = G4 - 1 - (30 + 1) - (46 + 1);
  std::vector<Cas> cas{
      {"nom de 65 535 octets", {{court, 1}}, false},
      {"nom de 65 536 octets", {{long_, 1}}, true},
      {"entrée de 4 Go - 1", {{"a", G4 - 1}}, true},  // its headers end past the limit
      {"entrée de 4 Go", {{"a", G4}}, true},
      {"la plus grande qui tienne", {{"a", plus_grande}}, false},
      {"un octet de trop", {{"a", plus_grande + 1}}, true},
      {"deux moitiés qui dépassent", {{"a", G4 / 2}, {"b", G4 / 2}}, true},
  };
  std::vector<std::string> noms;
  for (int i = 0; i < 65536; ++i) noms.push_back(std::to_string(i));
  std::vector<DescriptionEntree> beaucoup;
  for (int i = 0; i < 65535; ++i) beaucoup.push_back({noms[i], 0});
  cas.push_back({"65 535 entrées", beaucoup, false});
  beaucoup.push_back({noms[65535], 0});
  cas.push_back({"65 536 entrées", beaucoup, true});

  for (const auto& c : cas) {
    const auto refus = refus_zip(c.entrees);
    if (c.refuse)
      EXPECT_EQ(refus, std::optional<std::string>(TEXTE_LIMITES_ZIP)) << c.quoi;
    else
      EXPECT_EQ(refus, std::nullopt) << c.quoi;
  }
}

}  // namespace
}  // namespace vm::zip_store
