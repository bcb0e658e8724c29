/*
 * Runs the SCORM export from the command call down to the finished archive, and checks the
 * manifest and 2004 bridge builders on their own. An export checks its media, opens the save
 * dialog, writes the archive, then shows one message naming what was left out. The fixture scripts
 * the dialog's answer and records each dialog and message, so a test can tell how far the command
 * went. Archives are read back with outside tools, and their manifests compared with what the
 * builders return for the expected file list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "banc_commandes.hpp"
#include "dossier_temporaire.hpp"
#include "fichiers/permis.hpp"
#include "outils_externes.hpp"
#include "scorm/commandes_scorm.hpp"
#include "scorm/manifeste.hpp"
#include "scorm/pont_2004.hpp"
#include "zip_store/zip.hpp"

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::contenu;
using vm::essais::DossierTemporaire;
using vm::hote::json;

namespace {

constexpr std::string_view PAGE_SCORM = "<html><body><p>quiz</p></body></html>";
// Listings show sizes as text, so the page's size is prepared in that form.
const std::string TAILLE_PAGE = std::to_string(PAGE_SCORM.size());
constexpr const char* ENTETE =
    "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :";

// The command behind a real dispatcher, scripted dialogs, and French dialog texts from a
// settings folder of its own.
class ExportScorm : public vm::essais::BancCommandes {
 protected:
  // The environment belongs to the whole process, so the former value is kept for the destructor.
  // The temporary folder is a member and exists by the time this body runs.
  ExportScorm() : BancCommandes(vm::scorm::enregistrer_commandes_scorm) {
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) xdg_avant_ = v;
    ::setenv("XDG_CONFIG_HOME", (t / "config").c_str(), 1);
  }
  // An absent variable and an empty one are different states: the optional records which it was,
  // and an absent one is removed again, not set to "".
  ~ExportScorm() override {
    if (xdg_avant_) ::setenv("XDG_CONFIG_HOME", xdg_avant_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }

  // exporter_scorm with the save dialog answering `choisi` (none: cancelled).
  vm::essais::Reponse exporter(std::optional<fs::path> choisi, json args) {
    // The answer is queued before the call because the command asks for it while it runs. An empty
    // optional stands for a cancelled dialog.
    dialogues->reponses_fichier.push_back(choisi ? std::optional<std::string>(choisi->string()) : std::nullopt);
    return appeler("exporter_scorm", std::move(args));
  }

  // The archive's entries as Python's zipfile reads them: "name<TAB>size" lines; unzip -t too.
  std::string entrees(const fs::path& zip) {
    // Two independent readers must accept the archive: unzip tests each entry, and Python's
    // testzip returns None only when no checksum is wrong. The listing keeps the archive's own
    // order, which the tests rely on.
    const auto test = vm::essais::executer({"unzip", "-t", zip.string()});
    EXPECT_EQ(test.statut, 0) << test.texte;
    const auto py = vm::essais::executer({vm::essais::PYTHON, "-c",
                                          "import sys, zipfile\n"
                                          "z = zipfile.ZipFile(sys.argv[1])\n"
                                          "assert z.testzip() is None\n"
                                          "for i in z.infolist(): print('%s\\t%d' % (i.filename, i.file_size))\n",
                                          zip.string()});
    EXPECT_EQ(py.statut, 0) << py.texte;
    return py.texte;
  }
  std::string lire_entree(const fs::path& zip, const std::string& nom) {
    return vm::essais::executer({"unzip", "-p", zip.string(), nom}).texte;
  }

  DossierTemporaire t;

 private:
  std::optional<std::string> xdg_avant_;
};

json media_scorm(const fs::path& source, const std::string& nom, std::optional<std::string> dossier = std::nullopt) {
  json m{{"source", source.string()}, {"nom", nom}};
  // A missing folder is not the same as an empty one. Without the key, "son.mp3" lands in sounds/;
  // with "" it lands at the archive's root; with "images" it goes to images/.
  if (dossier) m["dossier"] = *dossier;
  return m;
}

// The path, version and image are JSON values, not strings, so that a test can pass null where a
// page would.
json args(json chemin, std::string defaut, json medias, json relatifs = nullptr, json image = nullptr,
          json version = "1.2", std::string titre = "Couleurs") {
  return {{"titre", titre},       {"html", std::string(PAGE_SCORM)},   {"cheminExercice", std::move(chemin)},
          {"defautNom", defaut},  {"medias", std::move(medias)}, {"imageJmm", std::move(image)},
          {"relatifs", std::move(relatifs)}, {"version", std::move(version)}};
}

}  // namespace

TEST(ManifesteScorm, IdentifiantEtEchappement) {
  using namespace vm::scorm;
  // The identifier depends on nothing but the title and the page name: the same pair gives the
  // same value again, and another page name changes it.
  EXPECT_EQ(identifiant("", "exo.htm"), identifiant("", "exo.htm"));
  EXPECT_NE(identifiant("T", "a.htm"), identifiant("T", "b.htm"));
  // The empty title is hashed as it is: the text is "|" and the page name.
  char h[9];
  std::snprintf(h, sizeof h, "%08X", vm::zip_store::crc32("|exo.htm"));
  EXPECT_EQ(identifiant("", "exo.htm"), std::string("VELMORA-") + h);
  EXPECT_EQ(identifiant("a", "b"), "VELMORA-" + [] {
    char x[9];
    std::snprintf(x, sizeof x, "%08X", vm::zip_store::crc32("a|b"));
    return std::string(x);
  }());
  struct Cas {
    std::string texte, attendu;
  };
  // Input is plain text, so an "&amp;" already there is escaped again. Characters XML 1.0 forbids
  // are dropped: the control characters other than tab, newline and carriage return, then U+FFFE
  // and U+FFFF. U+0085 is allowed and stays. The explicit length 7 keeps the zero byte in the
  // third case.
  for (const Cas& c : std::vector<Cas>{{"A & <b> \"c\" 'd'", "A &amp; &lt;b&gt; &quot;c&quot; &apos;d&apos;"},
                                       {"&amp;", "&amp;amp;"},
                                       {std::string("a\x01\x0b\x0c\x1f\0b", 7) + "\t\n\r", "ab\t\n\r"},
                                       {"\xef\xbf\xbe\xef\xbf\xbfz\xc2\x85", "z\xc2\x85"},
                                       {"été 日本", "été 日本"}})
    EXPECT_EQ(echapper_xml(c.texte), c.attendu) << c.texte;
}

TEST(ManifesteScorm, DeuxVersionsLigneParLigne) {
  using namespace vm::scorm;
  const std::string m12 = manifeste_scorm_12("", "exo.htm", {});
  const std::string m04 = manifeste_scorm_2004("", "exo.htm", {"sounds/a.mp3"});
  // An empty title shows as "Exercice" here, while the identifier is still computed from the empty
  // title.
  EXPECT_NE(m12.find("<title>Exercice</title>"), std::string::npos);
  EXPECT_NE(m12.find("      <file href=\"exo.htm\"/>\n    </resource>\n"), std::string::npos);
  // The mastery score belongs to the 1.2 manifest alone; the next check makes sure the 2004 one
  // has none.
  EXPECT_NE(m12.find("\n        <adlcp:masteryscore>80</adlcp:masteryscore>\n"), std::string::npos);
  EXPECT_EQ(m04.find("masteryscore"), std::string::npos);
  EXPECT_NE(m04.find("adlcp:scormType=\"sco\" href=\"exo.htm\">\n      <file href=\"exo.htm\"/>\n"
                     "      <file href=\"sounds/a.mp3\"/>\n"),
            std::string::npos);
  EXPECT_NE(m04.find("<schemaversion>2004 4th Edition</schemaversion>"), std::string::npos);
  // The closing tag and its newline are 12 characters, so a match at size - 12 means nothing
  // follows them.
  EXPECT_EQ(m12.rfind("</manifest>\n"), m12.size() - 12);
  // The header must be an exact prefix of the manifest, built from the same version and
  // identifier.
  EXPECT_EQ(m12.substr(0, entete_manifeste(VersionScorm::v1_2, identifiant("", "exo.htm")).size()),
            entete_manifeste(VersionScorm::v1_2, identifiant("", "exo.htm")));
}

TEST(PontScorm2004, InsereAvantLeDernierCorps) {
  using namespace vm::scorm;
  const std::string script = "<script>" + std::string(texte_pont_2004()) + "</script>";
  EXPECT_EQ(texte_pont_2004().substr(0, 13), "(function () ");
  // A browser ends a script element at the first "</script", even inside a string, so the bridge's
  // text must not contain it.
  EXPECT_EQ(texte_pont_2004().find("</script"), std::string::npos);
  EXPECT_EQ(injecter_pont_2004("<BODY>x</BODY>"), "<BODY>x" + script + "</BODY>");
  // The last closing tag counts, whatever its case, and keeps its own spelling: an earlier
  // "</body>" may be part of the page's content. With no such tag the script goes at the end.
  EXPECT_EQ(injecter_pont_2004("<body>a</body>b</Body>"), "<body>a</body>b" + script + "</Body>");
  EXPECT_EQ(injecter_pont_2004("sans"), "sans" + script);
}

TEST_F(ExportScorm, PaquetDUnExerciceEnregistreAvecSesMediasEtUneBoite) {
  auto exo = t.fichier("cours/anglais.jqz", "<exo/>");
  t.fichier("cours/images/plan.png", "plan");
  t.fichier("cours/sounds/cite.mp3", "cite");
  auto son = t.fichier("perso/son.mp3", "son");
  auto chat = t.fichier("perso/chat.png", "chat");
  auto libre = t.fichier("perso/libre.png", "libre");
  auto disparu = t.fichier("perso/disparu.mp3", "d");
  auto etranger = t.fichier("ailleurs/pris.ogg", "pris");
  // The file pris.ogg is left out of this list on purpose, to be reported as not chosen.
  // disparu.mp3 is permitted and then removed, so its failure is a missing file and not a missing
  // permission.
  for (const auto& p : {exo, son, chat, libre, disparu}) permettre(etat, p);
  fs::remove(disparu);
  const fs::path sortie = t / "sortie/anglais.zip";
  fs::create_directories(sortie.parent_path());

  // The relative names mix both separators: "images\\plan.png" and "images/plan.png" are one file
  // and make one entry. "../anglais.jqz" points above the media folders; it gets neither an entry
  // nor a line in the message.
  auto r = exporter(sortie, args(exo.string(), "anglais.zip",
                                 {media_scorm(son, "son.mp3"), media_scorm(chat, "chat.png", "images"), media_scorm(libre, "libre.png", ""),
                                  media_scorm(disparu, "disparu.mp3"), media_scorm(etranger, "pris.ogg"), media_scorm(son, "../x.mp3")},
                                 {"images\\plan.png", "sounds/cite.mp3", "../anglais.jqz", "sounds/absent.mp3", "images/plan.png"},
                                 {{"nom", "carte.png"}, {"source", "UE5HIQ=="}}));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), sortie.string());
  // The order is fixed: manifest, page, chosen media, files cited relative to the exercise, then
  // the card image. The manifest's size is taken from the archive itself, since its content is
  // compared separately below.
  EXPECT_EQ(entrees(sortie),
            "imsmanifest.xml\t" + std::to_string(lire_entree(sortie, "imsmanifest.xml").size()) + "\n" +
                "anglais.htm\t" + TAILLE_PAGE + "\nsounds/son.mp3\t3\nimages/chat.png\t4\nlibre.png\t5\nimages/plan.png\t4\n"
                "sounds/cite.mp3\t4\ncarte.png\t4\n");
  EXPECT_EQ(lire_entree(sortie, "anglais.htm"), PAGE_SCORM);
  // The manifest names the same files in the same order as the archive, and none of those that
  // were refused.
  EXPECT_EQ(lire_entree(sortie, "imsmanifest.xml"),
            vm::scorm::manifeste_scorm_12("Couleurs", "anglais.htm",
                                          {"sounds/son.mp3", "images/chat.png", "libre.png", "images/plan.png",
                                           "sounds/cite.mp3", "carte.png"}));

  ASSERT_EQ(dialogues->fichiers.size(), 1u);
  // The flag tells a save dialog from an open one.
  const auto& [enregistrer, demande] = dialogues->fichiers[0];
  EXPECT_TRUE(enregistrer);
  ASSERT_EQ(demande.filtres.size(), 1u);
  EXPECT_EQ(demande.filtres[0].libelle, "Package SCORM (*.zip)");
  EXPECT_EQ(demande.filtres[0].extensions, std::vector<std::string>{"zip"});
  EXPECT_EQ(demande.nom, std::optional<std::string>("anglais.zip"));
  // The dialog starts in the exercise's own folder, because that exercise was chosen before.
  EXPECT_EQ(demande.dossier, std::optional<fs::path>(t / "cours"));
  ASSERT_EQ(dialogues->messages.size(), 1u);
  EXPECT_EQ(dialogues->messages[0].titre, "Velmora");
  EXPECT_EQ(dialogues->messages[0].boutons, Boutons::ok);
  // Each file once, with the reason in the interface language.
  const std::string& texte = dialogues->messages[0].message;
  // Failures keep the order of the request, media before relative files, and a partial export
  // still succeeds and returns its path.
  EXPECT_EQ(texte, std::string(ENTETE) +
                       "\n\ndisparu.mp3 : fichier introuvable\n"
                       "pris.ogg : fichier non choisi dans Velmora (choisissez-le de nouveau)\n"
                       "../x.mp3 : nom de fichier refusé\n"
                       "sounds/absent.mp3 : fichier introuvable");
  // The package does not become a file the pages may touch.
  EXPECT_FALSE(est_permis(etat, sortie));
}

TEST_F(ExportScorm, VersionsDuPaquet) {
  struct Cas {
    json version;
    bool v2004;
  };
  int n = 0;
  // Only the exact text "2004" selects that version. A trailing space, null or an empty string
  // falls back to 1.2 and raises no error.
  for (const Cas& c : std::vector<Cas>{{"2004", true}, {"1.2", false}, {"2004 ", false}, {nullptr, false}, {"", false}}) {
    const fs::path sortie = t / ("v" + std::to_string(n++) + ".zip");
    auto r = exporter(sortie, args(nullptr, "exo.zip", json::array(), nullptr, nullptr, c.version));
    ASSERT_TRUE(r.ok) << r.texte;
    const std::string page = lire_entree(sortie, "exo.htm");
    const std::string manifeste = lire_entree(sortie, "imsmanifest.xml");
    if (c.v2004) {
      // The 2004 package changes the page as well as the manifest: the bridge script is inserted.
      // For 1.2 the page goes in byte for byte.
      EXPECT_EQ(page, vm::scorm::injecter_pont_2004(PAGE_SCORM)) << c.version;
      EXPECT_EQ(manifeste, vm::scorm::manifeste_scorm_2004("Couleurs", "exo.htm", {})) << c.version;
    } else {
      EXPECT_EQ(page, PAGE_SCORM) << c.version;
      EXPECT_EQ(manifeste, vm::scorm::manifeste_scorm_12("Couleurs", "exo.htm", {})) << c.version;
    }
  }
}

TEST_F(ExportScorm, NomsDuPaquetEtDeSaPage) {
  struct Cas {
    std::string defaut, page;
  };
  int n = 0;
  // The page takes the package's proposed name with its ".zip" replaced by ".htm", and "#", which
  // would start a fragment in a link, becomes "_". An upper-case ".ZIP" gives index.htm.
  for (const Cas& c : std::vector<Cas>{{"Quiz #3.zip", "Quiz _3.htm"}, {"Quiz.ZIP", "index.htm"},
                                       {"Mon quiz_ partie 1.zip", "Mon quiz_ partie 1.htm"}, {"exercice.zip", "exercice.htm"}}) {
    const fs::path sortie = t / ("n" + std::to_string(n++) + ".zip");
    auto r = exporter(sortie, args(nullptr, c.defaut, json::array()));
    ASSERT_TRUE(r.ok) << r.texte;
    // Cutting after the first newline drops the manifest's line, which comes first and whose size
    // varies with the names.
    EXPECT_EQ(entrees(sortie).substr(entrees(sortie).find('\n') + 1), c.page + "\t" + TAILLE_PAGE + "\n") << c.defaut;
    EXPECT_EQ(dialogues->fichiers.back().second.dossier, vm::fichiers::dossier_des_nouveaux());
  }
}

TEST_F(ExportScorm, UnMediaCiteTroisFoisEntreUneFois) {
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  auto son = t.fichier("cours/sounds/a.mp3", "aaa");
  permettre(etat, exo);
  const fs::path sortie = t / "exo.zip";
  // Four citations lead to the same entry: the default folder sounds, the same folder given by
  // name, and the relative path with either separator. The sound was not permitted on its own;
  // lying in the permitted exercise's folder is enough.
  auto r = exporter(sortie, args(exo.string(), "exo.zip", {media_scorm(son, "a.mp3"), media_scorm(son, "a.mp3", "sounds")},
                                 {"sounds/a.mp3", "sounds\\a.mp3"}, nullptr, "2004"));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(entrees(sortie).substr(entrees(sortie).find('\n') + 1), "exo.htm\t" +
                std::to_string(vm::scorm::injecter_pont_2004(PAGE_SCORM).size()) + "\nsounds/a.mp3\t3\n");
  EXPECT_EQ(lire_entree(sortie, "imsmanifest.xml"), vm::scorm::manifeste_scorm_2004("Couleurs", "exo.htm", {"sounds/a.mp3"}));
  EXPECT_TRUE(dialogues->messages.empty());
}

TEST_F(ExportScorm, UnLienDuDossierQuiMeneDehorsNEntrePas) {
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  auto secret = t.fichier("secret/cle.png", "SECRET");
  fs::create_directories(t / "cours/images");
  // One link is a file and the other a whole folder, so a check of the last path component alone
  // would miss the second: in "sounds/cle.png" only "sounds" is a link.
  fs::create_symlink(secret, t / "cours/images/lien.png");
  fs::create_symlink(t / "secret", t / "cours/sounds");
  permettre(etat, exo);
  const fs::path sortie = t / "exo.zip";
  auto r = exporter(sortie, args(exo.string(), "exo.zip", {media_scorm(t / "cours/images/lien.png", "lien.png", "images")},
                                 {"images/lien.png", "sounds/cle.png"}));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(entrees(sortie).substr(entrees(sortie).find('\n') + 1), "exo.htm\t" + TAILLE_PAGE + "\n");
  ASSERT_EQ(dialogues->messages.size(), 1u);
  // The same escape has two reasons, depending on how the file was requested: as a medium it was
  // not chosen, as a relative file it lies outside the exercise's folder. images/lien.png was
  // requested both ways and gets a single line.
  EXPECT_EQ(dialogues->messages[0].message.substr(std::string(ENTETE).size()), "\n\nlien.png : fichier non choisi dans Velmora (choisissez-le de nouveau)"
            "\nsounds/cle.png : fichier hors du dossier de l'exercice");
}

TEST_F(ExportScorm, ImageDeCarteAuNomRefuseOuIllisible) {
  const fs::path sortie = t / "carte.zip";
  // The archive already has an entry of that name, its manifest, so the image is refused and the
  // rest is still exported.
  auto r = exporter(sortie, args(nullptr, "carte.zip", json::array(), nullptr,
                                 {{"nom", "imsmanifest.xml"}, {"source", "UE5HIQ=="}}));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(entrees(sortie).substr(entrees(sortie).find('\n') + 1), "carte.htm\t" + TAILLE_PAGE + "\n");
  ASSERT_EQ(dialogues->messages.size(), 1u);
  EXPECT_EQ(dialogues->messages[0].message, std::string(ENTETE) + "\n\nimsmanifest.xml : nom de fichier refusé");

  // Undecodable content is left out without a line.
  r = exporter(t / "carte2.zip", args(nullptr, "carte.zip", json::array(), nullptr, {{"nom", "/x/plan.png"}, {"source", "@@@"}}));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(entrees(t / "carte2.zip").substr(entrees(t / "carte2.zip").find('\n') + 1), "carte.htm\t" + TAILLE_PAGE + "\n");
  // Still the one message of the first export: the second added none.
  EXPECT_EQ(dialogues->messages.size(), 1u);
}

TEST_F(ExportScorm, AnnulerApresDesEchecsNeMontreRienNiNEcrit) {
  // Both media fail here, yet the list of failures waits for a written archive. Cancelling is a
  // success with the value null, not an error.
  auto r = exporter(std::nullopt, args(nullptr, "exo.zip", {media_scorm(t / "nulle/part.mp3", "part.mp3"), media_scorm("x", "../x.mp3")}));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(dialogues->fichiers.size(), 1u);
  EXPECT_TRUE(dialogues->messages.empty());
}

TEST_F(ExportScorm, EchecsDEcritureEtDArchive) {
  // The write fails: its text, and the failure lines are dropped.
  auto r = exporter(t / "absent/dossier/exo.zip", args(nullptr, "exo.zip", {media_scorm("x", "../x.mp3")}));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.texte.empty());
  EXPECT_TRUE(dialogues->messages.empty());
  EXPECT_FALSE(fs::exists(t / "absent"));

  // A page name the archive refuses: refused before any dialog.
  dialogues->reponses_fichier.clear();
  r = appeler("exporter_scorm", args(nullptr, "a\x01.zip", json::array()));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Nom refusé dans l'archive : a\x01.htm");
  // The count is still that of the first export, so no second dialog opened.
  EXPECT_EQ(dialogues->fichiers.size(), 1u);

  // Arguments of the wrong kind are refused by the bridge before anything is read.
  r = appeler("exporter_scorm", {{"titre", 3}, {"html", std::string(PAGE_SCORM)}, {"defautNom", "x.zip"}, {"medias", json::array()}});
  EXPECT_FALSE(r.ok);
  // Unchanged again: a number given as the title stops the call before the dialog.
  EXPECT_EQ(dialogues->fichiers.size(), 1u);
}

TEST_F(ExportScorm, CheminDExerciceNonChoisiCommeAbsent) {
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");  // never chosen here
  t.fichier("cours/images/cite.png", "cite");
  auto choisi = t.fichier("perso/c.mp3", "c");
  permettre(etat, choisi);
  // The exercise's path comes from the page and was not permitted, so it opens nothing: the dialog
  // starts in the folder for new files, and images/cite.png stays out although it exists. The
  // chosen sound still enters.
  auto r = exporter(t / "exo.zip", args(exo.string(), "exo.zip", {media_scorm(choisi, "c.mp3")}, {"images/cite.png"}));
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(dialogues->fichiers.at(0).second.dossier, vm::fichiers::dossier_des_nouveaux());
  EXPECT_EQ(entrees(t / "exo.zip").substr(entrees(t / "exo.zip").find('\n') + 1), "exo.htm\t" + TAILLE_PAGE + "\nsounds/c.mp3\t1\n");
}

// The medium is checked before the dialog and copied after it: a change in between fails the
// export with its name, and the package the folder held before is left as it was.
TEST_F(ExportScorm, UnMediaQuiChangeDurantLeDialogueFaitEchouerSansPaquetPartiel) {
  struct Cas {
    const char* quoi;
    std::function<void(const fs::path&)> changer;
  };
  // The three changes cover a file that grew, one cut from 70000 bytes to 10, and one that is
  // gone; each must fail the export as a whole.
  const std::vector<Cas> cas{
      {"allongé", [](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "plus"; }},
      {"raccourci", [](const fs::path& p) { fs::resize_file(p, 10); }},
      {"effacé", [](const fs::path& p) { fs::remove(p); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    auto son = t.fichier(std::string("perso/") + c.quoi + ".mp3", std::string(70000, 's'));
    permettre(etat, son);
    // Written again at each turn, so each case starts with an older package to preserve.
    const fs::path sortie = t.fichier("sortie/exo.zip", "ancien paquet");
    // The hook changes the medium while the dialog is open, after the check and before the copy.
    dialogues->pendant_fichier = [&] { c.changer(son); };
    auto r = exporter(sortie, args(nullptr, "exo.zip", {media_scorm(son, "son.mp3")}));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.texte.find("sounds/son.mp3"), std::string::npos) << r.texte;
    EXPECT_EQ(contenu(sortie), "ancien paquet");
    // One entry in the folder is the old package itself: no partial or temporary file stays beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(t / "sortie"), fs::directory_iterator{}), 1);
    EXPECT_TRUE(dialogues->messages.empty());
  }
  // The hook holds references to variables of the finished loop, so it must not outlive them.
  dialogues->pendant_fichier = nullptr;
}

// A sparse file of 4.3 GB: refused from its size before the dialog opens, its bytes never read.
TEST_F(ExportScorm, UnMediaDePlusDe4GoRefuseAvantLeDialogue) {
  auto video = t.fichier("perso/film.mp4", "");
  // 4,300,000,000 is just above 4,294,967,295, the largest size a 32-bit ZIP field can hold.
  // Extending the file this way writes no data where the file system supports sparse files.
  fs::resize_file(video, 4'300'000'000ull);
  permettre(etat, video);
  auto r = exporter(t / "film.zip", args(nullptr, "film.zip", {media_scorm(video, "film.mp4", "videos")}));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, vm::zip_store::TEXTE_LIMITES_ZIP);
  // The refusal comes first, so nobody picks a destination for an archive that cannot be made.
  EXPECT_TRUE(dialogues->fichiers.empty());
  EXPECT_FALSE(fs::exists(t / "film.zip"));
  // In the interface language.
  t.fichier("config/Velmora/langue.txt", "de");
  // The language file sits under the redirected settings folder. The first export of this test
  // already ran in French, so the language must be read again for this call and not kept from the
  // earlier one.
  r = exporter(t / "film.zip", args(nullptr, "film.zip", {media_scorm(video, "film.mp4", "videos")}));
  EXPECT_EQ(r.texte,
            "Das Archiv würde die Grenzen des ZIP-Formats überschreiten (65.535 Dateien, 4 GB): Es wird nicht erstellt.");
  EXPECT_TRUE(dialogues->fichiers.empty());
}
