// The pages' error journal on private temporary folders.
#include "hote/journal.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "reglages_outils.hpp"

// A namespace of its own: test files compiled in the same batch have a `DossierTemporaire`
// and a `lire` of their own.
namespace {
namespace essai_journal {

using reglages_essais::DossierTemporaire;
using reglages_essais::lire;
namespace fs = std::filesystem;
using vm::hote::journaliser_dans;
using vm::hote::nettoyer_journal;

std::string repete(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(NettoyerJournal, CaracteresDeControleEtCoupure) {
  struct Cas {
    std::string entree, attendu;
  } cas[] = {
      {"a\nb", "a b"},
      {"a\r\n\tb", "a   b"},
      {std::string("nul\0x", 5), "nul x"},
      {"del\x7f", "del "},
      {"suivant\xc2\x85" "fin", "suivant fin"},         // U+0085
      {"c1\xc2\x9f!", "c1 !"},                        // U+009F
      {"insécable\xc2\xa0été", "insécable\xc2\xa0été"},  // U+00A0 and accents kept
      {"", ""},
      {repete("x", 600), repete("x", 500)},
      {repete("x", 500), repete("x", 500)},
      {repete("é", 500), repete("é", 500)},            // 1000 bytes, 500 characters
      {repete("é", 501), repete("é", 500)},
      {repete("😀", 501), repete("😀", 500)},
      // Line and paragraph separators and the bidirectional controls, which could make a line
      // read as two or show its text in another order.
      {"a\u2028b\u2029c", "a b c"},
      {"\u202a\u202b\u202c\u202d\u202eok", "     ok"},
      {"\u2066\u2067\u2068\u2069ok", "    ok"},
      {"\u2027\u202f\u2065\u206a", "\u2027\u202f\u2065\u206a"},  // their neighbours are kept
  };
  for (const auto& c : cas) EXPECT_EQ(nettoyer_journal(c.entree), c.attendu) << c.entree.substr(0, 20);
}

class Journal : public ::testing::Test {
 protected:
  DossierTemporaire tmp;
  fs::path dossier() const { return tmp / "Velmora-logs"; }
  fs::path journal() const { return dossier() / "velmora-errors.log"; }
  fs::path ancien() const { return dossier() / "velmora-errors.old.log"; }
};

TEST_F(Journal, LigneEtDossierPrive) {
  journaliser_dans(tmp.chemin(), 1700000000, "mode", "bascule\nratée", "");
  journaliser_dans(tmp.chemin(), 0, "oral", "reconnaissance", "Erreur\ttotale");
  EXPECT_EQ(lire(journal()),
            "[1700000000s] [page:mode] bascule ratée: \n"
            "[0s] [page:oral] reconnaissance: Erreur totale\n");
  struct stat st {};
  ASSERT_EQ(::stat(dossier().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(journal().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Journal, HorlogeAvant1970) {
  journaliser_dans(tmp.chemin(), -5, "m", "x", "y");
  EXPECT_EQ(lire(journal()), "[0s] [page:m] x: y\n");
}

TEST_F(Journal, DossiersParentsCrees) {
  journaliser_dans(tmp / "a/b", 1, "m", "x", "y");
  EXPECT_EQ(lire(tmp / "a/b/Velmora-logs/velmora-errors.log"), "[1s] [page:m] x: y\n");
}

TEST_F(Journal, RotationAuDessusDuSeuil) {
  fs::create_directories(dossier());
  // Exactly the threshold: not rotated.
  reglages_essais::ecrire(journal(), std::string(1000000, 'a'));
  journaliser_dans(tmp.chemin(), 2, "m", "x", "y");
  EXPECT_FALSE(fs::exists(ancien()));
  EXPECT_EQ(fs::file_size(journal()), 1000000u + 19);

  // Above it: moved over any earlier old journal; the new one holds only the new line.
  reglages_essais::ecrire(journal(), std::string(1000001, 'b'));
  reglages_essais::ecrire(ancien(), "plus ancien");
  journaliser_dans(tmp.chemin(), 3, "m", "x", "y");
  EXPECT_EQ(lire(journal()), "[3s] [page:m] x: y\n");
  EXPECT_EQ(lire(ancien()), std::string(1000001, 'b'));
}

TEST_F(Journal, DossierTemporaireInutilisable) {
  // A file where the temporary folder should be: nothing can be made under it.
  reglages_essais::ecrire(tmp / "fichier", "x");
  journaliser_dans(tmp / "fichier", 1, "m", "x", "y");
  EXPECT_EQ(lire(tmp / "fichier"), "x");
  EXPECT_FALSE(fs::exists(tmp / "Velmora-logs"));

  if (::geteuid() == 0) return;  // root ignores folder permissions
  fs::create_directories(tmp / "ro");
  fs::permissions(tmp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  journaliser_dans(tmp / "ro", 1, "m", "x", "y");
  fs::permissions(tmp / "ro", fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(tmp / "ro"));
}

TEST_F(Journal, DossierOuJournalQuiNeSontPasLesNotres) {
  // A link planted in place of the folder: nothing is written through it.
  fs::create_directories(tmp / "ailleurs");
  fs::create_directory_symlink(tmp / "ailleurs", dossier());
  journaliser_dans(tmp.chemin(), 1, "m", "x", "y");
  EXPECT_TRUE(fs::is_empty(tmp / "ailleurs"));
  fs::remove(dossier());

  // A link planted in place of the journal: the target is untouched.
  fs::create_directories(dossier());
  reglages_essais::ecrire(tmp / "cible", "intacte");
  fs::create_symlink(tmp / "cible", journal());
  journaliser_dans(tmp.chemin(), 1, "m", "x", "y");
  EXPECT_EQ(lire(tmp / "cible"), "intacte");
  EXPECT_TRUE(fs::is_symlink(journal()));

  // A folder in place of the journal.
  fs::remove(journal());
  fs::create_directory(journal());
  journaliser_dans(tmp.chemin(), 1, "m", "x", "y");
  EXPECT_TRUE(fs::is_empty(journal()));
}

TEST(JournalCommande, ArgumentsManquantsRefusesSansEcrire) {
  reglages_essais::Banc b;
  vm::hote::enregistrer_commandes_journal(b.d);
  auto r = reglages_essais::appeler(b.d, "log_erreur", {{"module", "m"}, {"message", "x"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte,
            "invalid args `erreur` for command `log_erreur`: command log_erreur missing required key erreur");
  r = reglages_essais::appeler(b.d, "log_erreur", {{"module", 3}, {"message", "x"}, {"erreur", "e"}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.texte.find("invalid args `module` for command `log_erreur`"), std::string::npos);
}

}  // namespace essai_journal
}  // namespace
