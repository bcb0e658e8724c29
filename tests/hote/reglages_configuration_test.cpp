#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <memory>
#include <thread>

#include "dialogues_scriptes.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers_hostiles.hpp"

#include "reglages/base64.hpp"
#include "reglages/commandes_reglages.hpp"
#include "reglages/configuration.hpp"
#include "reglages_outils.hpp"

// A namespace of its own: test files compiled in the same batch have a `DossierTemporaire`,
// a `Reponse` and a `lire` of their own.
namespace {
namespace essai_configuration {

namespace fs = std::filesystem;
using reglages_essais::appeler;
using reglages_essais::Banc;
using reglages_essais::DossierTemporaire;
using reglages_essais::ecrire;
using reglages_essais::lire;
using namespace vm::reglages;
// The files module has a request of the same name.
using vm::reglages::DemandeFichier;

TEST(Base64Strict, DecodeOuRefuse) {
  struct Cas {
    std::string texte;
    std::optional<std::string> attendu;  // none: refused
  };
  // The two one-letter cases show the strictness. In "YQ==" the Q is 16, binary 010000: its top
  // two bits finish the byte and the four left over are zero. In "YR==" the R is 17, binary
  // 010001, so a leftover bit is set and the text is refused although a lenient decoder would also
  // read "a".
  const Cas cas[] = {
      {"", ""},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"YWJj", "abc"},
      {"PD94bWw/Pg==", "<?xml?>"},
      {"+/+/", "\xfb\xff\xbf"},
      {"abc", std::nullopt},       // padding missing
      {"YQ", std::nullopt},
      {"YQ=", std::nullopt},
      {"YQ==YWJj", std::nullopt},  // padding inside
      {"Y===", std::nullopt},
      {"=YWJ", std::nullopt},
      {"YW J", std::nullopt},
      {"YWJ\n", std::nullopt},
      {"YR==", std::nullopt},      // bits under the padding
      {"YWJ-", std::nullopt},      // URL-safe alphabet is not ours
  };
  for (const auto& c : cas) {
    if (c.attendu) {
      EXPECT_EQ(decoder_base64(c.texte), *c.attendu) << c.texte;
    } else {
      EXPECT_THROW(decoder_base64(c.texte), ErreurBase64) << c.texte;
    }
  }
}

// Bench whose services record what the commands ask for and replay a prepared answer. The
// callbacks capture this, so a copy of the object would still feed the original's members.
struct BancCfg : Banc {
  DossierTemporaire t;
  // Built from t, which therefore has to be declared first. This is only a path: nothing is
  // created on disk, which lets a test check that the command makes the folder itself.
  fs::path dossier = t / "config" / "Velmora";
  std::vector<DemandeFichier> demandes;
  // Empty stands for a cancelled dialog; a test sets a path here to play the user's choice.
  std::optional<std::string> reponse_dialogue;
  std::vector<std::string> permis;

  BancCfg() {
    ServicesReglages s;
    // Reads the member at each call, not once at registration.
    s.dossier = [this] { return std::optional(dossier); };
    s.enregistrer_sous = [this](const DemandeFichier& d) {
      demandes.push_back(d);
      return reponse_dialogue;
    };
    // Opening and saving share one callback, so both kinds of request land in demandes in call
    // order and both get reponse_dialogue.
    s.ouvrir = s.enregistrer_sous;
    s.permettre = [this](vm::hote::Etat&, const std::string& c) { permis.push_back(c); };
    enregistrer_commandes_reglages(d, s);
  }
};

TEST(CfgEcrire, CreeLeDossierEtRemplaceLeFichier) {
  BancCfg b;
  ASSERT_FALSE(fs::exists(b.dossier));
  auto r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "PGE+w6k8L2E+"}});  // "<a>é</a>"
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(lire(b.dossier / "english8.cfg"), "<a>\xc3\xa9</a>");

  // Empty text is valid base64 for zero bytes, so the file must be emptied rather than the call
  // refused. The comparison also fails if the file is missing, because lire then gives no value
  // instead of an empty string.
  r = appeler(b.d, "cfg_ecrire", {{"contenuB64", ""}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(lire(b.dossier / "english8.cfg"), "");
  EXPECT_FALSE(fs::exists(b.dossier / "english8.cfg.vm-tmp"));

  // Known content put in place before the refused calls. It is read back after the three bad texts
  // and the call with no argument, proving that none of them touched the file.
  ecrire(b.dossier / "english8.cfg", "ancien");
  for (const char* mauvais : {"abc", "YQ=", "é==="}) {
    r = appeler(b.d, "cfg_ecrire", {{"contenuB64", mauvais}});
    EXPECT_FALSE(r.ok) << mauvais;
    EXPECT_NE(r.texte.find("base64 invalide"), std::string::npos) << r.texte;
  }
  r = appeler(b.d, "cfg_ecrire", {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(lire(b.dossier / "english8.cfg"), "ancien");
}

TEST(CfgEcrire, EchecsDuDossier) {
  Banc b;
  DossierTemporaire t;
  std::optional<fs::path> dossier;
  ServicesReglages s;
  // Captured by reference: the assignments to dossier further down change what the already
  // registered command sees, without registering again.
  s.dossier = [&] { return dossier; };
  enregistrer_commandes_reglages(b.d, s);

  auto r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YQ=="}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "dossier de données introuvable");

  // A plain file stands where a parent folder should be: the system's own text.
  ecrire(t / "bouchon", "x");
  dossier = t / "bouchon" / "Velmora";
  r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YQ=="}});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.texte.empty());

  // A folder named english8.cfg cannot be replaced by the file.
  dossier = t / "Velmora";
  // The inner folder is a witness: it would disappear if the command made room by deleting the
  // folder that holds the name.
  fs::create_directories(t / "Velmora" / "english8.cfg" / "dedans");
  r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YQ=="}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(fs::is_directory(t / "Velmora" / "english8.cfg" / "dedans"));
}

// A damaged english8.cfg that cannot be set aside (every spare name taken) is left as it is,
// and the teacher is told so in the interface language.
TEST(CfgEcrire, FichierEndommageQuiNePeutEtreMisDeCote) {
  Banc b;
  DossierTemporaire t;
  const fs::path dossier = t / "Velmora";
  ServicesReglages s;
  s.dossier = [&] { return std::optional(dossier); };
  enregistrer_commandes_reglages(b.d, s);
  vm::essais::Tube tube(dossier / "english8.cfg");
  // Takes the plain spare name and then the suffixes -2 to -100, one hundred names in all. Each
  // file holds its own number, so an overwritten spare would show.
  ecrire(dossier / "english8.cfg.illisible", "1");
  for (int i = 2; i <= 100; ++i) ecrire(dossier / ("english8.cfg.illisible-" + std::to_string(i)), std::to_string(i));
  // Copied into a string because the pointer from getenv may no longer be valid once setenv has
  // run.
  std::optional<std::string> xdg_avant;
  if (const char* v = std::getenv("XDG_CONFIG_HOME")) xdg_avant = v;
  ::setenv("XDG_CONFIG_HOME", (t / "xdg").c_str(), 1);
  const std::pair<const char*, const char*> cas[] = {
      {"de", "die beschädigte Datei „english8.cfg“ konnte nicht beiseitegelegt werden; sie wird nicht ersetzt."},
      {"fr", "le fichier endommagé « english8.cfg » n'a pas pu être mis de côté ; il n'est pas remplacé."},
  };
  for (const auto& [langue, attendu] : cas) {
    // The language is set under XDG_CONFIG_HOME, not in the folder the service returns. It changes
    // between two calls on the same registration, so the message has to follow the file as it is
    // at the time of the call.
    ecrire(t / "xdg" / "Velmora" / "langue.txt", langue);
    const auto r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YQ=="}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, attendu);
    EXPECT_EQ(lire(dossier / "english8.cfg.illisible"), "1");
  }
  if (xdg_avant) ::setenv("XDG_CONFIG_HOME", xdg_avant->c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  // lstat checks the type without opening the entry; opening a pipe for reading could block until
  // a writer appears.
  struct stat st {};
  ASSERT_EQ(::lstat((dossier / "english8.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The search order is the data folder, then Parvelin-8, then parvelin-8. Each copy contains the
// name of its place, so the content that arrives tells which one was taken. The last two differ
// only by case and need a case-sensitive file system.
TEST(ReprendreCfg, OrdreDesAnciensEmplacements) {
  // Which older copies exist -> which one is taken (index into the searched list).
  struct Cas {
    bool donnees, Parvelin, parvelin;
    std::optional<std::string> attendu;
  };
  const Cas cas[] = {
      {true, true, true, "donnees"},  {false, true, true, "Parvelin"}, {false, false, true, "parvelin"},
      {true, false, true, "donnees"}, {false, false, false, std::nullopt},
  };
  for (const auto& c : cas) {
    DossierTemporaire t;
    const fs::path donnees = t / "share" / "app";
    const fs::path config = t / "config";
    const fs::path dossier = config / "Velmora";
    if (c.donnees) ecrire(donnees / "english8.cfg", "donnees");
    if (c.Parvelin) ecrire(config / "Parvelin-8" / "english8.cfg", "Parvelin");
    if (c.parvelin) ecrire(config / "parvelin-8" / "english8.cfg", "parvelin");
    reprendre_cfg_depuis(dossier, anciens_cfg(donnees, config));
    // Both sides are optional: in the last case, no value means that the file must not exist.
    EXPECT_EQ(lire(dossier / "english8.cfg"), c.attendu);
    if (!c.attendu) {
      EXPECT_FALSE(fs::exists(dossier)) << "nothing to copy creates nothing";
    }
  }
}

TEST(ReprendreCfg, NeRemplaceJamaisCeQuiExiste) {
  DossierTemporaire t;
  const fs::path config = t / "config";
  const fs::path dossier = config / "Velmora";
  ecrire(config / "Parvelin-8" / "english8.cfg", "ancien");
  // Without a data folder only the two places under config remain in the list.
  const auto anciens = anciens_cfg(std::nullopt, config);
  ASSERT_EQ(anciens.size(), 2u);

  ecrire(dossier / "english8.cfg", "actuel");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_EQ(lire(dossier / "english8.cfg"), "actuel");

  fs::remove(dossier / "english8.cfg");
  fs::create_directory(dossier / "english8.cfg");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_TRUE(fs::is_directory(dossier / "english8.cfg"));

  fs::remove(dossier / "english8.cfg");
  // A dangling link counts as something that exists. A test that follows links would report the
  // name as free, and writing through it would create nulle-part, hence the two checks below.
  fs::create_symlink(t / "nulle-part", dossier / "english8.cfg");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_TRUE(fs::is_symlink(dossier / "english8.cfg"));
  EXPECT_FALSE(fs::exists(t / "nulle-part"));

  // Without a settings folder, or when the first older copy is a folder, nothing happens.
  reprendre_cfg_depuis(std::nullopt, anciens);
  fs::remove(dossier / "english8.cfg");
  fs::create_directories(config / "Parvelin-8" / "autre");
  fs::remove(config / "Parvelin-8" / "english8.cfg");
  fs::create_directory(config / "Parvelin-8" / "english8.cfg");
  // A valid second copy is available, yet it must not be used: the search stops at the first name
  // that exists, even if that is a folder.
  ecrire(config / "parvelin-8" / "english8.cfg", "second");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_FALSE(fs::exists(dossier / "english8.cfg"));
}

TEST(EnregistrerTexte, ExportDeLaConfiguration) {
  BancCfg b;
  // A malformed text is refused before any dialog.
  auto r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "abc"}, {"defautNom", "english8.cfg"}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(b.demandes.empty());

  // Cancelled: null, nothing written.
  r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "YWJj"}, {"defautNom", "english8.cfg"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  ASSERT_EQ(b.demandes.size(), 1u);
  ASSERT_EQ(b.demandes[0].filtres.size(), 1u);
  // No langue.txt has been written yet, so the label comes out in French; further down, writing
  // "nl" changes it for the next call.
  EXPECT_EQ(b.demandes[0].filtres[0].libelle, "Fichier de configuration (*.cfg)");
  EXPECT_EQ(b.demandes[0].filtres[0].extensions, std::vector<std::string>{"cfg"});
  EXPECT_EQ(b.demandes[0].nom_propose, "english8.cfg");

  // Chosen: written atomically over an existing file and answered; not permitted.
  const fs::path cible = b.t / "export" / "mes réglages.cfg";
  // Longer than the three new bytes, so a write that failed to shorten the file would leave a
  // visible tail.
  ecrire(cible, "vieux contenu plus long");
  b.reponse_dialogue = cible.string();
  ecrire(b.dossier / "langue.txt", "nl");
  r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "YWJj"}, {"defautNom", "x.cfg"}});
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, vm::hote::json(cible.string()).dump());
  EXPECT_EQ(lire(cible), "abc");
  EXPECT_EQ(b.demandes.back().filtres[0].libelle, "Configuratiebestand (*.cfg)");
  EXPECT_TRUE(b.permis.empty());

  // A failed write is the command's failure.
  b.reponse_dialogue = (b.t / "absent" / "x.cfg").string();
  r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "YWJj"}, {"defautNom", "x.cfg"}});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.texte.empty());
  EXPECT_FALSE(fs::exists(b.t / "absent"));
}

TEST(ChoisirFichierCfg, ImportDeLaConfiguration) {
  BancCfg b;
  auto r = appeler(b.d, "choisir_fichier_cfg", {});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  EXPECT_TRUE(b.permis.empty());
  ASSERT_EQ(b.demandes.size(), 1u);
  EXPECT_EQ(b.demandes[0].filtres[0].libelle, "Fichiers de configuration (*.cfg)");
  EXPECT_EQ(b.demandes[0].filtres[0].extensions, std::vector<std::string>{"cfg"});
  // Opening proposes no file name, whereas the export passes on defautNom.
  EXPECT_FALSE(b.demandes[0].nom_propose);

  ecrire(b.dossier / "langue.txt", "es");
  // This path need not exist: the command answers with the chosen path and passes it to permettre
  // without needing to read the file. A cancelled choice, checked above, permits nothing.
  b.reponse_dialogue = "/un/dossier/réglages.cfg";
  r = appeler(b.d, "choisir_fichier_cfg", {});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "\"/un/dossier/réglages.cfg\"");
  EXPECT_EQ(b.permis, std::vector<std::string>{"/un/dossier/réglages.cfg"});
  EXPECT_EQ(b.demandes.back().filtres[0].libelle, "Archivos de configuración (*.cfg)");
}

TEST(CommandesReglages, SansServicesSeulesLesCommandesCompletes) {
  Banc b;
  // With no callbacks, the five commands that can work without a dialog or an opener are still
  // registered, and the other three are left out instead of failing when called.
  enregistrer_commandes_reglages(b.d, ServicesReglages{});
  for (const char* n : {"cfg_ecrire", "choisir_langue", "recents_lire", "recents_supprimer", "recents_vider"})
    EXPECT_TRUE(b.d.est_enregistree(n)) << n;
  for (const char* n : {"enregistrer_texte", "choisir_fichier_cfg", "recents_ouvrir"})
    EXPECT_FALSE(b.d.est_enregistree(n)) << n;

  // The program's own registration has every service, so all eight commands exist.
  Banc complet;
  enregistrer_commandes_reglages(complet.d);
  for (const char* n : {"cfg_ecrire", "choisir_langue", "recents_lire", "recents_supprimer", "recents_vider",
                        "enregistrer_texte", "choisir_fichier_cfg", "recents_ouvrir"})
    EXPECT_TRUE(complet.d.est_enregistree(n)) << n;
}

// Two running instances saving the configuration at once: every call succeeds and the file is
// always one whole version.
TEST(CfgEcrire, DeuxProcessusEcriventLeMemeFichier) {
  DossierTemporaire t;
  const fs::path dossier = t / "Velmora";
  // Different letters and lengths make any mixture recognisable: 20000 bytes of 'a' followed by
  // 10000 of 'b', or a shortened file, equals neither string.
  const std::string a(20000, 'a'), b(30000, 'b');
  std::vector<pid_t> enfants;
  for (const std::string* octets : {&a, &b}) {
    pid_t e = ::fork();
    ASSERT_GE(e, 0);
    if (e == 0) {
      gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(octets->data()), octets->size());
      const std::string texte = b64;
      g_free(b64);
      // Failures are counted and returned through the exit status, since a test failure recorded
      // in the child would not reach the parent. Leaving with _exit also skips the destructors, so
      // the child does not clean up objects the parent still uses.
      int echecs = 0;
      for (int i = 0; i < 300; ++i) {
        try {
          cfg_ecrire_dans(dossier, texte);
        } catch (const ErreurReglages&) {
          ++echecs;
        }
      }
      ::_exit(echecs == 0 ? 0 : 1);
    }
    enfants.push_back(e);
  }
  int lectures = 0;
  // Polls instead of waiting, so that the file is read while the children are writing. Each pass
  // assumes the end and any child still running cancels that. The read comes after the poll, so
  // one more read takes place once both have finished.
  for (bool fini = false; !fini;) {
    fini = true;
    for (pid_t& e : enfants) {
      int statut = 0;
      // A collected child is set to 0 and skipped from then on; waitpid with 0 would mean any
      // child of the process group.
      if (e > 0 && ::waitpid(e, &statut, WNOHANG) == e) {
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "an instance saw a failed write";
        e = 0;
      }
      if (e > 0) fini = false;
    }
    if (auto lu = lire(dossier / "english8.cfg")) {
      ++lectures;
      EXPECT_TRUE(*lu == a || *lu == b) << lu->size() << " bytes";
    }
  }
  EXPECT_GT(lectures, 0);
  // Any other name in the folder counts as a leftover, whether a temporary file or a spare copy
  // made by mistake while the two instances raced.
  std::vector<std::string> restes;
  for (const auto& e : fs::directory_iterator(dossier))
    if (e.path().filename() != "english8.cfg") restes.push_back(e.path().filename().string());
  EXPECT_TRUE(restes.empty()) << ::testing::PrintToString(restes);
}

// A damaged english8.cfg (a pipe, a link to an endless device, a file far over any size a
// configuration has) is kept aside before it is replaced.
TEST(CfgEcrire, FichierEndommageGardeDeCote) {
  // Declared outside the loop so that what fichiers_endommages stores in it lives as long as the
  // cases do.
  std::vector<std::unique_ptr<vm::essais::Tube>> tubes;
  auto cas = vm::essais::fichiers_endommages(tubes, "<hotpot");
  for (const auto& c : cas) {
    // A new bench for each case keeps the first spare name free, so the damaged file must land on
    // english8.cfg.illisible without a number.
    BancCfg b;
    const fs::path cfg = b.dossier / "english8.cfg";
    c.preparer(cfg);
    struct stat avant {};
    ASSERT_EQ(::lstat(cfg.c_str(), &avant), 0);
    auto r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YWJj"}});
    EXPECT_TRUE(r.ok) << c.nom << ": " << r.texte;
    EXPECT_EQ(lire(cfg), "abc") << c.nom;
    struct stat garde {};
    ASSERT_EQ(::lstat((b.dossier / "english8.cfg.illisible").c_str(), &garde), 0) << c.nom;
    // The same inode proves that the entry was renamed, not copied; copying would mean reading an
    // endless device or a pipe. lstat on both sides compares a link itself, not its target.
    EXPECT_EQ(garde.st_ino, avant.st_ino) << c.nom;
  }
}

// An older configuration that is a pipe, a link to an endless device or a huge file does not
// hold up the start-up, and nothing is copied from it.
TEST(ReprendreCfg, AncienneCopieEndommageeIgnoreeSansAttendre) {
  std::vector<std::unique_ptr<vm::essais::Tube>> tubes;
  auto cas = vm::essais::fichiers_endommages(tubes, "<hotpot");
  for (const auto& c : cas) {
    // Shared with the closure below, so the folder stays in place for as long as the closure
    // exists, even if the wait ends first.
    auto t = std::make_shared<DossierTemporaire>();
    const fs::path config = *t / "config";
    c.preparer(config / "Parvelin-8" / "english8.cfg");
    EXPECT_TRUE(vm::essais::finit_dans([t, config] {
      reprendre_cfg_depuis(config / "Velmora", anciens_cfg(std::nullopt, config));
    })) << c.nom;
    EXPECT_FALSE(fs::exists(config / "Velmora" / "english8.cfg")) << c.nom;
  }
}

// The save dialog proposes a bare file name: a folder part from the page never moves the
// teacher's one click to another folder than the one the dialog shows.
TEST(EnregistrerTexte, LeDialogueNeProposeQuUnNomDeFichier) {
  auto dialogues = std::make_shared<vm::essais::DialoguesScriptes>();
  vm::fichiers::installer_service_dialogues(dialogues);
  Banc b;
  enregistrer_commandes_reglages(b.d);
  struct Cas {
    const char* propose;
    const char* attendu;
  } cas[] = {
      {"~/.config/autostart/x", "x"},
      {"../x", "x"},
      {"/etc/cron.d/tache", "tache"},
      {"..", "exercice"},
      {"english8.cfg", "english8.cfg"},
  };
  // Only the last path component is kept: "/etc/cron.d/tache" gives "tache". With "..", no usable
  // name remains and "exercice" takes its place.
  for (const auto& c : cas) appeler(b.d, "enregistrer_texte", {{"contenuB64", "YWJj"}, {"defautNom", c.propose}});
  vm::fichiers::installer_service_dialogues(nullptr);
  // Must stop the test on a mismatch, since the loop indexes both lists together.
  ASSERT_EQ(dialogues->fichiers.size(), std::size(cas));
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    EXPECT_TRUE(dialogues->fichiers[i].first);
    EXPECT_EQ(dialogues->fichiers[i].second.nom, cas[i].attendu) << cas[i].propose;
    EXPECT_EQ(dialogues->fichiers[i].second.dossier, vm::fichiers::dossier_des_nouveaux()) << cas[i].propose;
  }
}

}  // namespace essai_configuration
}  // namespace
