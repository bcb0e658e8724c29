#include <gtest/gtest.h>
#include <glib.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "dossier_temporaire.hpp"
#include "fichiers/descripteur.hpp"
#include "fichiers/lecture_ecriture.hpp"

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::contenu;
using vm::essais::temporaires_dans;
using vm::essais::DossierTemporaire;

namespace {

std::string message_de(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErreurFichier& e) {
    return e.what();
  }
  return "(aucune erreur)";
}

fs::path temporaire_de(const fs::path& p) { return fs::path(p.string() + ".vm-tmp"); }


}  // namespace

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
