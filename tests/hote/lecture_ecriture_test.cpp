#include <gtest/gtest.h>
#include <glib.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "dossier_temporaire.hpp"
#include "fichiers_hostiles.hpp"
#include "fichiers/descripteur.hpp"
#include "fichiers/lecture_ecriture.hpp"

// A namespace of its own: its helpers and `using namespace` stay out of the test files compiled
// in the same batch.
namespace {
namespace essai_lecture_ecriture {

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::contenu;
using vm::essais::temporaires_dans;
using vm::essais::DossierTemporaire;

std::string message_de(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErreurFichier& e) {
    return e.what();
  }
  return "(aucune erreur)";
}

fs::path temporaire_de(const fs::path& p) { return fs::path(p.string() + ".vm-tmp"); }

TEST(EcrireSur, CreeRemplaceEtNeLaissePasDeTemporaire) {
  DossierTemporaire t;
  auto cible = t / "page.htm";
  ecrire_sur(cible, "premier contenu, assez long");
  EXPECT_EQ(contenu(cible), "premier contenu, assez long");
  ecrire_sur(cible, "court");
  EXPECT_EQ(contenu(cible), "court");
  ecrire_octets(cible.string(), "");
  EXPECT_EQ(contenu(cible), "");
  EXPECT_FALSE(fs::exists(temporaire_de(cible)));
  EXPECT_EQ(std::distance(fs::directory_iterator(t.chemin()), {}), 1);
}

TEST(EcrireSur, UnTemporairePerimeOuPiegeNEstJamaisSuivi) {
  DossierTemporaire t;
  auto cible = t.fichier("exo.jqz", "ancien");
  // A stale temporary file from an earlier failed write is replaced.
  t.fichier("exo.jqz.vm-tmp", "reste d'un echec");
  ecrire_sur(cible, "nouveau");
  EXPECT_EQ(contenu(cible), "nouveau");
  EXPECT_FALSE(fs::exists(temporaire_de(cible)));
  // A link planted under the temporary name does not lead the write elsewhere.
  auto victime = t.fichier("victime.txt", "intact");
  fs::create_symlink(victime, temporaire_de(cible));
  ecrire_sur(cible, "encore");
  EXPECT_EQ(contenu(victime), "intact");
  EXPECT_EQ(contenu(cible), "encore");
  EXPECT_FALSE(fs::is_symlink(cible));
}

TEST(EcrireSur, UnEchecLaisseLaCibleIntacteAvecLeTexteDuSysteme) {
  DossierTemporaire t;
  struct Cas {
    const char* nom;
    std::function<fs::path()> preparer;
    int errno_attendu;
  } cas[] = {
      // The target is a folder: the rename fails and the temporary file is removed.
      {"cible dossier",
       [&] {
         fs::create_directories(t / "b.htm/x");
         return t / "b.htm";
       },
       EISDIR},
      {"dossier absent", [&] { return t / "absent/c.htm"; }, ENOENT},
  };
  for (const auto& c : cas) {
    fs::path cible = c.preparer();
    bool fichier = fs::is_regular_file(cible);
    EXPECT_EQ(message_de([&] { ecrire_sur(cible, "nouveau"); }), g_strerror(c.errno_attendu)) << c.nom;
    if (fichier) {
      EXPECT_EQ(contenu(cible), "ancien") << c.nom;
    }
    EXPECT_EQ(temporaires_dans(t.chemin()), std::vector<std::string>{}) << c.nom;
  }
  EXPECT_FALSE(fs::exists(t / "absent"));
}

TEST(EcrireSur, DeuxEcrituresSimultaneesLaissentUneVersionEntiere) {
  DossierTemporaire t;
  auto cible = t / "exo.jqz";
  const std::string a(3 << 20, 'a'), b(2 << 20, 'b');
  std::thread fa([&] { for (int i = 0; i < 8; ++i) ecrire_sur(cible, a); });
  std::thread fb([&] { for (int i = 0; i < 8; ++i) ecrire_sur(cible, b); });
  fa.join();
  fb.join();
  std::string fin = contenu(cible);
  EXPECT_TRUE(fin == a || fin == b) << "taille " << fin.size();
  EXPECT_EQ(temporaires_dans(t.chemin()), std::vector<std::string>{});
}

// Each write has a temporary file of its own: a folder or a file of another program under the
// old fixed name blocks nothing, and the stale temporary files of our own earlier writes go
// at the next write, while one that a running write still holds stays.
TEST(EcrireSur, TemporairesUniquesEtRestesRetires) {
  DossierTemporaire t;
  auto cible = t.fichier("exo.jqz", "ancien");
  fs::create_directories(t / "exo.jqz.vm-tmp" / "plein");
  auto vieux = [&](const std::string& nom) {
    auto p = t.fichier(nom, "reste");
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(2));
    return p;
  };
  vieux("exo.jqz.vm-tmp-mort01");
  vieux("exo.jqz.vm-tmp-mort02");
  auto tenu = vieux("exo.jqz.vm-tmp-tenu01");
  Descripteur verrou(::open(tenu.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(verrou.get(), LOCK_EX), 0);
  t.fichier("exo.jqz.vm-tmp-frais1", "en cours");  // just made: may be a write between close and rename
  vieux("autre.jqz.vm-tmp-mort03");                // another target's

  ecrire_sur(cible, "nouveau");
  EXPECT_EQ(contenu(cible), "nouveau");
  auto restes = temporaires_dans(t.chemin());
  std::sort(restes.begin(), restes.end());
  EXPECT_EQ(restes, (std::vector<std::string>{"autre.jqz.vm-tmp-mort03", "exo.jqz.vm-tmp", "exo.jqz.vm-tmp-frais1",
                                              "exo.jqz.vm-tmp-tenu01"}));
}

// The process dies in the middle of a large write: the target holds the old or the new bytes.
TEST(EcrireSur, UnArretBrutalNeMelangeJamaisAncienEtNouveau) {
  DossierTemporaire t;
  auto cible = t / "grand.htm";
  const std::string ancien(24 << 20, 'A');
  const std::string nouveau(40 << 20, 'N');
  int interrompus = 0;
  for (int essai = 0; essai < 6; ++essai) {
    // The killed writes of earlier tries leave their (recent) temporary files behind.
    for (const auto& nom : temporaires_dans(t.chemin())) fs::remove(t / nom);
    ecrire_sur(cible, ancien);
    pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      try {
        ecrire_sur(cible, nouveau);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    // Wait until the temporary file holds part of the new bytes (a growing amount per try).
    // The write's own temporary file, whatever its suffix.
    auto taille_temporaire = [&](std::error_code& ec) -> std::uintmax_t {
      std::uintmax_t plus_grand = 0;
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
      for (const auto& nom : temporaires_dans(t.chemin())) {
        std::error_code e;
        auto n = fs::file_size(t / nom, e);
        if (!e && n >= plus_grand) {
          plus_grand = n;
          ec.clear();
        }
      }
      return plus_grand;
    };
    const std::uintmax_t seuil = (static_cast<std::uintmax_t>(essai) + 1) * (5 << 20);
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool au_milieu = false;
    while (std::chrono::steady_clock::now() < limite) {
      std::error_code ec;
      auto taille = taille_temporaire(ec);
      if (!ec && taille >= seuil && taille < nouveau.size()) {
        au_milieu = true;
        break;
      }
      int statut = 0;
      if (::waitpid(enfant, &statut, WNOHANG) == enfant) {
        enfant = -1;
        break;
      }
    }
    if (enfant > 0) {
      ::kill(enfant, SIGKILL);
      ::waitpid(enfant, nullptr, 0);
    }
    if (au_milieu) ++interrompus;
    std::string fin = contenu(cible);
    EXPECT_TRUE(fin == ancien || fin == nouveau) << "essai " << essai << ": " << fin.size() << " octets";
    if (au_milieu) {
      EXPECT_EQ(fin, ancien) << "essai " << essai;
    }
  }
  EXPECT_GE(interrompus, 1) << "no write was ever caught half-way";
  // The next write after a crash still succeeds over the stale temporary file.
  ecrire_sur(cible, "ok");
  EXPECT_EQ(contenu(cible), "ok");
  EXPECT_FALSE(fs::exists(temporaire_de(cible)));
}

TEST(LireOctets, LitOuNommeLeFichierDansLErreur) {
  DossierTemporaire t;
  auto p = t.fichier("été.mp3", std::string("\0\x01\xff", 3));
  EXPECT_EQ(lire_octets(p.string()), std::string("\0\x01\xff", 3));
  struct Cas {
    std::string chemin;
    std::string attendu;
  } cas[] = {
      {(t / "a.mp3").string(), std::string("a.mp3 : ") + g_strerror(ENOENT)},
      {"/", std::string("fichier : ") + g_strerror(EISDIR)},
      {"", std::string("fichier : ") + g_strerror(ENOENT)},
      {t.chemin().string(), t.chemin().filename().string() + " : " + g_strerror(EISDIR)},
  };
  for (const auto& c : cas) EXPECT_EQ(message_de([&] { lire_octets(c.chemin); }), c.attendu) << c.chemin;
}

// A pipe with no writer or a link to an endless device is refused at once, never read.
TEST(LireOctets, RefuseSansAttendreCeQuiNEstPasUnFichierOrdinaire) {
  DossierTemporaire t;
  vm::essais::Tube tube(t / "tube.jqz");
  fs::create_symlink("/dev/zero", t / "zero.jqz");
  for (const char* nom : {"tube.jqz", "zero.jqz"}) {
    std::string message;
    ASSERT_TRUE(vm::essais::finit_dans([&message, chemin = (t / nom).string()] {
      message = message_de([&] { lire_octets(chemin); });
    }, std::chrono::seconds(10))) << nom;
    EXPECT_EQ(message, std::string(nom) + " : ce n'est pas un fichier ordinaire.");
  }
}

// What a killed write left beside the teacher's files goes; what a running write holds, what
// only looks like a temporary file, links and folders stay.
TEST(RetirerTemporairesAbandonnes, SeulsLesFichiersQueNulNeTientPartent) {
  DossierTemporaire t;
  t.fichier("q5000.jqz", "exercice");
  auto abandonne = t.fichier("q5000.jqz.vm-tmp-7c8b-a2d580ff", std::string(2 << 20, 'x'));
  auto autre = t.fichier("page.htm.vm-tmp-1-0000beef", "abandonné aussi");
  auto tenu = t.fichier("exo.jqz.vm-tmp-1a2b-12345678", "en cours");
  Descripteur ecrivain(::open(tenu.c_str(), O_WRONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(ecrivain.get(), LOCK_EX | LOCK_NB), 0);
  const std::vector<std::string> gardes = {
      "exo.jqz.vm-tmp-1a2b-12345678",  // held by a write
      "notes.vm-tmp-zz-12345678",      // not our pattern
      "notes.vm-tmp-1-123",            // random part too short
      "exo.jqz.vm-tmp",                // the old fixed name: its own target's write handles it
      ".vm-tmp-1-12345678",            // no target name
  };
  for (const auto& nom : gardes)
    if (!fs::exists(t / nom)) t.fichier(nom, "garde");
  fs::create_symlink(abandonne, t / "lien.jqz.vm-tmp-1-abcdef01");
  fs::create_directory(t / "dossier.jqz.vm-tmp-1-abcdef02");

  EXPECT_EQ(retirer_temporaires_abandonnes(t.chemin()), 2u);
  EXPECT_FALSE(fs::exists(abandonne));
  EXPECT_FALSE(fs::exists(autre));
  for (const auto& nom : gardes) EXPECT_TRUE(fs::exists(t / nom)) << nom;
  EXPECT_TRUE(fs::is_symlink(t / "lien.jqz.vm-tmp-1-abcdef01"));
  EXPECT_TRUE(fs::is_directory(t / "dossier.jqz.vm-tmp-1-abcdef02"));
  EXPECT_EQ(contenu(t / "q5000.jqz"), "exercice");
  EXPECT_EQ(retirer_temporaires_abandonnes(t / "absent"), 0u);
}

// A write's temporary file stays locked until it has become the target: a clean-up from
// another instance running meanwhile never takes it from under the write.
TEST(RetirerTemporairesAbandonnes, UneEcritureEnCoursNeLePerdJamais) {
  DossierTemporaire t;
  auto cible = t / "grand.htm";
  const std::string octets(8 << 20, 'N');
  std::atomic<bool> fini = false;
  std::thread nettoyeur([&] {
    while (!fini) retirer_temporaires_abandonnes(t.chemin());
  });
  for (int i = 0; i < 20; ++i) {
    EXPECT_NO_THROW(ecrire_sur(cible, octets + std::to_string(i))) << i;
    EXPECT_EQ(fs::file_size(cible), octets.size() + std::to_string(i).size());
  }
  fini = true;
  nettoyeur.join();
}

TEST(AdresseDocument, JamaisDeTemporaireNiDeFichierOrdinaire) {
  DossierTemporaire t;
  ::chdir(t.chemin().c_str());
  EXPECT_EQ(message_de([] { lire_octets("content://"); }).rfind("fichier : ", 0), 0u);
  EXPECT_NE(message_de([] { ecrire_octets("content://a/b", "x"); }), "(aucune erreur)");
  EXPECT_FALSE(fs::exists("content:"));
  // Fewer than ten bytes, or a single slash: a plain (relative) path.
  fs::create_directory("content:");
  EXPECT_NO_THROW(ecrire_octets("content:/x", "plain"));
  EXPECT_EQ(contenu("content:/x"), "plain");
  EXPECT_EQ(lire_octets("content:/x"), "plain");
  ::chdir("/");
}

TEST(ExtraireNom, Table) {
  struct Cas {
    fs::path chemin;
    std::string attendu;
  } cas[] = {{"/a/b/été.mp3", "été.mp3"}, {"", "fichier"},   {"/", "fichier"},  {"/a/..", "fichier"},
             {"x", "x"},                  {"/a/b/", "fichier"}, {"/a/.", "fichier"},
             {std::string("/a/\xff.png"), "\xEF\xBF\xBD.png"}};
  for (const auto& c : cas) EXPECT_EQ(extraire_nom(c.chemin), c.attendu) << c.chemin;
}

}  // namespace essai_lecture_ecriture
}  // namespace
