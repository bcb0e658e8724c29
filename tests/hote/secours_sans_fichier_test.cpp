// The copies of exercises without a file, in the program's data folder: only those of runs
// that ended are offered; taking one over makes it the window's own; names from a page that
// are no copy's never reach the file system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "documents/secours_sans_fichier.hpp"
#include "dossier_temporaire.hpp"

namespace vm::documents {
namespace {

namespace fs = std::filesystem;

void ecrire(const fs::path& f, const std::string& texte) { std::ofstream(f, std::ios::binary) << texte; }

std::string lire(const fs::path& f) {
  std::ifstream e(f, std::ios::binary);
  std::stringstream s;
  s << e.rdbuf();
  return s.str();
}

TEST(SecoursSansFichier, SeulesLesCopiesDesProgrammesFinisSontOffertesPuisPrisesOuSupprimees) {
  essais::DossierTemporaire donnees;
  // Read by GLib at its first call, in this test's own process.
  ::setenv("XDG_DATA_HOME", donnees.chemin().c_str(), 1);
  const fs::path dossier = dossier_secours_sans_fichier();
  EXPECT_EQ(fs::status(dossier).permissions() & fs::perms::all, fs::perms::owner_all);

  // A run that ended: its mark is free. Another one still running holds its lock.
  ecrire(dossier / "0123456789abcdef-vm-3.copie", "quiz d'avant");
  ecrire(dossier / "0123456789abcdef-vm-3.json", R"({"type":"jquiz","titre":"Été"})");
  ecrire(dossier / "0123456789abcdef.verrou", "");
  ecrire(dossier / "fedcba9876543210-vm-0.copie", "en cours ailleurs");
  ecrire(dossier / "fedcba9876543210-vm-0.json", R"({"type":"jmix","titre":"Ailleurs"})");
  ecrire(dossier / "fedcba9876543210.verrou", "");
  int verrou = ::open((dossier / "fedcba9876543210.verrou").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
  // This run's own copy, private.
  secours_sans_fichier_ecrire("vm-1", "jcloze", "Le mien", Contenu{.base64 = "", .octets = "texte à trous"});

  auto liste = secours_sans_fichier_liste();
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].nom, "0123456789abcdef-vm-3");
  EXPECT_EQ(liste[0].type, "jquiz");
  EXPECT_EQ(liste[0].titre, "Été");
  int miennes = 0;
  for (const auto& e : fs::directory_iterator(dossier)) {
    const std::string n = e.path().filename().string();
    if (n.ends_with("-vm-1.copie")) {
      ++miennes;
      EXPECT_EQ(lire(e.path()), "texte à trous");
      EXPECT_EQ(fs::status(e.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
  }
  EXPECT_EQ(miennes, 1);

  // Names that are no copy's, or a copy still written by a running program: refused.
  for (const std::string nom : {"../0123456789abcdef-vm-3", "0123456789abcdef-vm-3/../x", "0123456789abcdef", "",
                                "fedcba9876543210-vm-0"}) {
    EXPECT_FALSE(secours_sans_fichier_supprimer(nom)) << nom;
    EXPECT_FALSE(secours_sans_fichier_prendre("vm-2", nom).has_value()) << nom;
    EXPECT_FALSE(secours_sans_fichier_type(nom).has_value()) << nom;
  }
  EXPECT_TRUE(fs::exists(dossier / "fedcba9876543210-vm-0.copie"));

  // Taken over by window vm-2: offered no more, renamed under this run's mark.
  EXPECT_EQ(secours_sans_fichier_type("0123456789abcdef-vm-3"), "jquiz");
  auto prise = secours_sans_fichier_prendre("vm-2", "0123456789abcdef-vm-3");
  ASSERT_TRUE(prise.has_value());
  EXPECT_EQ(prise->type, "jquiz");
  EXPECT_EQ(prise->chemin.parent_path(), dossier);
  EXPECT_TRUE(prise->chemin.filename().string().ends_with("-vm-2.copie"));
  EXPECT_EQ(lire(prise->chemin), "quiz d'avant");
  EXPECT_TRUE(secours_sans_fichier_liste().empty());
  EXPECT_FALSE(secours_sans_fichier_prendre("vm-4", "0123456789abcdef-vm-3").has_value());
  // The ended run's lock went with its last copy.
  EXPECT_FALSE(fs::exists(dossier / "0123456789abcdef.verrou"));

  // Its window saved or discarded it: gone, with its description.
  secours_sans_fichier_effacer("vm-2");
  EXPECT_FALSE(fs::exists(prise->chemin));
  EXPECT_FALSE(fs::exists(fs::path(prise->chemin).replace_extension(".json")));

  // The other run ends: its copy is offered, then deleted.
  ::close(verrou);
  liste = secours_sans_fichier_liste();
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].titre, "Ailleurs");
  EXPECT_TRUE(secours_sans_fichier_supprimer("fedcba9876543210-vm-0"));
  EXPECT_FALSE(fs::exists(dossier / "fedcba9876543210-vm-0.copie"));
  EXPECT_TRUE(secours_sans_fichier_liste().empty());
}

}  // namespace
}  // namespace vm::documents
