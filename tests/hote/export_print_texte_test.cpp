// Texts of the worksheet as every writer prints them: line breaks, pictures, the host's own
// texts in the interface language, answer lines and slide titles that fit.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "export_print/mise_en_page.hpp"
#include "export_print/render_odf.hpp"
#include "export_print/rendu.hpp"
#include "export_print/textes_fiche.hpp"
#include "export_print/texte_riche.hpp"

namespace vm::export_print {
namespace {
// A namespace of its own: test files compiled in the same batch have an `opts`, a
// `modele_complet` and a `PNG_B64` of their own.
namespace essai_texte {

using json = nlohmann::json;
using G = Morceau::Genre;

const std::string PNG_B64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAAEElEQVR4nGP4z8DAwMDAAAAZ/gH/ZNpXSQAAAABJRU5ErkJggg==";

PrintOptions opts(const std::string& format, const std::string& langue = "fr") {
  PrintOptions o = lire_options({{"format", format}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
  o.langue = langue;
  return o;
}

// The worksheet's pupil part: what comes before the key. The ODF packages are stored, so
// their XML is in the bytes as written.
std::string partie_eleve(const std::string& sortie, const std::string& format) {
  const char* debut_cle = format == "odt"   ? "text:style-name=\"P_saut\""
                          : format == "odp" ? "P_cle_debut"
                          : format == "txt" ? "\nCORRIG"
                          : format == "markdown" ? "\n---\n"
                                                 : "<div class=\"key";
  if (format == "odp") {
    // The key is the last slide.
    const auto k = sortie.rfind("<draw:page ");
    return sortie.substr(0, k);
  }
  return sortie.substr(0, sortie.find(debut_cle));
}

TEST(PapierTexte, MorceauxDUnTexte) {
  const std::string img0 = marque_image(0), img1 = marque_image(1);
  struct Cas {
    std::string texte;
    std::vector<std::pair<G, std::string>> attendu;  // an image's text is its index
  };
  const std::vector<Cas> cas{
      {"", {}},
      {"un deux", {{G::Texte, "un deux"}}},
      {"a\nb", {{G::Texte, "a"}, {G::Saut, ""}, {G::Texte, "b"}}},
      {"a\r\nb\rc", {{G::Texte, "a"}, {G::Saut, ""}, {G::Texte, "b"}, {G::Saut, ""}, {G::Texte, "c"}}},
      {"a\n\n", {{G::Texte, "a"}, {G::Saut, ""}, {G::Saut, ""}}},
      {"voir " + img1 + " ici", {{G::Texte, "voir "}, {G::Image, "1"}, {G::Texte, " ici"}}},
      {img0 + img0, {{G::Image, "0"}, {G::Image, "0"}}},
      // An index beyond the pictures, a lone or unclosed mark: nothing of them is printed.
      {"x" + marque_image(2) + "y", {{G::Texte, "xy"}}},
      {"x\xEF\xBF\xBCy", {{G::Texte, "xy"}}},
      {"x\xEF\xBF\xBC" "1y", {{G::Texte, "x1y"}}},
      // Other characters sharing the mark's first byte stay as they are.
      {"\xEF\xBC\xA1 \xEF\xBF\xBD", {{G::Texte, "\xEF\xBC\xA1 \xEF\xBF\xBD"}}},
  };
  for (const auto& c : cas) {
    std::vector<std::pair<G, std::string>> lu;
    for (const auto& m : morceaux(c.texte, 2)) lu.push_back({m.genre, m.genre == G::Image ? std::to_string(m.image) : m.texte});
    EXPECT_EQ(lu, c.attendu) << c.texte;
  }
  EXPECT_EQ(texte_plat("a\nb " + img0 + "\n", 1, "[image]"), "a b [image] ");
  EXPECT_TRUE(texte_riche("a\nb", 0));
  EXPECT_TRUE(texte_riche(img0, 1));
  EXPECT_FALSE(texte_riche(img0 + "texte", 0));
}

TEST(PapierTexte, LignesDeReponseEtOptionsInsecables) {
  struct Cas {
    std::vector<std::string> reponses;
    std::size_t lignes;
  };
  const std::vector<Cas> cas{
      {{}, 1},
      {{"Paris"}, 1},
      {{std::string(35, 'e')}, 1},
      {{std::string(36, 'e')}, 2},
      // Counted in characters: 35 accented letters are one line, not two.
      {{[] { std::string s; for (int i = 0; i < 35; ++i) s += "é"; return s; }()}, 1},
      // The longest accepted answer counts: a jumbled sentence of eleven parts gets two.
      {{"ce matin", "ce matin les oiseaux chantent très tôt dans la forêt"}, 2},
      {{std::string(1000, 'x')}, 8},
  };
  for (const auto& c : cas) EXPECT_EQ(lignes_reponse(ShortAnswer{1, "Q", c.reponses}), c.lignes) << c.reponses.size();
  EXPECT_EQ(option_collee("des pins au bord"), "des\xC2\xA0pins\xC2\xA0" "au\xC2\xA0" "bord");
  const std::string longue = "Parce que les arbres perdent leurs feuilles en automne";
  EXPECT_EQ(option_collee(longue), longue);
}

TEST(PapierTexte, TextesDeLHoteDansChaqueLangue) {
  for (const auto fr : textes_fiche_francais()) {
    EXPECT_EQ(texte_fiche("fr", fr), texte_fiche("xx", fr)) << fr;
    for (const char* code : {"en", "es", "de", "it", "pt", "nl"}) {
      const std::string t = texte_fiche(code, fr, "«v0»", "«v1»");
      EXPECT_NE(t, texte_fiche("fr", fr, "«v0»", "«v1»")) << code << " " << fr;
      // Every value the French text shows is shown in the translation too.
      for (const char* v : {"{0}", "{1}"})
        if (fr.find(v) != std::string_view::npos) {
          EXPECT_NE(t.find(std::string("«v") + v[1] + "»"), std::string::npos) << code << " " << fr;
        }
    }
  }
  EXPECT_EQ(texte_fiche("en", "Document audio : {0} — à faire écouter {1} fois en classe.", "{1}", "2"),
            "Audio: {1} — to be played 2 times in class.");
  EXPECT_EQ(texte_fiche("en", "Texte sans ligne"), "Texte sans ligne");
}

json modele_complet() {
  return {{"title", "Title"},
          {"instructions", "First line\nsecond line\n\nthird"},
          {"audio", {{"fichier", "a.mp3"}, {"ecoutes", 2}}},
          {"images", {{{"fichier", "Back Squat.png"}, {"w", 2}, {"h", 1}, {"data", "data:image/png;base64," + PNG_B64}},
                      {{"fichier", "Front Squat.png"}}}},
          {"items",
           {{{"kind", "shortAnswer"}, {"number", 1}, {"question", "Q"}, {"reponses", {"x"}}},
            {{"kind", "matching"}, {"leftTitle", ""}, {"rightTitle", ""}, {"left", {"Back Squat", "Front Squat"}},
             {"right", {{{"text", marque_image(1)}, {"correct", 2}}, {{"text", marque_image(0)}, {"correct", 1}}}}},
            {{"kind", "hotspot"}, {"image", {{"fichier", "map.png"}}}, {"zones", {{{"label", "North"}}}}}}}};
}

TEST(PapierTexte, InterfaceAnglaiseSansMotFrancaisDeLHote) {
  const PrintModel m = lire_modele(modele_complet());
  const std::vector<std::string> francais{"Nom :", "Classe", "Date :", "Réponse", "Corrigé", "CORRIGÉ", "Écris le nom",
                                          "Document audio", "faire écouter", "en classe", "[image", "zones numérotées",
                                          "Image annotée", "lang=\"fr\""};
  for (const char* format : {"pdf", "markdown", "txt", "odt", "odp"})
    for (bool cle_seule : {false, true}) {
      const std::string sortie = rendu_papier_octets(m, opts(format, "en"), cle_seule);
      for (const auto& mot : francais) EXPECT_EQ(sortie.find(mot), std::string::npos) << format << " " << cle_seule << " : " << mot;
    }
  const std::string html = rendu_papier_octets(m, opts("pdf", "de"), false);
  EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(html.find("Name: ....."), std::string::npos);
  EXPECT_NE(html.find("Antwort: ....."), std::string::npos);
  EXPECT_NE(html.find("<h2>Lösungen</h2>"), std::string::npos);
  EXPECT_NE(rendu_papier_octets(m, opts("txt", "de"), true).find("TITLE — LÖSUNGEN\n"), std::string::npos);
}

TEST(PapierTexte, SautsDeLigneDansChaqueFormat) {
  const PrintModel m = lire_modele(modele_complet());
  struct Cas {
    const char* format;
    std::string attendu;
  };
  const std::vector<Cas> cas{
      {"pdf", "<p class=\"consigne\">First line<br>second line<br><br>third</p>"},
      {"odt", "<text:p text:style-name=\"P_consigne\">First line<text:line-break/>second line<text:line-break/>"
              "<text:line-break/>third</text:p>"},
      {"odp", "<text:p text:style-name=\"P_corps\">First line<text:line-break/>second line<text:line-break/>"
              "<text:line-break/>third</text:p>"},
      // An empty line starts a new paragraph, which emphasis cannot cross.
      {"markdown", "\n*First line\\\nsecond line*\n\n*third*\n\n"},
      {"txt", "\nFirst line\nsecond line\n\nthird\n\n"},
  };
  for (const auto& c : cas) EXPECT_NE(rendu_papier_octets(m, opts(c.format), false).find(c.attendu), std::string::npos) << c.format;
}

TEST(PapierTexte, LaFicheMontreLImageImprimeeJamaisSonNom) {
  const PrintModel m = lire_modele(modele_complet());
  for (const char* format : {"pdf", "markdown", "txt", "odt", "odp"}) {
    const std::string fiche = rendu_papier_octets(m, opts(format), false);
    const std::string eleve = partie_eleve(fiche, format);
    for (const char* nom : {"Back Squat.png", "Back_Squat"}) EXPECT_EQ(eleve.find(nom), std::string::npos) << format << " : " << nom;
  }
  // The picture that decodes is printed, the other one is named by its file.
  const std::string html = rendu_papier_octets(m, opts("pdf"), false);
  EXPECT_NE(html.find("<td class=\"d\">&#9744;&nbsp;&nbsp;1. [image : Front Squat.png]</td>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"d\">&#9744;&nbsp;&nbsp;2. <img class=\"img\" src=\"data:image/png;base64,"),
            std::string::npos);
  const std::string odt = rendu_papier_octets(m, opts("odt"), false);
  // Inside the package the picture printed has a name that tells nothing.
  EXPECT_NE(odt.find("<draw:image xlink:href=\"Pictures/image1.png\""), std::string::npos);
  EXPECT_NE(odt.find("manifest:full-path=\"Pictures/image1.png\" manifest:media-type=\"image/png\""), std::string::npos);
  const std::string odp = rendu_papier_octets(m, opts("odp"), false);
  EXPECT_NE(odp.find("<draw:image xlink:href=\"Pictures/image1.png\""), std::string::npos);
  // A slide's text box never holds a picture (the slide would not open): a row of frames does.
  EXPECT_EQ(odp.find("<text:p text:style-name=\"P_corps\"><draw:frame"), std::string::npos);
  // The key names the pictures where it cannot show them: by the file the sheet wrote beside
  // itself, or by the teacher's file for one that could not be read.
  EXPECT_NE(rendu_papier_octets(m, opts("markdown"), false).find("1\\. \\[image : Front Squat.png\\] → **2**"),
            std::string::npos);
  EXPECT_NE(rendu_papier_octets(m, opts("txt"), true).find("2. [image : image1.png] → 1"), std::string::npos);
}

// A teacher's quiz with only its title picture beside it (its first question's picture is
// outside its folder, the others missing), and a copy whose title picture is outside the
// folder: each picture no sheet can print is named by its file, in the sheet and in its key
// alike, in every format; never a bare "[image]".
TEST(PapierTexte, ImageNonImprimeeNommeeDansLaFicheEtLeCorrige) {
  std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/papier-versions.json");
  json quiz;
  for (const auto& c : json::parse(f))
    if (c["cas"] == "fichier : image dans le titre") quiz = c["versions"][0];
  ASSERT_TRUE(quiz.is_object());
  ASSERT_EQ(quiz["images"][11]["fichier"], "CETis62.png");
  ASSERT_EQ(quiz["images"][0]["fichier"], "../Cuestionario/Desapejec.jpg");
  ASSERT_EQ(quiz["images"][1]["fichier"], "html.png");
  quiz["images"][11]["data"] = "data:image/png;base64," + PNG_B64;
  json dehors = quiz;
  dehors["images"][11] = {{"fichier", "../image/x.png"}};
  // A Markdown sheet escapes the brackets; the names are read without the escapes.
  const auto lu = [](std::string t) {
    std::erase(t, '\\');
    return t;
  };
  struct Cas {
    const char* quoi;
    json version;
    std::vector<std::string> sans_image;
  };
  const std::vector<Cas> cas{
      {"titre à côté", quiz, {"../Cuestionario/Desapejec.jpg", "html.png", "maestro.jpg"}},
      {"titre hors du dossier", dehors, {"../image/x.png", "../Cuestionario/Desapejec.jpg", "html.png"}},
  };
  for (const auto& c : cas) {
    const PrintModel m = lire_modele(c.version);
    for (const char* format : {"pdf", "markdown", "txt", "odt", "odp"}) {
      PrintOptions o = opts(format);
      o.answerKey = "none";
      const std::string fiche = lu(rendu_papier_octets(m, o, false)), cle = lu(rendu_papier_octets(m, o, true));
      for (const auto& [quoi, t] : {std::pair{"fiche", fiche}, std::pair{"corrigé", cle}}) {
        for (const auto& nom : c.sans_image)
          EXPECT_NE(t.find("[image : " + nom + "]"), std::string::npos) << c.quoi << " " << format << " " << quoi << " : " << nom;
        for (const char* nu : {"[image]", "[IMAGE]"}) EXPECT_EQ(t.find(nu), std::string::npos) << c.quoi << " " << format << " " << quoi;
      }
    }
  }
}

// The picture names a Markdown or text sheet and its key cite ("[image : x]" or a link).
std::set<std::string> noms_cites(const std::string& t) {
  std::set<std::string> r;
  for (const std::regex& motif : {std::regex(R"(\\?\[image : ([^\]\\]+)\\?\])"), std::regex(R"(!\[[^\]]*\]\(<([^>]+)>\))")})
    for (auto i = std::sregex_iterator(t.begin(), t.end(), motif); i != std::sregex_iterator(); ++i) r.insert((*i)[1]);
  return r;
}

// A teacher's quiz whose title holds a picture present beside it, and a matching of pictures:
// the title prints the picture or names its file, never a bare "[image]", and each key cites
// the very files its sheet cites.
TEST(PapierTexte, ImageDuTitreEtNomsDesImagesDuCorrige) {
  std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/papier-versions.json");
  json quiz;
  for (const auto& c : json::parse(f))
    if (c["cas"] == "fichier : image dans le titre") quiz = c["versions"][0];
  ASSERT_TRUE(quiz.is_object());
  // Its picture is the last of the version's (CETis62.png): written beside the sheet as image12.
  ASSERT_NE(quiz["title"].get<std::string>().find(marque_image(11)), std::string::npos);
  ASSERT_EQ(quiz["images"][11]["fichier"], "CETis62.png");
  for (auto& i : quiz["images"]) i["data"] = "data:image/png;base64," + PNG_B64;
  const PrintModel titre = lire_modele(quiz);
  json appariement = modele_complet();
  appariement["images"][1]["data"] = "data:image/png;base64," + PNG_B64;
  const PrintModel paires = lire_modele(appariement);
  for (const char* format : {"markdown", "txt", "odp"}) {
    PrintOptions o = opts(format);
    o.prefixeImages = "Fiche-";
    for (bool cle_seule : {false, true}) {
      const std::string t = rendu_papier_octets(titre, o, cle_seule);
      for (const char* nu : {"[image]", "\\[image\\]", "[IMAGE]"}) EXPECT_EQ(t.find(nu), std::string::npos) << format << " " << nu;
      if (std::string(format) == "odp") {
        EXPECT_NE(t.find(cle_seule ? "P_titre\">Cuestionario sobre el 4F_2020 — Corrigé</text:p>" : "P_titre\">Cuestionario sobre el 4F_2020</text:p>"), std::string::npos) << cle_seule;
        continue;
      }
      const std::string premiere = t.substr(0, t.find('\n', t.find("uestionario")));
      EXPECT_NE(premiere.find(std::string(format) == "txt" ? "[image : Fiche-image12.png]" : cle_seule ? "\\[image : Fiche-image12.png\\]" : "![](<Fiche-image12.png>)"),
                std::string::npos) << format << " " << premiere;
      // Key lines cite the sheet's own files, never the teacher's names.
      const std::string fiche = rendu_papier_octets(paires, o, false);
      const auto sur_la_fiche = noms_cites(partie_eleve(fiche, format));
      for (const std::string& cle : {fiche.substr(partie_eleve(fiche, format).size()), rendu_papier_octets(paires, o, true)}) {
        const auto cites = noms_cites(cle);
        EXPECT_EQ(cites, (std::set<std::string>{"Fiche-image1.png", "Fiche-image2.png"})) << format << "\n" << cle;
        for (const auto& n : cites) EXPECT_TRUE(sur_la_fiche.count(n)) << format << " " << n;
      }
    }
  }
}

// A gap-fill sheet as the VCloze editor asks for it (its text numbering the gaps, the word list
// ticked): the text is body text, not the instructions' italics; no "Réponse :" line repeats
// the numbered gaps; the word list is printed; the key gives each gap's answer.
TEST(PapierTexte, FicheDeTexteATrous) {
  std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/papier-versions.json");
  json version;
  for (const auto& c : json::parse(f))
    if (c["cas"] == "liste des mots à placer cochée") version = c["versions"][0];
  ASSERT_TRUE(version.is_object());
  const PrintModel m = lire_modele(version);
  for (const char* format : {"odt", "markdown", "txt", "pdf", "odp"}) {
    const std::string tout = rendu_papier_octets(m, opts(format), false);
    const std::string eleve = partie_eleve(tout, format);
    EXPECT_NE(eleve.find("chat · tapis · très"), std::string::npos) << format;
    EXPECT_NE(eleve.find("(un animal)"), std::string::npos) << format;
    EXPECT_EQ(eleve.find(tf(opts(format), "Réponse :")), std::string::npos) << format;
    // The key lists the three gaps.
    for (const char* r : {"chat", "tapis", "très"}) EXPECT_NE(tout.find(r, eleve.size()), std::string::npos) << format << " " << r;
  }
  // Not in italics: the text is no instruction.
  const std::string odt = rendu_papier_octets(m, opts("odt"), false);
  EXPECT_EQ(odt.find("P_consigne\">Le (1)"), std::string::npos);
  EXPECT_NE(odt.find("P_texte\">Le (1)"), std::string::npos);
  const std::string md = rendu_papier_octets(m, opts("markdown"), false);
  EXPECT_NE(md.find("\nLe (1) \\_"), std::string::npos) << md;
  EXPECT_EQ(md.find("*Le (1)"), std::string::npos) << md;
  EXPECT_NE(md.find("\nMots à placer : chat · tapis · très\n"), std::string::npos) << md;
}

TEST(PapierTexte, DiapositivesQuiTiennentDansLeurCadre) {
  const std::string longue =
      "Pourquoi les oiseaux qui étaient partis vers le sud pendant l’hiver reviennent-ils au printemps ?";
  json gauche = json::array();
  for (int i = 1; i <= 40; ++i) gauche.push_back("Entrée " + std::to_string(i));
  const PrintModel m = lire_modele(
      {{"title", "T"},
       {"items",
        {{{"kind", "shortAnswer"}, {"number", 1}, {"question", longue}},
         {{"kind", "shortAnswer"}, {"number", 2}, {"question", "Court\nsur deux lignes"}},
         {{"kind", "shortAnswer"}, {"number", 3}, {"question", "Une question courte ?"}},
         {{"kind", "matching"}, {"leftTitle", "G"}, {"rightTitle", "D"}, {"left", gauche}, {"right", json::array()}}}}});
  auto o = opts("odp");
  o.answerKey = "none";
  const std::string c = rendu_papier_octets(m, o, false);
  // A title too long for its box is cut at a word, and the question is whole in the body.
  EXPECT_NE(c.find("<text:p text:style-name=\"P_titre\">1. Pourquoi les oiseaux qui étaient…</text:p>"), std::string::npos);
  EXPECT_NE(c.find("<text:p text:style-name=\"P_question\">1. " + longue + "</text:p>"), std::string::npos);
  EXPECT_NE(c.find("<text:p text:style-name=\"P_titre\">2. Court sur deux lignes</text:p>"), std::string::npos);
  EXPECT_NE(c.find("<text:p text:style-name=\"P_question\">2. Court<text:line-break/>sur deux lignes</text:p>"), std::string::npos);
  EXPECT_NE(c.find("<text:p text:style-name=\"P_titre\">3. Une question courte ?</text:p>"), std::string::npos);
  EXPECT_EQ(c.find("P_question\">3."), std::string::npos);
  // Forty lines do not fit one body: they go on over slides of the same title, none too full.
  std::size_t slides = 0, debut = 0;
  int vues = 0;
  while ((debut = c.find("<text:p text:style-name=\"P_titre\">G / D</text:p>", debut)) != std::string::npos) {
    ++slides;
    const auto fin = c.find("</draw:page>", debut);
    std::size_t lignes = 0;
    for (auto k = c.find(") Entrée ", debut); k < fin; k = c.find(") Entrée ", k + 1)) ++lignes;
    EXPECT_LE(lignes, 20u);
    vues += static_cast<int>(lignes);
    debut = fin;
  }
  EXPECT_GE(slides, 2u);
  EXPECT_EQ(vues, 40);
}

}  // namespace essai_texte
}  // namespace
}  // namespace vm::export_print
