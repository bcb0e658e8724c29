#include <gtest/gtest.h>
#include <glib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "dossier_temporaire.hpp"
#include "fichiers/image_jmm.hpp"

// A namespace of its own: test files compiled in the same batch have an `ecrire` and an
// `inode` of their own.
namespace {
namespace essai_image_jmm {

namespace fs = std::filesystem;
using vm::essais::contenu;
using vm::essais::temporaires_dans;
using vm::essais::DossierTemporaire;
using vm::fichiers::ecrire_image_jmm;
using vm::fichiers::Media;

// "PNG!" and "PNG?" in padded standard base64.
constexpr const char* PNG = "UE5HIQ==";
constexpr const char* AUTRE = "UE5HPw==";

ino_t inode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<std::string> ecrire(const Media& image, const fs::path& dossier) {
  std::vector<std::string> lignes;
  ecrire_image_jmm(image, dossier, lignes);
  return lignes;
}

TEST(ImageJmm, EcritLaNouvelleImageSansTraceTemporaire) {
  DossierTemporaire t;
  EXPECT_TRUE(ecrire({PNG, "carte.PNG"}, t.chemin()).empty());
  EXPECT_EQ(contenu(t / "carte.PNG"), "PNG!");
  EXPECT_TRUE(temporaires_dans(t.chemin()).empty());
  // Only the bare file name counts: a name with folders stays in the given folder.
  fs::create_directory(t / "pages");
  EXPECT_TRUE(ecrire({PNG, "../../ailleurs/plan.svg"}, t / "pages").empty());
  EXPECT_EQ(contenu(t / "pages/plan.svg"), "PNG!");
  EXPECT_FALSE(fs::exists(t.chemin().parent_path() / "ailleurs"));
}

TEST(ImageJmm, MemesOctetsFichierEtDateIntacts) {
  DossierTemporaire t;
  auto image = t.fichier("carte.png", "PNG!");
  const auto ancienne = fs::file_time_type::clock::now() - std::chrono::hours(48);
  fs::last_write_time(image, ancienne);
  const ino_t avant = inode(image);
  EXPECT_TRUE(ecrire({PNG, "carte.png"}, t.chemin()).empty());
  EXPECT_EQ(fs::last_write_time(image), ancienne);
  EXPECT_EQ(inode(image), avant);
}

TEST(ImageJmm, ChaqueEchecDonneSaLigneEtLaisseLeDossierTel) {
  struct Cas {
    Media image;
    const char* deja;  // content of the file already in place, or null
    std::string ligne;
  } cas[] = {
      {{PNG, "carte.txt"}, nullptr, "carte.txt : ce n'est pas un nom d'image"},
      {{PNG, "carte"}, nullptr, "carte : ce n'est pas un nom d'image"},
      {{"UE5HIQ", "carte.png"}, nullptr, "carte.png : le contenu de l'image est illisible"},   // padding missing
      {{"UE5HIR==", "carte.png"}, nullptr, "carte.png : le contenu de l'image est illisible"}, // not canonical
      {{"UE5H IQ=", "carte.png"}, nullptr, "carte.png : le contenu de l'image est illisible"},
      {{AUTRE, "carte.png"}, "PNG!", "carte.png : un autre fichier du même nom existe déjà"},
      {{PNG, "carte.png"}, "PNG!!", "carte.png : un autre fichier du même nom existe déjà"},
  };
  for (const auto& c : cas) {
    DossierTemporaire t;
    if (c.deja) t.fichier(c.image.nom, c.deja);
    EXPECT_EQ(ecrire(c.image, t.chemin()), std::vector<std::string>{c.ligne}) << c.image.nom << " " << c.image.source;
    std::vector<std::string> restants;
    for (const auto& e : fs::directory_iterator(t.chemin())) restants.push_back(e.path().filename());
    EXPECT_EQ(restants, c.deja ? std::vector<std::string>{c.image.nom} : std::vector<std::string>{}) << c.image.nom;
    if (c.deja) {
      EXPECT_EQ(contenu(t / c.image.nom), c.deja);
    }
  }
}

TEST(ImageJmm, EchecDEcritureSignale) {
  DossierTemporaire t;
  auto lignes = ecrire({PNG, "carte.png"}, t / "absent");
  ASSERT_EQ(lignes.size(), 1u);
  // What happened first, the system's own words after it.
  EXPECT_EQ(lignes[0], std::string("carte.png : impossible de l'écrire dans le dossier de destination (") +
                           g_strerror(ENOENT) + ")");
  EXPECT_FALSE(fs::exists(t / "absent"));
}

}  // namespace essai_image_jmm
}  // namespace
