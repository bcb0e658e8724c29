#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier_temporaire.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "outils_externes.hpp"
#include "zip_store/zip.hpp"

namespace vm::zip_store {
namespace {

namespace fs = std::filesystem;
using essais::executer;

// Bytes that are neither constant nor periodic over a short span: a shifted copy would show.
std::string motif(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131u + (i >> 10) * 7u) & 0xFF);
  return s;
}

std::string sha256_de(const fs::path& p) {
  gchar* contenu = nullptr;
  gsize taille = 0;
  if (!g_file_get_contents(p.c_str(), &contenu, &taille, nullptr)) return "illisible";
  gchar* h = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(contenu), taille);
  std::string r = h;
  g_free(h);
  g_free(contenu);
  return r;
}

EntreeFlux depuis_fichier(const std::string& nom, const fs::path& source) {
  return {.nom = nom,
          .taille = fs::file_size(source),
          .donnees = {},
          .ouvrir = [source] { return fichiers::Descripteur(::open(source.c_str(), O_RDONLY | O_CLOEXEC)); }};
}

// Size and SHA-256 of the archives the in-memory writer gave for these entries before files
// could be streamed: the streamed archive must be the same, byte for byte.
struct CasOctets {
  const char* quoi;
  std::vector<std::pair<std::string, std::string>> memoire;  // name, bytes
  std::vector<std::pair<std::string, std::size_t>> fichiers;  // name, size of a motif file
  std::size_t taille;
  const char* sha256;
};

const std::vector<CasOctets>& cas_octets() {
  static const std::vector<CasOctets> cas{
      {"aucune entrée", {}, {}, 22, "8739c76e681f900923b900c9df0ef75cf421d39cabb54650c4b9ad19b6a76d85"},
      {"un média de 0 octet",
       {{"imsmanifest.xml", "<manifest/>\n"}},
       {{"sounds/vide.mp3", 0}},
       246,
       "77963c4c98f58e964b925875799f18439407ac8ca9c970233b2e62d3b8cbd146"},
      {"un média de 5 Mio",
       {{"quiz.htm", "<p>quiz</p>"}},
       {{"videos/film.mp4", 5u << 20}},
       5243111,
       "5cc3a9d6c42de2ca55630d6615c0034a3d5cfca1af0415ca63e2c2e68f71bbce"},
      {"noms accentués",
       {{"Linéarité.htm", "<p>é</p>"}},
       {{"images/carte é.png", 1000}, {"sounds/çà ü.mp3", 3}},
       1366,
       "53e4c6283f424a11905e84c3fc3e9a79d616e8eba24a062b54c992ccf20d5ad2"},
  };
  return cas;
}

TEST(ZipFlux, MemesOctetsQueLArchiveEnMemoireEtLuParUnzipPythonEt7z) {
  for (const auto& c : cas_octets()) {
    SCOPED_TRACE(c.quoi);
    essais::DossierTemporaire t;
    std::vector<EntreeFlux> entrees;
    std::vector<Fichier> en_memoire;
    for (const auto& [nom, octets] : c.memoire) {
      entrees.push_back({.nom = nom, .taille = octets.size(), .donnees = octets, .ouvrir = {}});
      en_memoire.push_back({nom, octets});
    }
    int n = 0;
    for (const auto& [nom, taille] : c.fichiers) {
      const std::string octets = motif(taille);
      entrees.push_back(depuis_fichier(nom, t.fichier("media/" + std::to_string(n++), octets)));
      en_memoire.push_back({nom, octets});
    }
    const fs::path zip = t / "paquet.zip";
    std::vector<std::uint64_t> vus;
    ecrire_zip(zip, entrees, [&](std::uint64_t fait, std::uint64_t) { vus.push_back(fait); });
    EXPECT_EQ(fs::file_size(zip), c.taille);
    EXPECT_EQ(sha256_de(zip), c.sha256);
    const std::string memoire = fabriquer_zip(en_memoire);
    EXPECT_EQ(memoire.size(), c.taille);
    {
      const fs::path copie = t / "memoire.zip";
      std::ofstream(copie, std::ios::binary) << memoire;
      EXPECT_EQ(sha256_de(copie), c.sha256);
    }
    // Progress only grows and ends at the total of the entries' sizes.
    std::uint64_t total = 0;
    for (const auto& e : entrees) total += e.taille;
    EXPECT_TRUE(std::is_sorted(vus.begin(), vus.end()));
    if (!entrees.empty()) {
      EXPECT_EQ(vus.back(), total);
    }

    if (c.memoire.empty() && c.fichiers.empty()) continue;  // the readers refuse an empty archive
    const auto unzip = executer({"unzip", "-t", zip.string()});
    EXPECT_EQ(unzip.statut, 0) << unzip.texte;
    const auto py = essais::lister_python(zip.string());
    EXPECT_EQ(py.statut, 0) << py.texte;
    const auto sept = executer({"7z", "t", zip.string()});
    EXPECT_EQ(sept.statut, 0) << sept.texte;
    EXPECT_NE(sept.texte.find("Everything is Ok"), std::string::npos) << sept.texte;
  }
}

// A file that is not what it was when checked: the archive is not made, and what the target
// held before stays untouched, with no temporary file beside it.
TEST(ZipFlux, UnFichierQuiChangeFaitEchouerSansRienLaisser) {
  struct Cas {
    const char* quoi;
    std::uint64_t annonce;  // size given at the check
    std::size_t reelle;     // size found at the copy
  };
  for (const Cas& c : {Cas{"grandi", 4000, 4001}, Cas{"rétréci", 4000, 3999}, Cas{"vidé", 70000, 0},
                       Cas{"grandi au-delà d'un morceau", 100, (1u << 20) + 5}}) {
    SCOPED_TRACE(c.quoi);
    essais::DossierTemporaire t;
    const fs::path source = t.fichier("film.mp4", motif(c.reelle));
    const fs::path zip = t.fichier("sortie/paquet.zip", "ancien");
    const std::string page = "<p>page</p>";
    const std::vector<EntreeFlux> entrees{
        {.nom = "page.htm", .taille = page.size(), .donnees = page, .ouvrir = {}},
        {.nom = "videos/film.mp4",
         .taille = c.annonce,
         .donnees = {},
         .ouvrir = [source] { return fichiers::Descripteur(::open(source.c_str(), O_RDONLY | O_CLOEXEC)); }}};
    try {
      ecrire_zip(zip, entrees);
      ADD_FAILURE() << "archive écrite";
    } catch (const ErreurTailleChangee& e) {
      EXPECT_EQ(e.entree, "videos/film.mp4");
      EXPECT_EQ(std::string(e.what()).rfind("videos/film.mp4 a changé pendant l'exportation", 0), 0u) << e.what();
    }
    std::ifstream lu(zip, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "ancien");
    EXPECT_EQ(std::distance(fs::directory_iterator(t / "sortie"), fs::directory_iterator{}), 1);
  }
}

// Refused from the sizes alone: the file is never opened, and nothing is written.
TEST(ZipFlux, TropGrandRefuseSansOuvrirNiEcrire) {
  essais::DossierTemporaire t;
  bool ouvert = false;
  const std::vector<EntreeFlux> entrees{{.nom = "videos/enorme.mp4",
                                         .taille = 4'300'000'000ull,
                                         .donnees = {},
                                         .ouvrir = [&] {
                                           ouvert = true;
                                           return fichiers::Descripteur();
                                         }}};
  try {
    ecrire_zip(t / "sortie/paquet.zip", entrees);
    ADD_FAILURE();
  } catch (const ErreurZip& e) {
    EXPECT_STREQ(e.what(), TEXTE_LIMITES_ZIP);
  }
  EXPECT_FALSE(ouvert);
  EXPECT_FALSE(fs::exists(t / "sortie"));
}

}  // namespace
}  // namespace vm::zip_store
