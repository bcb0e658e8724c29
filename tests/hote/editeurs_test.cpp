// Editor windows in process: the commands' checks and texts, and the start-up file task, with
// the window build, the permitted files and the recent list recorded instead of done.
#include "hote/editeurs.hpp"

#include <gtest/gtest.h>

#include <mutex>

#include "dossier_temporaire.hpp"
#include "fichiers/permis.hpp"
#include "fichiers_hostiles.hpp"
#include "reglages_outils.hpp"

namespace {

using reglages_essais::appeler;

// The lock covers noter only. Tests read evenements directly, so they must do it once the code
// under test has returned and no longer adds events.
struct Journal {
  std::mutex m;
  std::vector<std::string> evenements;
  void noter(std::string e) {
    std::lock_guard v(m);
    evenements.push_back(std::move(e));
  }
};

// Stands in for the editor services: instead of opening windows or storing anything, the functions
// write one line per effect, in call order. Tests compare whole lists, so an extra, missing or
// reordered effect fails.
struct BancEditeurs : reglages_essais::Banc {
  Journal journal;
  std::set<std::string> permis;
  // When set, creer throws ErreurCommande with this text instead of recording a window.
  std::optional<std::string> echec_construction;

  // The functions capture this, so the bench must outlive the services it hands out, and copies of
  // them still write to the same journal and permis.
  vm::hote::ServicesEditeurs services() {
    vm::hote::ServicesEditeurs s;
    // Paths are compared as plain strings: another spelling of the same file is not permitted.
    s.est_permis = [this](const vm::hote::Etat&, const std::string& c) { return permis.count(c) > 0; };
    s.permettre = [this](vm::hote::Etat&, const std::string& c) {
      permis.insert(c);
      journal.noter("permettre " + c);
    };
    s.recents_ajouter = [this](const std::string& c) { journal.noter("recents " + c); };
    s.creer = [this](vm::cadre::Application*, vm::hote::Etat& e, const std::string& page,
                     const std::optional<std::string>& f) -> std::string {
      // The label is taken before the failure check, so a build that throws has already used up
      // its number.
      const std::string etiquette = e.prochaine_etiquette();
      if (echec_construction) throw vm::hote::ErreurCommande(*echec_construction);
      // The file is added only when given: "fenetre vm-0 editeur-jquiz.html" without one, the same
      // line plus a space and the path with one.
      journal.noter("fenetre " + etiquette + " " + page + (f ? " " + *f : ""));
      return etiquette;
    };
    s.signaler = [this](const std::string& texte) { journal.noter("message " + texte); };
    s.attente_demarrage_ms = 0;
    return s;
  }
};

TEST(Editeurs, OuvrirEditeurEtTypesInconnus) {
  BancEditeurs b;
  vm::hote::enregistrer_commandes_editeurs(b.d, b.services());
  // The unknown key "autre" is ignored rather than refused; a command that succeeds with nothing
  // to return answers the text "null".
  EXPECT_EQ(appeler(b.d, "ouvrir_editeur", {{"typeExo", "jquiz"}, {"autre", 1}}).texte, "null");
  EXPECT_EQ(appeler(b.d, "ouvrir_editeur", {{"typeExo", "quellan"}}).texte, "null");
  // The kind must match exactly: capitals, a leading space or the page's own prefix make it
  // unknown, and the error repeats it as received. The journal check further down also proves that
  // these refusals built no window.
  for (const char* type : {"JQuiz", " jquiz", "", "vquiz", "editeur-jquiz"}) {
    auto r = appeler(b.d, "ouvrir_editeur", {{"typeExo", type}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, std::string("type inconnu : ") + type);
  }
  EXPECT_EQ(b.journal.evenements,
            (std::vector<std::string>{"fenetre vm-0 editeur-jquiz.html", "fenetre vm-1 editeur-quellan.html"}));

  b.echec_construction = "Gtk: plus de fenêtres";
  auto r = appeler(b.d, "ouvrir_editeur", {{"typeExo", "jcloze"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Gtk: plus de fenêtres");
  // The failed build spent its number.
  EXPECT_EQ(b.etat.prochaine_etiquette(), "vm-3");
}

TEST(Editeurs, OuvrirEditeurFichierOrdreDesVerifications) {
  BancEditeurs b;
  vm::hote::enregistrer_commandes_editeurs(b.d, b.services());
  b.permis.insert("/cours/choisi.jcl");

  // Both arguments are wrong here, and the answer names the kind: it is checked before the
  // permission. The next call has a good kind and so reaches the refusal of the path.
  auto r = appeler(b.d, "ouvrir_editeur_fichier", {{"typeExo", "inconnu"}, {"chemin", "/cours/autre.jqz"}});
  EXPECT_EQ(r.texte, "type inconnu : inconnu");
  r = appeler(b.d, "ouvrir_editeur_fichier", {{"typeExo", "jquiz"}, {"chemin", "/cours/autre.jqz"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "fichier non choisi dans Velmora");
  // The kind is not compared with the file's extension.
  r = appeler(b.d, "ouvrir_editeur_fichier", {{"typeExo", "jquiz"}, {"chemin", "/cours/choisi.jcl"}});
  EXPECT_TRUE(r.ok) << r.texte;
  r = appeler(b.d, "ouvrir_editeur_fichier", {{"typeExo", "jquiz"}});
  EXPECT_EQ(r.texte,
            "invalid args `chemin` for command `ouvrir_editeur_fichier`: command ouvrir_editeur_fichier "
            "missing required key chemin");
  // Of the four calls only the permitted one builds a window. It gets vm-0, so the two refusals
  // before it used no number.
  EXPECT_EQ(b.journal.evenements, std::vector<std::string>{"fenetre vm-0 editeur-jquiz.html /cours/choisi.jcl"});
}

TEST(Editeurs, SansFichiersPermisConnectesRienNEstPermis) {
  BancEditeurs b;
  auto s = b.services();
  // An empty std::function throws when called, so the command has to test it first. The path is
  // put in permis below to show that the refusal comes from the absent service and not from an
  // unknown path.
  s.est_permis = nullptr;
  vm::hote::enregistrer_commandes_editeurs(b.d, s);
  b.permis.insert("/cours/choisi.jcl");
  auto r = appeler(b.d, "ouvrir_editeur_fichier", {{"typeExo", "jcloze"}, {"chemin", "/cours/choisi.jcl"}});
  EXPECT_EQ(r.texte, "fichier non choisi dans Velmora");
}

TEST(Editeurs, FichierDeDemarrage) {
  reglages_essais::DossierTemporaire tmp;
  const std::string carte = (tmp / "carte.jmt").string();
  // The marker inside the file decides the page: this .jmt opens editeur-jmm.html, while the
  // absent .jmt, with nothing to read, opens editeur-jmatch.html. A missing file is thus not
  // refused at this stage.
  reglages_essais::ecrire(carte, "<x><!-- variante-affichage:jmm --></x>");
  const std::string absent = (tmp / "absent.jmt").string();

  struct Cas {
    std::string chemin;
    std::vector<std::string> attendus;
  } cas[] = {
      {carte, {"permettre " + carte, "recents " + carte, "fenetre vm-0 editeur-jmm.html " + carte}},
      {absent, {"permettre " + absent, "recents " + absent, "fenetre vm-0 editeur-jmatch.html " + absent}},
      {"Quiz.JQZ", {"permettre Quiz.JQZ", "recents Quiz.JQZ", "fenetre vm-0 editeur-jquiz.html Quiz.JQZ"}},
      {"notes.txt", {}},
  };
  // A new bench for each case restarts the labels at vm-0 and empties the journal. In the expected
  // lists the grant comes first, then the recent list, then the window; "Quiz.JQZ" shows that the
  // extension is matched in any case and the path kept as written, and "notes.txt" leaves no trace
  // at all.
  for (const auto& c : cas) {
    BancEditeurs b;
    vm::hote::tache_fichier_de_demarrage(nullptr, b.etat, c.chemin, b.services());
    EXPECT_EQ(b.journal.evenements, c.attendus) << c.chemin;
  }
}

// A start-up file that is a pipe or far too large opens nothing and tells the teacher why;
// one whose name is not UTF-8 opens like any other.
TEST(Editeurs, FichierDeDemarrageIllisibleOuNomLatin1) {
  // The folder and the bench are shared pointers because the closure given to finit_dans holds its
  // own copies of them and of the path: nothing it uses is destroyed while a copy of the closure
  // still exists, even if the test has already returned.
  auto tmp = std::make_shared<reglages_essais::DossierTemporaire>();
  vm::essais::Tube tube(*tmp / "tube.jmt");
  const std::string creux = (*tmp / "creux.jqz").string();
  // 2ull << 30 is 2,147,483,648 bytes, far past the 64 Mo named in the message. For this file and
  // the pipe the message is the sole event: the refusal comes before the grant and the recent
  // list.
  vm::essais::fichier_creux(creux, 2ull << 30, "<hotpot-jquiz-file>");
  // The byte E9 is é in Latin-1 but is not valid UTF-8 when followed by a dot. The expected events
  // hold the same raw bytes, so the path must pass through without being converted or repaired.
  const std::string latin1 = (*tmp / "lat\xe9.jqz").string();
  reglages_essais::ecrire(latin1, "<hotpot-jquiz-file/>");
  struct Cas {
    std::string chemin;
    std::vector<std::string> attendus;
  } cas[] = {
      {tube.chemin().string(), {"message Impossible d'ouvrir « tube.jmt » : ce n'est pas un fichier ordinaire."}},
      {creux, {"message Impossible d'ouvrir « creux.jqz » : le fichier dépasse 64 Mo."}},
      {latin1, {"permettre " + latin1, "recents " + latin1, "fenetre vm-0 editeur-jquiz.html " + latin1}},
  };
  for (const auto& c : cas) {
    auto b = std::make_shared<BancEditeurs>();
    const std::string chemin = c.chemin;
    ASSERT_TRUE(vm::essais::finit_dans([b, chemin, tmp] {
      vm::hote::tache_fichier_de_demarrage(nullptr, b->etat, chemin, b->services());
    })) << c.chemin;
    EXPECT_EQ(b->journal.evenements, c.attendus) << c.chemin;
  }
}

// The same refusal told in the interface language: lead-in and reason.
TEST(Editeurs, FichierDeDemarrageIllisibleDansLaLangueDeLInterface) {
  reglages_essais::DossierTemporaire tmp;
  vm::essais::Tube tube(tmp / "tube.jmt");
  // Copied into a string before setenv, which may invalidate the pointer. The restoring is done by
  // hand at the end, so the loop uses EXPECT: an ASSERT would return early and leave the variable
  // pointing into a removed folder.
  std::optional<std::string> xdg_avant;
  if (const char* v = ::getenv("XDG_CONFIG_HOME")) xdg_avant = v;
  ::setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
  const std::pair<const char*, const char*> cas[] = {
      {"de", "message „tube.jmt“ kann nicht geöffnet werden: es ist keine gewöhnliche Datei."},
      {"nl", "message Kan ‘tube.jmt’ niet openen: het is geen gewoon bestand."},
      {"fr", "message Impossible d'ouvrir « tube.jmt » : ce n'est pas un fichier ordinaire."},
  };
  for (const auto& [langue, attendu] : cas) {
    // The language file is rewritten on each pass within one process, so the task has to read the
    // language again on each call; a value kept from the first pass would give German three times.
    reglages_essais::ecrire(tmp / "config/Velmora/langue.txt", langue);
    BancEditeurs b;
    vm::hote::tache_fichier_de_demarrage(nullptr, b.etat, tube.chemin().string(), b.services());
    EXPECT_EQ(b.journal.evenements, std::vector<std::string>{attendu}) << langue;
  }
  if (xdg_avant) ::setenv("XDG_CONFIG_HOME", xdg_avant->c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Editeurs, FichierDeDemarrageEchecDeConstruction) {
  BancEditeurs b;
  b.echec_construction = "refusée";
  // Capture has to start before the task runs and be closed by GetCapturedStderr. The task handles
  // the thrown ErreurCommande itself and reports it on standard error, so no "message" event is
  // recorded.
  testing::internal::CaptureStderr();
  vm::hote::tache_fichier_de_demarrage(nullptr, b.etat, "/cours/q.jqz", b.services());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[vm] ouverture de /cours/q.jqz impossible : refusée\n");
  // Granting and the recent list are not undone.
  EXPECT_EQ(b.journal.evenements, (std::vector<std::string>{"permettre /cours/q.jqz", "recents /cours/q.jqz"}));
}

}  // namespace

// The program's own grant for the start-up file: permitted, not chosen in a dialog.
TEST(Editeurs, LeFichierDeDemarrageEstPermisSansEtreChoisi) {
  vm::essais::DossierTemporaire t;
  vm::hote::Etat etat;
  auto unite = t.fichier("unite.vmu");
  // The real services are used here, not the bench's recorders, so that the grant reaches etat and
  // can be read back through both questions.
  vm::hote::services_editeurs().permettre(etat, unite.string());
  EXPECT_TRUE(vm::fichiers::est_permis(etat, unite));
  EXPECT_FALSE(vm::fichiers::choisi_dans_dialogue(etat, unite));
}
