// copier_moteur_oral behind a real dispatcher, beside pages written by the real ecrire_page
// (scripted save dialog), with a small recogniser of its own in place of the embedded files.
#include <gtest/gtest.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "banc_commandes.hpp"
#include "dossier_temporaire.hpp"
#include "moteur/commandes_moteur.hpp"
#include "oral/commandes_oral.hpp"

// A namespace of its own: test files compiled in the same batch have a `fichiers_sous` of their own.
namespace {
namespace essai_oral {

namespace fs = std::filesystem;
using vm::essais::contenu;
using vm::essais::DossierTemporaire;
using vm::essais::Reponse;
using vm::hote::json;

// The two pages differ in their script: only this one sets EXERCICE_ORAL, and the quiz page is
// refused even when ecrire_page wrote it.
constexpr const char* PAGE_ORALE = "<html><body><script>window.EXERCICE_ORAL = {}; window.ORAL_BASE = \"oral/\";</script></body></html>";
constexpr const char* PAGE_QUIZ = "<html><body><script>var State = [];</script></body></html>";

// The embedded files the command sees: a manifest and the files it lists, under "oral/".
struct Recogniseur {
  // The command may read the map on its own thread while a test changes it through poser.
  std::mutex verrou;
  std::map<std::string, std::string> fichiers{
      {"oral/manifeste.json", R"(["lib/a.mjs", "lib/b.mjs", "lib/sous/c.js"])"},
      {"oral/lib/a.mjs", "export const a = 1;"},
      {"oral/lib/b.mjs", "export const b = 2;"},
      {"oral/lib/sous/c.js", "var c = 3;"},
  };
  // Returns a copy, so nothing refers to the map once the lock is released. nullopt means that the
  // program does not have the file.
  std::optional<std::string> operator()(std::string_view chemin) {
    std::lock_guard v(verrou);
    auto it = fichiers.find(std::string(chemin));
    return it == fichiers.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  // nullopt removes the file, which is how the tests simulate an incomplete program.
  void poser(const std::string& chemin, std::optional<std::string> octets) {
    std::lock_guard v(verrou);
    if (octets) fichiers[chemin] = *octets;
    else fichiers.erase(chemin);
  }
};

// Registers both command sets on one dispatcher, because copier_moteur_oral accepts only pages
// that ecrire_page has written. The base class is built before the members, so the lambdas may
// capture `this` but must not touch recogniseur during registration.
class Oral : public vm::essais::BancCommandes {
 protected:
  Oral()
      : BancCommandes([this](vm::hote::Dispatcher& d) {
          // The opener does nothing, so no page is really opened.
          vm::moteur::enregistrer_commandes_moteur(d, [](const std::string&) {});
          // Read at call time: the members are made after the bench.
          vm::oral::enregistrer_commandes_oral(d, [this](std::string_view c) { return (*recogniseur)(c); });
        }) {
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) xdg_avant_ = v;
    ::setenv("XDG_CONFIG_HOME", (t / "config").c_str(), 1);
  }
  ~Oral() override {
    if (xdg_avant_) ::setenv("XDG_CONFIG_HOME", xdg_avant_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }

  // The page written by ecrire_page at `chemin`, as "Créer la page" does.
  void ecrire_page(const fs::path& chemin, const std::string& html = PAGE_ORALE) {
    // ecrire_page fails on a missing folder, so the parents are made first.
    fs::create_directories(chemin.parent_path());
    dialogues->reponses_fichier.push_back(chemin.string());
    Reponse r = appeler("ecrire_page", {{"html", html}, {"cheminExercice", nullptr}, {"defautNom", "exo.htm"},
                                        {"medias", json::array()}, {"imageJmm", nullptr}, {"relatifs", nullptr}});
    // In a helper, ASSERT leaves only the helper: the calling test would go on without its page.
    ASSERT_TRUE(r.ok) << r.texte;
  }

  Reponse copier(const fs::path& page) { return appeler("copier_moteur_oral", {{"cheminPage", page.string()}}); }

  std::shared_ptr<Recogniseur> recogniseur = std::make_shared<Recogniseur>();
  DossierTemporaire t;

 private:
  std::optional<std::string> xdg_avant_;
};

std::vector<std::string> fichiers_sous(const fs::path& dossier) {
  std::vector<std::string> r;
  // Lets tests ask about an oral folder that was never made, where the iterator would throw.
  if (!fs::exists(dossier)) return r;
  for (const auto& e : fs::recursive_directory_iterator(dossier))
    if (!e.is_directory()) r.push_back(fs::relative(e.path(), dossier).string());
  std::sort(r.begin(), r.end());
  return r;
}

// In sorted order, to match what fichiers_sous returns.
const std::vector<std::string> TROIS = {"lib/a.mjs", "lib/b.mjs", "lib/sous/c.js"};

TEST_F(Oral, PremiereCopieTroisFichiersPuisRien) {
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  Reponse r = copier(page);
  ASSERT_TRUE(r.ok) << r.texte;
  // The reply is the number of files written, not the number listed: 3 on the first copy, 0 below
  // once all are in place.
  EXPECT_EQ(r.valeur(), 3);
  EXPECT_TRUE(fs::is_directory(t / "pages/oral/lib"));
  EXPECT_EQ(fichiers_sous(t / "pages/oral"), TROIS);
  EXPECT_EQ(contenu(t / "pages/oral/lib/a.mjs"), "export const a = 1;");
  EXPECT_EQ(contenu(t / "pages/oral/lib/sous/c.js"), "var c = 3;");

  r = copier(page);
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), 0);
  EXPECT_EQ(fichiers_sous(t / "pages/oral"), TROIS);
}

TEST_F(Oral, UnFichierDifferentEstRemplaceMemeDeLaMemeTaille) {
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  ASSERT_TRUE(copier(page).ok);
  // Same size, other bytes; a truncated earlier copy; a file removed.
  t.fichier("pages/oral/lib/a.mjs", "export const a = 9;");
  // Shorter than the real file, as a copy cut off halfway would be.
  t.fichier("pages/oral/lib/b.mjs", "export");
  fs::remove(t / "pages/oral/lib/sous/c.js");
  Reponse r = copier(page);
  ASSERT_TRUE(r.ok) << r.texte;
  // All three are written again. a.mjs differs by one digit at equal length, so comparing sizes
  // alone would have missed it and given 2.
  EXPECT_EQ(r.valeur(), 3);
  EXPECT_EQ(contenu(t / "pages/oral/lib/a.mjs"), "export const a = 1;");
  EXPECT_EQ(contenu(t / "pages/oral/lib/b.mjs"), "export const b = 2;");
  EXPECT_EQ(fichiers_sous(t / "pages/oral"), TROIS);
  // Replacing files must leave no temporary file behind.
  EXPECT_TRUE(vm::essais::temporaires_dans(t / "pages/oral/lib").empty());
}

TEST_F(Oral, SeulementACoteDUnePageOraleEcriteParLeProgramme) {
  struct Cas {
    const char* nom;
    const char* html;
    bool ecrite;  // by ecrire_page, else by someone else
    bool acceptee;
  };
  // The extension must be htm or html in any case. deposee.htm has the right name and content but
  // was not written by ecrire_page, and absente.htm does not exist at all.
  const Cas cas[] = {
      {"MAJ.HTML", PAGE_ORALE, true, true},
      {"mixte.Htm", PAGE_ORALE, true, true},
      {"page.xhtml", PAGE_ORALE, true, false},
      {"sans-extension", PAGE_ORALE, true, false},
      {"vieille.htm.bak", PAGE_ORALE, true, false},
      {"quiz.htm", PAGE_QUIZ, true, false},
      {"deposee.htm", PAGE_ORALE, false, false},
      {"absente.htm", nullptr, false, false},
  };
  for (const auto& c : cas) {
    // A fresh folder per case, so that an accepted page's oral folder cannot upset the check for
    // the next one.
    DossierTemporaire d;
    const fs::path page = d / c.nom;
    if (c.html && c.ecrite) ecrire_page(page, c.html);
    else if (c.html) d.fichier(c.nom, c.html);
    Reponse r = copier(page);
    if (c.acceptee) {
      ASSERT_TRUE(r.ok) << c.nom << " " << r.texte;
      EXPECT_EQ(r.valeur(), 3) << c.nom;
    } else {
      EXPECT_FALSE(r.ok) << c.nom;
      // The same message for each cause, so the reply does not tell which condition failed.
      EXPECT_EQ(r.texte, vm::oral::PAGE_INTROUVABLE) << c.nom;
      EXPECT_FALSE(fs::exists(d / "oral")) << c.nom;
    }
  }
  // A folder under a page's name, and a page the program wrote then replaced by a folder.
  const fs::path dossier = t / "d.htm";
  // Written first so that the path is known as a page of the program; the later refusal then comes
  // from what now stands at that path.
  ecrire_page(dossier);
  fs::remove(dossier);
  fs::create_directory(dossier);
  EXPECT_EQ(copier(dossier).texte, vm::oral::PAGE_INTROUVABLE);
}

TEST_F(Oral, CheminsDangereuxDuManifesteIgnores) {
  // Twelve entries, nine of them badly formed: climbing, absolute, doubled slash, backslash,
  // colon, trailing slash or empty. They are skipped without failing the copy, and the other three
  // are written.
  recogniseur->poser("oral/manifeste.json",
                     R"(["../dehors.js", "/absolu.js", "lib//double.js", "lib\\oblique.js", "c:lecteur.js",
                         "lib/a.mjs", "lib/../../remonte.js", "lib/", "", "flux.js:cache", "lib/b.mjs", "lib/sous/c.js"])");
  // The program really has content under each bad path, so a skipped entry is skipped for its form
  // and not because its file is absent.
  for (const char* c : {"oral/../dehors.js", "oral//absolu.js", "oral/lib//double.js", "oral/lib\\oblique.js",
                        "oral/c:lecteur.js", "oral/lib/../../remonte.js", "oral/lib/", "oral/", "oral/flux.js:cache"})
    recogniseur->poser(c, "ne doit pas être écrit");
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  Reponse r = copier(page);
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), 3);
  // Listed from the temporary root and not from oral/: "../dehors.js" and "lib/../../remonte.js"
  // would both end up directly in pages/.
  EXPECT_EQ(fichiers_sous(t.chemin()), (std::vector<std::string>{"pages/exo.htm", "pages/oral/lib/a.mjs",
                                                                 "pages/oral/lib/b.mjs", "pages/oral/lib/sous/c.js"}));
  // Dots, hyphens and underscores inside a name are fine, as is a deep path.
  for (const char* sur : {"lib/a.mjs", "a/b/c.wasm", "modeles/velmora/whisper-tiny.en/onnx/encoder_model_quantized.onnx"})
    EXPECT_TRUE(vm::oral::chemin_manifeste_sur(sur)) << sur;
}

TEST_F(Oral, FichierAbsentDuProgrammeApresDAutres) {
  recogniseur->poser("oral/manifeste.json", R"(["lib/a.mjs", "lib/absent.mjs", "lib/b.mjs"])");
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  Reponse r = copier(page);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "fichier du moteur absent : lib/absent.mjs");
  // Files are copied in manifest order up to the first missing one: a.mjs stays on disk, b.mjs is
  // never reached, and nothing is undone.
  EXPECT_EQ(fichiers_sous(t / "pages/oral"), std::vector<std::string>{"lib/a.mjs"});
}

// A program built without the speech model lists its files all the same: the runtime is
// copied whole and the copy succeeds, the editor having said at its top that the model is
// missing. The model's files are copied once the program has them.
TEST_F(Oral, SansModeleLeMoteurSeulEstCopie) {
  // The two entries under modeles/ have no content yet. Unlike lib/absent.mjs in the test above,
  // they are passed over without an error.
  recogniseur->poser("oral/manifeste.json",
                     R"(["lib/a.mjs", "modeles/m/config.json", "modeles/m/onnx/encodeur.onnx", "lib/b.mjs", "lib/sous/c.js"])");
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  Reponse r = copier(page);
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), 3);
  EXPECT_EQ(fichiers_sous(t / "pages/oral"), TROIS);

  recogniseur->poser("oral/modeles/m/config.json", "{}");
  recogniseur->poser("oral/modeles/m/onnx/encodeur.onnx", "onnx");
  r = copier(page);
  ASSERT_TRUE(r.ok) << r.texte;
  // Only the two model files are new; the three library files are already identical and are not
  // counted.
  EXPECT_EQ(r.valeur(), 2);
  EXPECT_EQ(contenu(t / "pages/oral/modeles/m/onnx/encodeur.onnx"), "onnx");
}

// The refusals the teacher reads after "La page est créée, mais…" follow the interface language.
TEST_F(Oral, RefusDansLaLangueDeLInterface) {
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  // Never written, so that it always meets the page refusal.
  const fs::path ailleurs = t / "ailleurs.htm";
  const struct {
    const char* langue;
    const char* absent;
    const char* moteur;
    const char* introuvable;
  } cas[] = {
      {"de", "Datei der Spracherkennung fehlt: lib/absent.mjs", "die Spracherkennung fehlt im Programm",
       "VSpeak-Seite nicht gefunden"},
      {"es", "falta un archivo del motor: lib/absent.mjs", "el motor de reconocimiento falta en el programa",
       "página VSpeak no encontrada"},
      {"fr", "fichier du moteur absent : lib/absent.mjs", "moteur de reconnaissance absent du programme",
       "page VSpeak introuvable"},
  };
  for (const auto& c : cas) {
    // Changed between calls on the same bench, so the language has to be read at each call.
    t.fichier("config/Velmora/langue.txt", c.langue);
    recogniseur->poser("oral/manifeste.json", R"(["lib/absent.mjs"])");
    EXPECT_EQ(copier(page).texte, c.absent);
    recogniseur->poser("oral/manifeste.json", std::nullopt);
    EXPECT_EQ(copier(page).texte, c.moteur);
    // The manifest is still missing here, yet the page is what gets reported: it is checked first.
    EXPECT_EQ(copier(ailleurs).texte, c.introuvable);
  }
}

TEST_F(Oral, ManifesteAbsentOuIllisible) {
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  recogniseur->poser("oral/manifeste.json", std::nullopt);
  EXPECT_EQ(copier(page).texte, vm::oral::MOTEUR_ABSENT);
  // Cut short, an object in place of a list, and a list holding a number.
  for (const char* faux : {"[\"lib/a.mjs\"", "{\"lib\": \"a.mjs\"}", "[\"lib/a.mjs\", 3]"}) {
    recogniseur->poser("oral/manifeste.json", faux);
    Reponse r = copier(page);
    EXPECT_FALSE(r.ok) << faux;
    // The exception texts of nlohmann contain "json"; the rest of the wording is left free.
    EXPECT_NE(r.texte.find("json"), std::string::npos) << faux << " : " << r.texte;
  }
  // The last manifest starts with a valid entry, and still nothing was written: the whole list is
  // checked before the first copy.
  EXPECT_FALSE(fs::exists(t / "pages/oral"));
}

TEST_F(Oral, RienNEstEcritAUTraversDUnLien) {
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  fs::create_directories(t / "ailleurs");
  const auto temoin = t.fichier("ailleurs/temoin.js", "intact");

  // A link planted in place of oral/lib, of the oral folder itself, of one library file.
  fs::create_directories(t / "pages/oral");
  // The link leads to a real folder, so a copy that followed it would succeed and leave files in
  // ailleurs/.
  fs::create_directory_symlink(t / "ailleurs", t / "pages/oral/lib");
  Reponse r = copier(page);
  EXPECT_FALSE(r.ok);
  // The message names the link by its path from the page's folder, down to the exact level where
  // it was found.
  EXPECT_EQ(r.texte, std::string(vm::oral::LIEN_REFUSE) + "oral/lib");
  // Removes the link itself, not the folder it points to.
  fs::remove(t / "pages/oral/lib");
  fs::remove(t / "pages/oral");

  fs::create_directory_symlink(t / "ailleurs", t / "pages/oral");
  r = copier(page);
  EXPECT_EQ(r.texte, std::string(vm::oral::LIEN_REFUSE) + "oral");
  fs::remove(t / "pages/oral");

  fs::create_directories(t / "pages/oral/lib");
  fs::create_symlink(temoin, t / "pages/oral/lib/a.mjs");
  r = copier(page);
  EXPECT_EQ(r.texte, std::string(vm::oral::LIEN_REFUSE) + "oral/lib/a.mjs");
  // The link is neither replaced nor deleted, and the checks below show that its target kept its
  // content.
  EXPECT_TRUE(fs::is_symlink(t / "pages/oral/lib/a.mjs"));

  EXPECT_EQ(fichiers_sous(t / "ailleurs"), std::vector<std::string>{"temoin.js"});
  EXPECT_EQ(contenu(temoin), "intact");
}

TEST_F(Oral, DossierOuLOnNePeutPasEcrire) {
  // A file where the recogniser folder belongs.
  const fs::path page = t / "pages/exo.htm";
  ecrire_page(page);
  t.fichier("pages/oral", "un fichier");
  Reponse r = copier(page);
  EXPECT_FALSE(r.ok);
  // The file in the way is reported as a plain system error and is left untouched.
  EXPECT_EQ(r.texte, g_strerror(ENOTDIR));
  EXPECT_EQ(contenu(t / "pages/oral"), "un fichier");

  if (::geteuid() == 0) return;  // root ignores folder permissions
  const fs::path fermee = t / "fermee/exo.htm";
  ecrire_page(fermee);
  // Done after the page is written, since ecrire_page needs the write permission that this takes
  // away.
  fs::permissions(t / "fermee", fs::perms::owner_read | fs::perms::owner_exec);
  r = copier(fermee);
  // Given back before the checks, so that the temporary folder can be emptied whatever their
  // result.
  fs::permissions(t / "fermee", fs::perms::owner_all);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, g_strerror(EACCES));
}

}  // namespace essai_oral
}  // namespace
