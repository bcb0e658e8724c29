/*
 * Checks how media reach a page's folder: copying a single file only when needed, copying a medium
 * from the model's list, sorting and copying the files a page cites, and reading a source for a
 * package. Copies report through a vector of lines the caller passes in; no line means nothing to
 * report, and a failure adds "name : reason". Cited files take two steps, sorting then copying,
 * which append to the same vector. Real folders, links and pipes are created, because the rules
 * depend on what a path leads to and not only on its text.
 */
#include <gtest/gtest.h>

#include <set>
#include <glib.h>
#include <sys/stat.h>

#include <filesystem>

#include "dossier_temporaire.hpp"
#include "fichiers/copie_media.hpp"
#include "fichiers/medias_cites.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"

namespace fs = std::filesystem;
using namespace vm::fichiers;
using vm::essais::contenu;
using vm::essais::temporaires_dans;
using vm::essais::DossierTemporaire;
using vm::hote::Etat;

namespace {

// Identifies the file behind a path, links followed. Replacing a file by a rename brings in
// another inode, so an unchanged number shows that the target was left alone. Use it on a file
// that exists: a failed stat gives 0, and two failures would compare equal.
ino_t inode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(CopierSi, MemeFichierMemesOctetsOuCopie) {
  DossierTemporaire t;
  auto src = t.fichier("src/a.mp3", "abcd");
  // Same file reached through a link: nothing is written.
  fs::create_directory_symlink(t / "src", t / "lien");
  EXPECT_EQ(copier_si(src, t / "lien/a.mp3").issue, ResultatCopie::Issue::fait);
  EXPECT_TRUE(temporaires_dans(t / "src").empty());
  // Equal bytes: the target is left as it is (same inode: no rename happened).
  auto egal = t.fichier("dst/sounds/a.mp3", "abcd");
  ino_t avant = inode(egal);
  EXPECT_EQ(copier_si(src, egal).issue, ResultatCopie::Issue::fait);
  EXPECT_EQ(inode(egal), avant);
  // Same length, other bytes: copied.
  auto autre = t.fichier("dst/sounds/b.mp3", "abce");
  EXPECT_EQ(copier_si(src, autre).issue, ResultatCopie::Issue::fait);
  EXPECT_EQ(contenu(autre), "abcd");
  // Missing folders are created.
  EXPECT_EQ(copier_si(src, t / "dst/x/y/c.mp3").issue, ResultatCopie::Issue::fait);
  EXPECT_EQ(contenu(t / "dst/x/y/c.mp3"), "abcd");
  // A missing source has an issue of its own, apart from `erreur`, which comes with a reason in
  // words. A folder given as the source does exist, so it falls under the second.
  EXPECT_EQ(copier_si(t / "src/absent.mp3", t / "dst/d.mp3").issue, ResultatCopie::Issue::source_manquante);
  auto r = copier_si(t / "src", t / "dst/e.mp3");
  EXPECT_EQ(r.issue, ResultatCopie::Issue::erreur);
  EXPECT_EQ(r.erreur, "c'est un dossier, pas un fichier");
}

TEST(CopierMedia, CasReussisSansLigne) {
  DossierTemporaire t;
  Etat etat;
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  auto choisi = t.fichier("perso/Été.mp3", "son");
  auto image = t.fichier("perso/p.png", "png");
  auto dans_exo = t.fichier("cours/sounds/doc.ogg", "ogg");
  // Grants are given file by file. doc.ogg receives none, so that the calls below can show the
  // other way in, through the exercise folder.
  permettre(etat, exo);
  permettre(etat, choisi);
  permettre(etat, image);
  const fs::path page = t / "pages";
  fs::create_directories(page);
  const auto dossier_exo = std::optional<fs::path>(t / "cours");
  std::vector<std::string> lignes;
  // The third field picks the subfolder: absent means "sounds", empty means the page folder
  // itself, and another value names the folder. The same picture goes to both "images/p.png" and
  // "p.png" this way.
  copier_media({choisi.string(), "Ete.mp3", std::nullopt}, page, lignes, etat, std::nullopt);
  copier_media({image.string(), "p.png", "images"}, page, lignes, etat, std::nullopt);
  copier_media({image.string(), "p.png", ""}, page, lignes, etat, std::nullopt);
  // Accepted without a grant of its own, because it lies in the exercise folder passed as the last
  // argument.
  copier_media({dans_exo.string(), "doc.ogg", "sounds"}, page, lignes, etat, dossier_exo);
  // The medium is already in place beside the exercise: same file, no line, nothing written.
  copier_media({dans_exo.string(), "doc.ogg", "sounds"}, t / "cours", lignes, etat, dossier_exo);
  EXPECT_TRUE(lignes.empty()) << ::testing::PrintToString(lignes);
  EXPECT_EQ(contenu(page / "sounds/Ete.mp3"), "son");
  EXPECT_EQ(contenu(page / "images/p.png"), "png");
  EXPECT_EQ(contenu(page / "p.png"), "png");
  EXPECT_EQ(contenu(page / "sounds/doc.ogg"), "ogg");
  EXPECT_FALSE(fs::exists(page / "sons"));
}

TEST(CopierMedia, LesQuatreLignesDEchec) {
  DossierTemporaire t;
  Etat etat;
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  auto disparu = t.fichier("perso/disparu.mp3");
  auto choisi = t.fichier("perso/a.png", "nouvelle image");
  permettre(etat, exo);
  permettre(etat, disparu);
  permettre(etat, choisi);
  // Removed only after its grant was given, so the source is allowed but gone. That yields the
  // "introuvable" line instead of the "non choisi" one.
  fs::remove(disparu);
  auto secret = t.fichier("secret.txt", "secret");
  // The link sits in the exercise folder but leads out of it. Where it leads is what counts, so
  // its place in the folder does not make it readable.
  fs::create_symlink(secret, t / "cours/fuite.mp3");
  t.fichier("ailleurs/hors.png");
  const fs::path page = t / "pages";
  t.fichier("pages/a.png", "image du professeur");   // a different file outside the media folders
  // A plain file stands where the folder "videos" is needed, which makes the write fail with
  // ENOTDIR.
  t.fichier("pages/videos", "un fichier, pas un dossier");
  // Here the target folder is itself a link out of the page folder. If it were followed, a.png
  // would land in "ailleurs".
  fs::create_directory_symlink(t / "ailleurs", page / "images");
  const auto dossier_exo = std::optional<fs::path>(t / "cours");

  // The first six rows use a granted source and fail on the target alone: a climb, a leading dot,
  // a colon, a backslash, a folder of "../cours" and a name ending in ".jqz". "jamais.mp3" does
  // not exist and was never granted, and it gets the "non choisi" line, not the "introuvable" one.
  struct Cas {
    Media media;
    // The system's part of the last row comes from g_strerror at run time, because that text
    // depends on the locale.
    std::string ligne;
  } cas[] = {
      {{choisi.string(), "../x.png", "images"}, "../x.png : nom de fichier refusé"},
      {{choisi.string(), ".bashrc", ""}, ".bashrc : nom de fichier refusé"},
      {{choisi.string(), "a:b.png", "images"}, "a:b.png : nom de fichier refusé"},
      {{choisi.string(), "a\\b.png", "images"}, "a\\b.png : nom de fichier refusé"},
      {{choisi.string(), "a.png", "../cours"}, "a.png : nom de fichier refusé"},
      {{choisi.string(), "exo.jqz", ""}, "exo.jqz : nom de fichier refusé"},
      {{disparu.string(), "disparu.mp3", std::nullopt}, "disparu.mp3 : fichier introuvable (" + disparu.string() + ")"},
      {{(t / "cours/jamais.mp3").string(), "jamais.mp3", std::nullopt},
       "jamais.mp3 : fichier non choisi dans Velmora (choisissez-le de nouveau)"},
      {{(t / "cours/fuite.mp3").string(), "fuite.mp3", std::nullopt},
       "fuite.mp3 : fichier non choisi dans Velmora (choisissez-le de nouveau)"},
      {{(t / "ailleurs/hors.png").string(), "hors.png", "sounds"},
       "hors.png : fichier non choisi dans Velmora (choisissez-le de nouveau)"},
      {{choisi.string(), "a.png", ""}, "a.png : un autre fichier du même nom existe déjà"},
      {{choisi.string(), "a.png", "images"}, "a.png : le dossier de destination mène hors du dossier choisi"},
      {{choisi.string(), "v.webm", "videos"},
       std::string("v.webm : impossible de l'écrire dans le dossier de destination (") + g_strerror(ENOTDIR) + ")"},
  };
  for (const auto& c : cas) {
    // A new vector for each row, since the comparison wants exactly one line per failed medium.
    std::vector<std::string> lignes;
    copier_media(c.media, page, lignes, etat, dossier_exo);
    EXPECT_EQ(lignes, std::vector<std::string>{c.ligne}) << c.media.nom;
  }
  // The right line is not enough; the disk must also be unchanged. The existing picture keeps its
  // bytes, nothing went through the "images" link, and the file behind "fuite.mp3" was not copied.
  EXPECT_EQ(contenu(page / "a.png"), "image du professeur");
  EXPECT_FALSE(fs::exists(t / "ailleurs/a.png"));
  EXPECT_EQ(contenu(secret), "secret");
  EXPECT_FALSE(fs::exists(page / "sounds/fuite.mp3"));
}

TEST(CopierMedia, RienNEstSignaleQuandLeMediaEstDejaEnPlace) {
  DossierTemporaire t;
  Etat etat;
  auto disparu = t.fichier("perso/d.mp3");
  permettre(etat, disparu);
  fs::remove(disparu);
  t.fichier("pages/sounds/d.mp3", "deja la");
  t.fichier("pages/sounds/n.mp3", "deja la");
  std::vector<std::string> lignes;
  // The source was granted but is gone, and in the next call it was never granted at all. Neither
  // is reported, because a file of that name already stands in "sounds" and the page will find its
  // medium there.
  copier_media({disparu.string(), "d.mp3", std::nullopt}, t / "pages", lignes, etat, std::nullopt);
  copier_media({"/nulle/part/n.mp3", "n.mp3", "sounds"}, t / "pages", lignes, etat, std::nullopt);
  EXPECT_TRUE(lignes.empty()) << ::testing::PrintToString(lignes);
}

TEST(CopierCites, CopieLesMediasCitesSansSortirDesDossiersEtDitPourquoiPasLesAutres) {
  DossierTemporaire t;
  t.fichier("cours/images/a.png", "a");
  t.fichier("cours/b.mp3", "b");
  t.fichier("cours/notes.txt", "notes");
  t.fichier("cours/images/c.png", "c neuf");
  t.fichier("cours/d.png", "d neuf");
  t.fichier("secret.png", "secret");
  fs::create_symlink(t / "secret.png", t / "cours/lien.png");
  t.fichier("pages/images/c.png", "c ancien");
  t.fichier("pages/d.png", "d du professeur");
  std::vector<std::string> lignes;
  // Sorting runs first and adds its refusals in the order cited; copying then adds its own. That
  // is why the line for "d.png" comes after the one for "absent.png", although it is cited
  // earlier.
  const auto cites = fichiers_cites({"images/a.png", "b.mp3", "notes.txt", "../secret.png", "lien.png", "images/c.png",
                                     "d.png", "/etc/x.png", "absent.png"},
                                    t / "cours", {}, lignes);
  copier_cites(cites, t / "cours", t / "pages", lignes);
  EXPECT_EQ(contenu(t / "pages/images/a.png"), "a");
  EXPECT_EQ(contenu(t / "pages/b.mp3"), "b");
  EXPECT_EQ(contenu(t / "pages/images/c.png"), "c neuf");      // media folder: replaced
  EXPECT_EQ(contenu(t / "pages/d.png"), "d du professeur");    // page folder: never replaced
  // "notes.txt" is left out without a line, unlike the files that were refused: it is neither
  // copied nor reported.
  EXPECT_FALSE(fs::exists(t / "pages/notes.txt"));
  EXPECT_FALSE(fs::exists(t / "pages/lien.png"));
  EXPECT_TRUE(temporaires_dans(t.chemin()).empty());
  EXPECT_FALSE(fs::exists(t / "pages/absent.png"));
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        "../secret.png : fichier hors du dossier de l'exercice",
                        "lien.png : fichier hors du dossier de l'exercice",
                        "/etc/x.png : fichier hors du dossier de l'exercice",
                        "absent.png : fichier introuvable",
                        "d.png : un autre fichier du même nom existe déjà",
                    }));
}

TEST(FichiersCites, UneSeuleClassementPourToutesLesSorties) {
  DossierTemporaire t;
  t.fichier("cours/images/plan.png", "p");
  t.fichier("cours/a.png", "a");
  t.fichier("cours/sounds/s.mp3", "s");
  // A folder bearing a picture's name exists but cannot be read as a file, so it is reported as
  // "illisible" and not as "introuvable".
  fs::create_directories(t / "cours/dossier.png");
  struct Cas {
    std::vector<std::string> relatifs;
    std::optional<fs::path> dossier;
    // Names the media list already provides, in the form `noms_fournis` builds. A cited name found
    // here is skipped without a line, even when there is no exercise folder.
    std::set<std::string> fournis;
    std::vector<std::string> pris, lignes;
  };
  // A ".." is judged by where the whole path ends, not on sight. "images/../a.png" reduces to
  // "a.png" and is taken, while "a/../../x.png" ends one level above the folder and is refused.
  // The refusal line quotes the path as it was cited, not its reduced form.
  const std::vector<Cas> cas{
      // A page made on Windows cites "images\plan.png"; "images/../a.png" is a.png; once each.
      {{"images\\plan.png", "images/../a.png", "./a.png", "images/plan.png"}, t / "cours", {}, {"images/plan.png", "a.png"}, {}},
      // What the media list provides is left to it, missing or not.
      {{"sounds/s.mp3", "sounds/absent.mp3"}, t / "cours", {"sounds/absent.mp3", "sounds/s.mp3"}, {}, {}},
      {{"dossier.png"}, t / "cours", {}, {}, {"dossier.png : fichier illisible"}},
      // An exercise never saved has no folder to take cited files from.
      {{"a.png", "sounds/s.mp3"}, std::nullopt, {"sounds/s.mp3"}, {}, {"a.png : fichier introuvable"}},
      {{"a/../../x.png", "c:/x.png"}, t / "cours", {}, {}, {"a/../../x.png : fichier hors du dossier de l'exercice", "c:/x.png : fichier hors du dossier de l'exercice"}},
  };
  for (const auto& c : cas) {
    std::vector<std::string> lignes;
    std::vector<std::string> pris;
    for (const auto& f : fichiers_cites(c.relatifs, c.dossier, c.fournis, lignes)) {
      pris.push_back(f.nom);
      EXPECT_TRUE(fs::exists(f.source)) << f.source;
    }
    EXPECT_EQ(pris, c.pris) << ::testing::PrintToString(c.relatifs);
    EXPECT_EQ(lignes, c.lignes) << ::testing::PrintToString(c.relatifs);
  }
}

TEST(FichiersCites, NomsFournisParLaListeDuModele) {
  // These names have to agree with where `copier_media` puts the same entries: absent folder to
  // "sounds", empty folder to the page folder. If they differed, a medium from the list would also
  // be handled as a cited file.
  EXPECT_EQ(noms_fournis({{"/x/a.mp3", "a.mp3", std::nullopt}, {"/x/b.png", "b.png", "images"}, {"/x/c.png", "c.png", ""}}),
            (std::set<std::string>{"sounds/a.mp3", "images/b.png", "c.png"}));
}

TEST(LireSourceMedia, SelonSonOrigine) {
  DossierTemporaire t;
  t.fichier("cours/a.mp3", "son");
  t.fichier("secret.mp3", "secret");
  fs::create_symlink(t / "secret.mp3", t / "cours/lien.mp3");
  auto dossier = std::optional<fs::path>(t / "cours");
  EXPECT_EQ(lire_source_media((t / "cours/a.mp3").string(), OrigineSource::sous_dossier, dossier), "son");
  // A chosen file may lie anywhere, so no folder is needed. The link two lines further on leads to
  // this same file and is refused, because its origin confines it to the exercise folder.
  EXPECT_EQ(lire_source_media((t / "secret.mp3").string(), OrigineSource::choisie, std::nullopt), "secret");
  EXPECT_THROW(lire_source_media((t / "cours/lien.mp3").string(), OrigineSource::sous_dossier, dossier), ErreurFichier);
  // The file is the one read successfully above; only the origin differs, and a refused one throws
  // before its content is returned.
  EXPECT_THROW(lire_source_media((t / "cours/a.mp3").string(), OrigineSource::refusee, dossier), ErreurFichier);
  ::mkfifo((t / "cours/tube.mp3").c_str(), 0600);  // would block a plain read forever
  EXPECT_THROW(lire_source_media((t / "cours/tube.mp3").string(), OrigineSource::sous_dossier, dossier), ErreurFichier);
}

// What the teacher reads when a medium is no file to copy: a reason of their language naming
// the file on one line, never the system's bare words; the same for a page and a package.
TEST(CopierMedia, UnTubeUnDossierOuUnNomAvecSautDeLigneDisentPourquoiSurUneLigne) {
  DossierTemporaire t;
  Etat etat;
  const fs::path tube = t / "perso/c.png";
  fs::create_directories(tube.parent_path());
  // ASSERT, because without the pipe the rows below would be testing a missing file instead.
  ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
  const fs::path dossier = t / "perso/g.png";
  fs::create_directories(dossier);
  auto fichier = t.fichier("perso/ok.png", "png");
  auto exo = t.fichier("cours/exo.jqz", "<exo/>");
  auto tube_exo = t / "cours/t.mp3";
  ASSERT_EQ(::mkfifo(tube_exo.c_str(), 0600), 0);
  fs::create_directories(t / "cours/d.mp3");
  // The pipe and the folder are granted on purpose: they pass the permission check, so what
  // refuses them is the kind of thing they are. "/dev/zero" has no grant and stops earlier, with
  // the "non choisi" line.
  for (const auto& p : {tube, dossier, fichier, exo}) permettre(etat, p);
  const auto dossier_exo = std::optional<fs::path>(t / "cours");
  const fs::path page = t / "pages";
  fs::create_directories(page);

  struct Cas {
    Media media;
    std::optional<fs::path> exercice;
    // The name with a newline is refused, and the line shows the break as "↵" so that it remains
    // one line.
    std::string ligne;
  } cas[] = {
      {{tube.string(), "c.png", "images"}, std::nullopt, "c.png : ce n'est pas un fichier ordinaire (tube ou périphérique)"},
      {{dossier.string(), "g.png", "images"}, std::nullopt, "g.png : c'est un dossier, pas un fichier"},
      {{"/dev/zero", "z.mp3", std::nullopt}, std::nullopt, "z.mp3 : fichier non choisi dans Velmora (choisissez-le de nouveau)"},
      {{tube_exo.string(), "t.mp3", "sounds"}, dossier_exo, "t.mp3 : ce n'est pas un fichier ordinaire (tube ou périphérique)"},
      {{(t / "cours/d.mp3").string(), "d.mp3", "sounds"}, dossier_exo, "d.mp3 : c'est un dossier, pas un fichier"},
      {{fichier.string(), "a\nb.png", "images"}, std::nullopt, "a↵b.png : nom de fichier refusé"},
  };
  for (const auto& c : cas) {
    std::vector<std::string> lignes;
    copier_media(c.media, page, lignes, etat, c.exercice);
    EXPECT_EQ(lignes, std::vector<std::string>{c.ligne}) << c.media.nom;
    for (const auto& l : lignes) {
      EXPECT_EQ(l.find('\n'), std::string::npos) << l;
      // The system's texts are fetched at run time, so the check holds in the locale the test runs
      // under.
      for (const char* brut : {g_strerror(EINVAL), g_strerror(EISDIR)}) EXPECT_EQ(l.find(brut), std::string::npos) << l;
    }
  }
  // A package reads the same media: the reason alone, which its line puts after the name.
  struct Lu {
    fs::path source;
    // The origin is passed in directly: unlike `copier_media`, this function takes no state and
    // looks up no grant itself.
    OrigineSource origine;
    std::string raison;
  } lus[] = {
      {tube, OrigineSource::choisie, "ce n'est pas un fichier ordinaire (tube ou périphérique)"},
      {dossier, OrigineSource::choisie, "c'est un dossier, pas un fichier"},
      {tube_exo, OrigineSource::sous_dossier, "ce n'est pas un fichier ordinaire (tube ou périphérique)"},
      {t / "cours/absent.mp3", OrigineSource::sous_dossier, "fichier introuvable"},
      {fichier, OrigineSource::refusee, "fichier non choisi dans Velmora (choisissez-le de nouveau)"},
  };
  for (const auto& l : lus) {
    try {
      lire_source_media(l.source.string(), l.origine, dossier_exo);
      // Reached only if nothing was thrown. It records a failure without leaving the test, so the
      // remaining rows still run.
      ADD_FAILURE() << l.source;
    } catch (const ErreurFichier& e) {
      EXPECT_EQ(std::string(e.what()), l.raison) << l.source;
    }
  }
  // Each line-break character is replaced on its own, so "\r\n" gives two "↵", and the tab becomes
  // "?".
  EXPECT_EQ(ligne_echec_texte("x\r\ny\t.png", "raison"), "x↵↵y?.png : raison");
}
