/*
 * Runs the export_papier command end to end against scripted dialogs and real temporary folders. A
 * test queues the save dialog's reply in dialogues->reponses_fichier, calls appeler, then compares
 * four results: the answer, the dialog that was requested, the files on disk and the addresses
 * handed to the opener. Previews take another path: they ask no dialog and go to a velmora folder
 * under racine. The recorders in the fixture accumulate over a test, so loops over cases clear the
 * ones they check before each call.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include "banc_commandes.hpp"
#include "dossier_temporaire.hpp"
#include "export_print/commandes_papier.hpp"
#include "fichiers/permis.hpp"

namespace vm::export_print {
namespace {

using hote::json;
namespace fs = std::filesystem;

// Binary mode keeps line-ending bytes as they are, which the picture comparison needs. A path that
// cannot be opened gives an empty string rather than an error.
std::string lire_fichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Stands in for the program that would open a finished sheet: it only notes the address. The lock
// covers appends from the command; the tests read and clear adresses directly, between calls.
struct Ouvertures {
  std::mutex verrou;
  std::vector<std::string> adresses;
  void ajouter(const std::string& a) {
    std::lock_guard v(verrou);
    adresses.push_back(a);
  }
};

class ExportPapier : public essais::BancCommandes {
 protected:
  ExportPapier()
      : BancCommandes([this](hote::Dispatcher& d) {
          // The base class is built before racine, ouvertures and suivis exist. The callbacks
          // therefore capture this and touch those members only when a command runs; reading one
          // here, during registration, would use it before its construction.
          enregistrer_commandes_export_print(d, {[this](const std::string& a) { ouvertures.ajouter(a); },
                                                 [this] { return racine.chemin(); },
                                                 [this](const hote::Appel&) { return suivre(); }});
        }) {}

  // The smallest useful sheet, with one short-answer item. The title is the part that varies
  // because the proposed file name is derived from it.
  static json modele(const std::string& titre) {
    return {{"title", titre}, {"items", {{{"kind", "shortAnswer"}, {"number", 1}, {"question", "Q"}, {"reponses", {"R"}}}}}};
  }
  // Leaves out optionsParLigne and versions, which have defaults when absent. The number of
  // versions exported comes from the length of modeles, not from here.
  static json options(const std::string& format, const std::string& cle, bool apercu = false) {
    return {{"format", format}, {"answerKey", cle}, {"header", true}, {"fontSize", "normal"}, {"dys", false}, {"apercu", apercu}};
  }
  json modeles(std::size_t n) {
    json r = json::array();
    for (std::size_t i = 0; i < n; ++i) r.push_back(modele("Exercice"));
    return r;
  }

  // Each request's progress: the dialogs asked before it began, then every (done, total).
  struct Suivi {
    // Tells whether the work began before or after the save dialog: 1 means the dialog had already
    // been asked, 0 that none had.
    std::size_t dialogues_avant = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pas;
  };
  zip_store::Progression suivre() {
    suivis.push_back({dialogues->fichiers.size(), {}});
    // Keeps the index of the new entry, not a reference to it, because a later push_back can
    // reallocate suivis. The index is taken after the push, hence the minus one.
    return [this, i = suivis.size() - 1](std::uint64_t fait, std::uint64_t total) { suivis[i].pas.emplace_back(fait, total); };
  }

  essais::DossierTemporaire dossier;
  essais::DossierTemporaire racine;
  Ouvertures ouvertures;
  std::vector<Suivi> suivis;
};

TEST_F(ExportPapier, NomsDesFichiersSelonLeChoix) {
  struct Cas {
    const char* quoi;
    std::string format, cle;
    std::size_t versions;
    std::string propose, choisi;
    std::vector<std::string> ecrits;  // relative to the folder, in writing order
    std::vector<std::string> ouverts;
  };
  // The first version takes the chosen path exactly as given, and the other names derive from it.
  // Fiche-classe.odt gives Fiche-classe-B.odt and Fiche-classe-corrige.odt. An extension that is
  // not the format's stays in the stem, so notes.txt exported as Markdown gives notes.txt-B.md,
  // while a bare Fiche gains the extension only on derived names. The proposed -A is not stripped
  // either, which yields Exercice-papier-A-B.odt.
  const std::vector<Cas> cas{
      {"une version html", "pdf", "lastPage", 1, "Exercice-papier.html", "Exercice-papier.html", {"Exercice-papier.html"},
       {"Exercice-papier.html"}},
      {"deux odt, corrigés à part, proposition gardée", "odt", "separateFile", 2, "Exercice-papier-A.odt", "Exercice-papier-A.odt",
       {"Exercice-papier-A.odt", "Exercice-papier-A-corrige.odt", "Exercice-papier-A-B.odt", "Exercice-papier-A-B-corrige.odt"},
       {"Exercice-papier-A.odt", "Exercice-papier-A-B.odt"}},
      {"nom changé", "odt", "separateFile", 2, "Exercice-papier-A.odt", "Fiche-classe.odt",
       {"Fiche-classe.odt", "Fiche-classe-corrige.odt", "Fiche-classe-B.odt", "Fiche-classe-B-corrige.odt"},
       {"Fiche-classe.odt", "Fiche-classe-B.odt"}},
      {"sans extension", "odt", "separateFile", 2, "Exercice-papier-A.odt", "Fiche",
       {"Fiche", "Fiche-corrige.odt", "Fiche-B.odt", "Fiche-B-corrige.odt"}, {"Fiche", "Fiche-B.odt"}},
      {"markdown en .txt", "markdown", "none", 2, "Exercice-papier-A.md", "notes.txt", {"notes.txt", "notes.txt-B.md"},
       {"notes.txt", "notes.txt-B.md"}},
      {"trois versions", "txt", "none", 3, "Exercice-papier-A.txt", "f.txt", {"f.txt", "f-B.txt", "f-C.txt"},
       {"f.txt", "f-B.txt", "f-C.txt"}},
  };
  for (const auto& c : cas) {
    // A fresh folder for each case, so that the listing below holds nothing from the previous one.
    essais::DossierTemporaire ici;
    dialogues->fichiers.clear();
    ouvertures.adresses.clear();
    dialogues->reponses_fichier.push_back((ici / c.choisi).string());
    const auto r = appeler("export_papier", {{"modeles", modeles(c.versions)}, {"options", options(c.format, c.cle)}});
    ASSERT_TRUE(r.ok) << c.quoi << " " << r.texte;
    ASSERT_EQ(dialogues->fichiers.size(), 1u);
    const auto& demande = dialogues->fichiers[0].second;
    EXPECT_EQ(demande.nom, c.propose) << c.quoi;
    ASSERT_EQ(demande.filtres.size(), 1u);
    EXPECT_EQ(demande.filtres[0].extensions.size(), 1u);
    EXPECT_FALSE(demande.titre);
    // Without cheminExercice in the arguments, the dialog starts in the folder for new documents.
    EXPECT_EQ(demande.dossier, vm::fichiers::dossier_des_nouveaux());
    std::vector<std::string> presents;
    for (const auto& e : fs::directory_iterator(ici.chemin())) presents.push_back(e.path().filename());
    // A directory is listed in no particular order, so both sides are sorted before being
    // compared.
    std::sort(presents.begin(), presents.end());
    auto attendus = c.ecrits;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(presents, attendus) << c.quoi;
    std::vector<std::string> ouverts;
    for (const auto& o : c.ouverts)
      ouverts.push_back(c.format == "pdf" ? "file://" + (ici / o).string() : (ici / o).string());
    EXPECT_EQ(ouvertures.adresses, ouverts) << c.quoi;
    // The answer is the path of the last sheet opened, not the one chosen: three versions saved as
    // f.txt answer f-C.txt.
    EXPECT_EQ(r.valeur(), (ici / c.ouverts.back()).string()) << c.quoi;
  }
  // The list is cleared for each case, so this counts the last one: three versions still ask a
  // single dialog.
  EXPECT_EQ(dialogues->fichiers.size(), 1u);
}

// Like the page and the SCORM package, the sheet is proposed in the exercise's folder when the
// exercise is a file the teacher opened or saved; otherwise the teacher's documents.
TEST_F(ExportPapier, LeDialogueSOuvreDansLeDossierDeLExercice) {
  const fs::path exo = dossier.fichier("cours/noel.jcl", "<exo/>");
  const fs::path etranger = dossier.fichier("ailleurs/autre.jcl", "<exo/>");
  // Only noel.jcl is granted. autre.jcl also exists on disk, so its fallback to the default folder
  // comes from the missing grant and not from a missing file.
  fichiers::permettre(etat, exo);
  struct Cas {
    const char* quoi;
    json chemin;
    std::optional<fs::path> attendu;
  };
  const std::vector<Cas> cas{
      {"exercice enregistré", exo.string(), dossier.chemin() / "cours"},
      {"exercice jamais enregistré", nullptr, vm::fichiers::dossier_des_nouveaux()},
      {"chemin que l'hôte n'a pas donné", etranger.string(), vm::fichiers::dossier_des_nouveaux()},
  };
  for (const auto& c : cas) {
    dialogues->fichiers.clear();
    // An empty reply cancels the dialog. That is enough here, since only the folder it was asked
    // to open in matters, and a cancelled export still answers ok.
    dialogues->reponses_fichier.push_back(std::nullopt);
    const auto r = appeler("export_papier",
                           {{"modeles", modeles(1)}, {"options", options("txt", "none")}, {"cheminExercice", c.chemin}});
    ASSERT_TRUE(r.ok) << c.quoi << " " << r.texte;
    ASSERT_EQ(dialogues->fichiers.size(), 1u) << c.quoi;
    EXPECT_EQ(dialogues->fichiers[0].second.dossier, c.attendu) << c.quoi;
  }
}

// Text and Markdown sheets write the pictures they show beside themselves, named after the
// sheet and their place, the map's numbered picture included; a picture the page could not
// read is reported once, in every format, in the words the page and the package use (a file
// outside the exercise's folder is said to be so), and its sheet is still written.
TEST_F(ExportPapier, ImagesACoteEtImagesManquantes) {
  // "PNG" bytes: the sheets copy them as they are.
  const std::string png = "data:image/png;base64,iVBORw0KGgo=";
  const fs::path exo = dossier.fichier("cours/carte.jmt", "<exo/>");
  // This one really exists, one level above the exercise's folder, so its report must speak of its
  // location and not of its absence.
  dossier.fichier("dehors.png", "\x89PNG");
  fichiers::permettre(etat, exo);
  // The number between two U+FFFC characters is an index into images: 0 is chat.png, which carries
  // its data, and 1 is perdu.png, which has none and is nowhere on disk. No item refers to
  // ../dehors.png, yet it must be reported as well. The hotspot brings its own picture, whose
  // space and accent are replaced in the written name: plan_ecole.
  const json fiche = {
      {"title", "Carte"},
      {"images", {{{"fichier", "chat.png"}, {"data", png}}, {{"fichier", "perdu.png"}}, {{"fichier", "../dehors.png"}}}},
      {"items",
       {{{"kind", "matching"}, {"leftTitle", "Mots"}, {"rightTitle", "Images"}, {"left", {"chat", "chien"}},
         {"right", {{{"text", "\uFFFC0\uFFFC"}, {"correct", 1}}, {{"text", "\uFFFC1\uFFFC"}, {"correct", 2}}}}},
        {{"kind", "hotspot"}, {"image", {{"fichier", "plan école.png"}, {"w", 10}, {"h", 10}, {"data", png}}},
         {"zones", {{{"x1", 0}, {"y1", 0}, {"x2", 5}, {"y2", 5}, {"label", "cour"}}}}}}}};
  struct Cas {
    std::string format, choisi;
    std::vector<std::string> ecrits;
    std::vector<std::string> dans_la_fiche;
  };
  // Each ecrits list must be kept in byte order, because it is compared unsorted with a sorted
  // listing. A hyphen sorts before a dot, which puts fiche-image1.png ahead of fiche.md. The odt
  // and HTML sheets leave no picture beside them.
  const std::vector<Cas> cas{
      {"markdown", "fiche.md", {"fiche-image1.png", "fiche-plan_ecole.png", "fiche.md"},
       {"![](<fiche-image1.png>)", "](<fiche-plan_ecole.png>)", "\\[image : perdu.png\\]"}},
      {"txt", "fiche.txt", {"fiche-image1.png", "fiche-plan_ecole.png", "fiche.txt"},
       {"[image : fiche-image1.png]", ": fiche-plan_ecole.png]", "[image : perdu.png]"}},
      {"odt", "fiche.odt", {"fiche.odt"}, {}},
      {"pdf", "fiche.html", {"fiche.html"}, {}},
  };
  for (const auto& c : cas) {
    essais::DossierTemporaire ici;
    dialogues->messages.clear();
    dialogues->reponses_fichier.push_back((ici / c.choisi).string());
    const auto r = appeler("export_papier", {{"modeles", json::array({fiche})}, {"options", options(c.format, "none")},
                                             {"cheminExercice", exo.string()}});
    ASSERT_TRUE(r.ok) << c.format << " " << r.texte;
    std::vector<std::string> presents;
    for (const auto& e : fs::directory_iterator(ici.chemin())) presents.push_back(e.path().filename());
    std::sort(presents.begin(), presents.end());
    EXPECT_EQ(presents, c.ecrits) << c.format;
    const std::string texte = lire_fichier(ici / c.choisi);
    for (const auto& attendu : c.dans_la_fiche) EXPECT_NE(texte.find(attendu), std::string::npos) << c.format << " " << attendu << "\n" << texte;
    // Only the text formats have more than one entry, and the first is then the picture of
    // chat.png. It must hold the decoded bytes, not the base64 text of the data address.
    if (c.ecrits.size() > 1) {
      EXPECT_EQ(lire_fichier(ici / c.ecrits[0]), std::string("\x89PNG\r\n\x1A\n", 8)) << c.format;
    }
    // Both unreadable pictures share one message, and chat.png, which was written properly, must
    // not be named in it.
    ASSERT_EQ(dialogues->messages.size(), 1u) << c.format;
    EXPECT_NE(dialogues->messages[0].message.find("La fiche est créée, mais certaines images n'ont pas pu y être mises :"), std::string::npos);
    EXPECT_NE(dialogues->messages[0].message.find("perdu.png : fichier introuvable"), std::string::npos) << dialogues->messages[0].message;
    EXPECT_NE(dialogues->messages[0].message.find("dehors.png : fichier hors du dossier de l'exercice"), std::string::npos)
        << dialogues->messages[0].message;
    EXPECT_EQ(dialogues->messages[0].message.find("chat.png"), std::string::npos) << dialogues->messages[0].message;
  }
}

TEST_F(ExportPapier, FiltresTraduitsEtTitreVide) {
  struct Cas {
    std::string format, libelle, ext;
  };
  // The upper-case PDF row shows that the format is matched without regard to case, and that it
  // leads to an html extension. With an empty title the proposed name falls back to
  // exercice-papier.
  for (const auto& c : std::vector<Cas>{{"pdf", "Pages Web (*.htm, *.html)", "html"},
                                        {"PDF", "Pages Web (*.htm, *.html)", "html"},
                                        {"markdown", "Markdown (*.md)", "md"},
                                        {"txt", "Texte (*.txt)", "txt"},
                                        {"odp", "Diaporama LibreOffice (*.odp)", "odp"}}) {
    dialogues->fichiers.clear();
    dialogues->reponses_fichier.push_back(std::nullopt);  // cancel
    const auto r = appeler("export_papier", {{"modeles", {modele("")}}, {"options", options(c.format, "none")}});
    ASSERT_TRUE(r.ok);
    // Cancelling is not an error: the command answers ok with null, and nothing is opened.
    EXPECT_EQ(r.texte, "null");
    ASSERT_EQ(dialogues->fichiers.size(), 1u);
    const auto& d = dialogues->fichiers[0].second;
    EXPECT_EQ(d.filtres[0].libelle, c.libelle);
    EXPECT_EQ(d.filtres[0].extensions, std::vector<std::string>{c.ext});
    EXPECT_EQ(d.nom, "exercice-papier." + c.ext);
  }
  EXPECT_TRUE(ouvertures.adresses.empty());
}

TEST_F(ExportPapier, RefusAvantToutDialogue) {
  struct Cas {
    json args;
    std::string texte;
  };
  // Each refusal must come before any dialog. The last row is wrong in both arguments and expects
  // the complaint about modeles, which fixes the order: modeles is read before options.
  const std::vector<Cas> cas{
      {{{"modeles", modeles(27)}, {"options", options("pdf", "none")}}, "trop de versions : 26 au plus"},
      {{{"options", options("pdf", "none")}},
       "invalid args `modeles` for command `export_papier`: command export_papier missing required key modeles"},
      {{{"modeles", {{{"items", json::array()}}}}, {"options", options("pdf", "none")}},
       "invalid args `modeles` for command `export_papier`: missing field `title`"},
      {{{"modeles", modeles(1)}, {"options", {{"format", "pdf"}}}},
       "invalid args `options` for command `export_papier`: missing field `answerKey`"},
      {{{"modeles", {{{"title", "T"}, {"items", {{{"kind", "x"}}}}}}}, {"options", 3}},
       "invalid args `modeles` for command `export_papier`: unknown variant `x`, expected one of `multipleChoice`, "
       "`shortAnswer`, `matching`, `hotspot`, `jct`"},
  };
  for (const auto& c : cas) {
    const auto r = appeler("export_papier", c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, c.texte);
  }
  // No version at all is accepted and answers null. The preview flag is set, so the empty racine
  // checked below shows that not even the preview folder gets created.
  const auto vide = appeler("export_papier", {{"modeles", json::array()}, {"options", options("pdf", "none", true)}});
  EXPECT_EQ(vide.texte, "null");
  EXPECT_TRUE(dialogues->fichiers.empty());
  EXPECT_TRUE(ouvertures.adresses.empty());
  EXPECT_TRUE(fs::is_empty(racine.chemin()));
  // Twenty-six versions are fine: the last goes to "-Z".
  dialogues->reponses_fichier.push_back((dossier / "v.txt").string());
  const auto r = appeler("export_papier", {{"modeles", modeles(26)}, {"options", options("txt", "none")}});
  EXPECT_EQ(r.valeur(), (dossier / "v-Z.txt").string());
}

TEST_F(ExportPapier, EcritureQuiEchoueEnCours) {
  // The second version's path is a folder: version A stays written and opened.
  fs::create_directories(dossier / "f-B.txt");
  dialogues->reponses_fichier.push_back((dossier / "f.txt").string());
  const auto r = appeler("export_papier", {{"modeles", modeles(2)}, {"options", options("txt", "separateFile")}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.texte.find("directory"), std::string::npos) << r.texte;
  EXPECT_TRUE(fs::is_regular_file(dossier / "f.txt"));
  EXPECT_TRUE(fs::is_regular_file(dossier / "f-corrige.txt"));
  // Writing stops at the first failure, so the answer key of version B is not attempted.
  EXPECT_FALSE(fs::exists(dossier / "f-B-corrige.txt"));
  // The command fails as a whole, yet the version already completed is still opened for the
  // teacher.
  EXPECT_EQ(ouvertures.adresses, std::vector<std::string>{(dossier / "f.txt").string()});
  // Neither the writes that succeeded nor the one that failed may leave a temporary file behind.
  EXPECT_TRUE(essais::temporaires_dans(dossier.chemin()).empty());
}

TEST_F(ExportPapier, ApercuDansLeDossierPrive) {
  const fs::path prive = racine / "velmora";
  // A link planted where the preview goes is replaced, never written through.
  const auto cible = dossier.fichier("cible.txt", "intact");
  // The folder exists beforehand, and the chmod gives it wider permissions, so the 0700 expected
  // further down can only come from the command tightening it.
  fs::create_directories(prive);
  ::chmod(prive.c_str(), 0755);
  fs::create_symlink(cible, prive / "Velmora-fiche.odt");

  // Two versions and separate keys would make four documents in an ordinary export. A preview must
  // produce just one, under a fixed name.
  json deux = modeles(2);
  deux[1]["title"] = "Version B";
  const auto r = appeler("export_papier", {{"modeles", deux}, {"options", options("odt", "separateFile", true)}});
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.valeur(), (prive / "Velmora-fiche.odt").string());
  EXPECT_TRUE(dialogues->fichiers.empty());
  // Checked together with the next line: the link's target keeps its content, and the link itself
  // has given way to a regular file.
  EXPECT_EQ(essais::contenu(cible), "intact");
  EXPECT_FALSE(fs::is_symlink(prive / "Velmora-fiche.odt"));
  // An odt document is a ZIP archive, and those begin with PK.
  EXPECT_EQ(essais::contenu(prive / "Velmora-fiche.odt").substr(0, 2), "PK");
  struct stat st {};
  ASSERT_EQ(::stat(prive.c_str(), &st), 0);
  // The mask drops the file-type bits of st_mode and keeps the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::vector<std::string> fichiers;
  for (const auto& e : fs::directory_iterator(prive)) fichiers.push_back(e.path().filename());
  EXPECT_EQ(fichiers, std::vector<std::string>{"Velmora-fiche.odt"});
  // Opened by path, not as a file address.
  EXPECT_EQ(ouvertures.adresses, std::vector<std::string>{(prive / "Velmora-fiche.odt").string()});

  const auto html = appeler("export_papier", {{"modeles", modeles(1)}, {"options", options("pdf", "none", true)}});
  EXPECT_EQ(html.valeur(), (prive / "Velmora-fiche.html").string());
  EXPECT_EQ(ouvertures.adresses.back(), "file://" + (prive / "Velmora-fiche.html").string());
}

// Every document rendered and every one written is a step; the work is timed from the end of
// the save dialog, and a cancelled dialog starts none.
TEST_F(ExportPapier, ProgressionApresLeDialogue) {
  struct Cas {
    const char* quoi;
    std::size_t versions;
    std::string cle;
    bool apercu;
    std::uint64_t pas;  // steps, each document counting two
  };
  // Two versions with separate keys make four documents, each rendered then written, hence 4 * 2 =
  // 8 steps. A preview of the same two versions handles one document, hence 2.
  for (const auto& c : std::vector<Cas>{{"une version", 1, "lastPage", false, 2},
                                        {"deux versions, corrigés à part", 2, "separateFile", false, 8},
                                        {"aperçu de deux versions", 2, "separateFile", true, 2}}) {
    suivis.clear();
    dialogues->fichiers.clear();
    essais::DossierTemporaire ici;
    if (!c.apercu) dialogues->reponses_fichier.push_back((ici / "f.odt").string());
    const auto r = appeler("export_papier", {{"modeles", modeles(c.versions)}, {"options", options("odt", c.cle, c.apercu)}});
    ASSERT_TRUE(r.ok) << c.quoi << " " << r.texte;
    ASSERT_EQ(suivis.size(), 1u) << c.quoi;
    // A preview has no dialog to wait for. In the other cases a 0 would mean that the time the
    // teacher spends choosing a name counts as work.
    EXPECT_EQ(suivis[0].dialogues_avant, c.apercu ? 0u : 1u) << c.quoi;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> attendus;
    // The bound is inclusive because progress starts with a zero report: for two steps the calls
    // are (0, 2), (1, 2), (2, 2).
    for (std::uint64_t i = 0; i <= c.pas; ++i) attendus.emplace_back(i, c.pas);
    EXPECT_EQ(suivis[0].pas, attendus) << c.quoi;
  }

  suivis.clear();
  dialogues->reponses_fichier.push_back(std::nullopt);
  EXPECT_EQ(appeler("export_papier", {{"modeles", modeles(1)}, {"options", options("txt", "none")}}).texte, "null");
  EXPECT_TRUE(suivis.empty());

  // A write that fails stops the count short of its total.
  fs::create_directories(dossier / "g-B.txt");
  dialogues->reponses_fichier.push_back((dossier / "g.txt").string());
  EXPECT_FALSE(appeler("export_papier", {{"modeles", modeles(2)}, {"options", options("txt", "none")}}).ok);
  ASSERT_EQ(suivis.size(), 1u);
  // Two versions without keys make four steps. Both renderings and the first write succeed, which
  // is three; the write onto the folder g-B.txt is the one never counted.
  EXPECT_EQ(suivis[0].pas.back(), std::make_pair(std::uint64_t{3}, std::uint64_t{4}));
}

TEST_F(ExportPapier, DossierPriveQuiEstUnLien) {
  fs::create_directories(dossier / "ailleurs");
  // Here the preview folder itself is the link, unlike the planted file in the previous preview
  // test. It must be refused rather than replaced, and its target must stay empty.
  fs::create_directory_symlink(dossier / "ailleurs", racine / "velmora");
  const auto r = appeler("export_papier", {{"modeles", modeles(1)}, {"options", options("txt", "none", true)}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Le dossier des aperçus « " + (racine / "velmora").string() +
                         " » est un lien : l'aperçu n'est pas créé.");
  EXPECT_TRUE(fs::is_empty(dossier / "ailleurs"));
  EXPECT_TRUE(ouvertures.adresses.empty());

  // In the interface language, the folder still named.
  std::optional<std::string> xdg_avant;
  // Copied into a string at once, because the setenv that follows may invalidate the pointer
  // returned by getenv. The optional stays empty when the variable was not set, which is different
  // from being set to an empty value.
  if (const char* v = std::getenv("XDG_CONFIG_HOME")) xdg_avant = v;
  ::setenv("XDG_CONFIG_HOME", (dossier / "config").c_str(), 1);
  // The language is looked up under XDG_CONFIG_HOME, so this switches the messages to German for
  // the next call without touching the user's own settings.
  dossier.fichier("config/Velmora/langue.txt", "de");
  const auto de = appeler("export_papier", {{"modeles", modeles(1)}, {"options", options("txt", "none", true)}});
  // Restored right after the call, since the environment belongs to the whole process and later
  // tests would otherwise read this folder. A variable that was absent is removed again instead of
  // being left empty.
  if (xdg_avant) ::setenv("XDG_CONFIG_HOME", xdg_avant->c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_FALSE(de.ok);
  EXPECT_EQ(de.texte, "Der Vorschauordner „" + (racine / "velmora").string() +
                          "“ ist ein Link: Die Vorschau wird nicht erstellt.");
  EXPECT_TRUE(fs::is_empty(dossier / "ailleurs"));
}

}  // namespace
}  // namespace vm::export_print
