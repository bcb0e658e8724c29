/*
 * Checks the worksheet renderers for HTML, Markdown and plain text, and the choice of renderer
 * from the requested format. Models are written as JSON and read by lire_modele, then rendered
 * either through rendu_papier_octets, which goes by the format option, or by calling one renderer
 * directly. One test compares whole outputs with stored files; the others look for exact
 * fragments, so a change of spacing or markup in a renderer shows up here.
 */
#include <gtest/gtest.h>

#include "dossier_temporaire.hpp"
#include "export_print/render_html.hpp"
#include "export_print/render_md.hpp"
#include "export_print/render_txt.hpp"
#include "export_print/rendu.hpp"

namespace vm::export_print {
namespace {

using json = nlohmann::json;

const std::string DONNEES = std::string(VM_SOURCES) + "/tests/hote/donnees_papier/";

// Mixes characters that each format treats differently (ampersand, angle brackets, both quotes)
// with uneven data: instructions padded with spaces, three left entries for two right ones, and an
// image without data whose name holds a quote and brackets. The stored expected files depend on
// each of these values, so a change here means changing them too.
json modele_complet() {
  return {{"title", "Fiche & <test> 'ok' \"ok\""},
          {"instructions", " Lis bien. "},
          {"audio", {{"fichier", "dialogue.mp3"}, {"ecoutes", 2}}},
          {"metadata", {{"module", "vquiz"}}},
          {"items",
           {{{"kind", "multipleChoice"}, {"number", 1}, {"question", "Capitale ?"}, {"options", {"Paris", "Lyon", "Nice"}}, {"correct", {0}}},
            {{"kind", "shortAnswer"}, {"number", 2}, {"question", "2 + 2 ?"}, {"reponses", {"4", "quatre & 2²"}}},
            {{"kind", "matching"},
             {"leftTitle", "Pays"},
             {"rightTitle", "Capitale"},
             {"left", {"France", "Italie", "Espagne"}},
             {"right", {{{"text", "Rome"}, {"correct", 2}}, {{"text", "Paris"}, {"correct", 1}}}}},
            {{"kind", "hotspot"}, {"image", {{"fichier", "carte \"<x>.png"}, {"data", nullptr}}}, {"zones", {{{"label", "Nord <haut>"}}}}}}}};
}

// Every key but the format and the answer key is fixed; tests that need another font size, layout
// or language set it on the returned structure.
PrintOptions options(const std::string& format, const std::string& cle = "lastPage") {
  return lire_options({{"format", format}, {"answerKey", cle}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
}

TEST(PapierRendu, ModeleCompletContreLesFichiersAttendus) {
  const PrintModel m = lire_modele(modele_complet());
  struct Cas {
    std::string format, fichier;
  };
  for (const Cas& c : std::vector<Cas>{{"pdf", "complete.html"}, {"markdown", "complete.md"}, {"txt", "complete.txt"}}) {
    const std::string attendu = essais::contenu(DONNEES + c.fichier);
    // An expected file that reads as empty stops the test with its name, which is clearer than a
    // comparison against nothing.
    ASSERT_FALSE(attendu.empty()) << c.fichier;
    EXPECT_EQ(rendu_papier_octets(m, options(c.format), false), attendu) << c.fichier;
    // Rendering is a pure function: the same request gives the same bytes.
    EXPECT_EQ(rendu_papier_octets(m, options(c.format), false), rendu_papier_octets(m, options(c.format), false));
  }
}

TEST(PapierRendu, CorrigeSeulQuelQueSoitAnswerKey) {
  const PrintModel m = lire_modele(modele_complet());
  // The last argument asks for the key alone and wins over the answerKey option, which is "none"
  // here.
  const std::string html = render_html::render(m, options("pdf", "none"), true);
  EXPECT_NE(html.find("<h1>Fiche &amp; &lt;test&gt; 'ok' \"ok\" — Corrigé</h1>\n<div class=\"key\">\n<p>1. Capitale ? → <b>a</b></p>"),
            std::string::npos);
  // The search text includes the markup after the class name, so a style rule for the same class
  // is not mistaken for the header itself.
  EXPECT_EQ(html.find("entete\"><span>"), std::string::npos);
  EXPECT_EQ(html.find("Document audio"), std::string::npos);
  const std::string md = render_md::render(m, options("markdown", "none"), true);
  // Markdown escapes the angle brackets but leaves the ampersand and the quotes as they are.
  EXPECT_EQ(md.substr(0, md.find("\n\n1")), "# Fiche & \\<test\\> 'ok' \"ok\" — Corrigé");
  // The cut counts bytes, not characters: the dash takes three and the accented capital two, so 40
  // bytes end just after the "1" of the first answer. Both sides are cut alike.
  EXPECT_EQ(render_txt::render(m, options("txt", "separateFile"), true).substr(0, 40),
            std::string("FICHE & <TEST> 'OK' \"OK\" — CORRIGÉ\n\n1. C").substr(0, 40));
  // The worksheet itself carries no key unless it is exactly "lastPage".
  for (const char* cle : {"separateFile", "none", "LastPage", ""})
    for (const char* format : {"pdf", "markdown", "txt"})
      EXPECT_EQ(rendu_papier_octets(m, options(format, cle), false).find("orrigé"), std::string::npos) << cle << format;
}

TEST(PapierRendu, ChoixDuRenduParLeFormat) {
  const PrintModel m = lire_modele({{"title", "T"}, {"items", json::array()}});
  struct Cas {
    std::string format;
    std::string debut;
    std::string_view extension;
  };
  // The format must match exactly: another case ("ODT"), a trailing space, "md" or an empty string
  // all fall back to HTML. The extension must follow the same choice, or a file would be named for
  // a format it does not contain. "PK\x03\x04" is the signature that opens a ZIP archive.
  const std::vector<Cas> cas{
      {"pdf", "<!DOCTYPE html>", "html"},      {"html", "<!DOCTYPE html>", "html"}, {"ODT", "<!DOCTYPE html>", "html"},
      {"md", "<!DOCTYPE html>", "html"},       {"markdown ", "<!DOCTYPE html>", "html"}, {"", "<!DOCTYPE html>", "html"},
      {"markdown", "Nom : ", "md"},            {"txt", "Nom : ", "txt"},            {"odt", "PK\x03\x04", "odt"},
      {"odp", "PK\x03\x04", "odp"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(rendu_papier_octets(m, options(c.format), false).substr(0, c.debut.size()), c.debut) << c.format;
    EXPECT_EQ(extension_papier(c.format), c.extension) << c.format;
  }
}

TEST(PapierRendu, HtmlPolicesDysEtAdresseDImage) {
  const PrintModel m = lire_modele({{"title", "T"}, {"items", json::array()}});
  auto o = options("pdf");
  o.dys = true;
  o.fontSize = "large";
  const std::string html = render_html::render(m, o, true);
  EXPECT_NE(html.find("font: 13pt Georgia"), std::string::npos);
  // Between CSS rules of equal weight the later one wins, so the dys rules must come after the
  // ordinary ones to take effect.
  EXPECT_LT(html.find(".opt { margin:1px 0 1px 28px; }"), html.find(".opt { font-size:1.15em;"));
  EXPECT_NE(html.find("padding-left:24px; }\n.rep {"), std::string::npos);

  struct Cas {
    const char* fichier;
    json data;
    std::string src;
  };
  // Of these data addresses only the base64 image is kept as the source; the others give way to
  // the file name. That name is percent-encoded, including colon and slash, so
  // "javascript:alert(1)" is read as a relative name and not as a scheme. The accented letter
  // becomes its two UTF-8 bytes, %C3%A9.
  const std::vector<Cas> cas{
      {"c.png", "data:image/png;base64,iVBO", "data:image/png;base64,iVBO"},
      {"c.png", "data:text/html;base64,PHNjcmlwdD4=", "c.png"},
      {"c.png", "javascript:alert(1)", "c.png"},
      {"c.png", "data:image/svg+xml,<svg onload=x>", "c.png"},
      {"javascript:alert(1)", nullptr, "javascript%3Aalert%281%29"},
      {"dossier/é.png", "", "dossier%2F%C3%A9.png"},
      {"", nullptr, ""},
  };
  for (const auto& c : cas) {
    ImageDoc i;
    i.fichier = c.fichier;
    // A null leaves the data unset, a different case from the empty string tested in the row for
    // "dossier/é.png"; both end with the file name.
    if (!c.data.is_null()) i.data = c.data.get<std::string>();
    EXPECT_EQ(render_html::adresse_image(i), c.src) << c.fichier << " " << c.data;
  }
  // With neither data nor a file name there is nothing to point at, so the bracketed text appears
  // in place of a picture.
  const PrintModel sans_image = lire_modele(
      {{"title", "T"}, {"items", {{{"kind", "jct"}, {"image", {{"fichier", ""}}}, {"zones", json::array()}}}}});
  EXPECT_NE(render_html::render(sans_image, options("pdf"), false).find("<p class=\"hs-img\">[image : ]</p>"),
            std::string::npos);
}

TEST(PapierRendu, OptionsGroupeesEtCasLimites) {
  // Collects the limits: a title whose capitals are longer (ß becomes SS), blank instructions, a
  // listening count of 0, a question without options, one without answers, a number 0 and a map
  // without zones.
  const PrintModel m = lire_modele(
      {{"title", "straße é"},
       {"instructions", "   "},
       {"audio", {{"fichier", "a.mp3"}, {"ecoutes", 0}}},
       {"items",
        {{{"kind", "multipleChoice"}, {"number", 3}, {"question", "Q"}, {"options", {"o1", "o2", "o3", "o4", "o5", "o6"}}, {"correct", {1, 3}}},
         {{"kind", "multipleChoice"}, {"number", 4}, {"question", "Vide"}, {"options", json::array()}, {"correct", json::array()}},
         {{"kind", "shortAnswer"}, {"number", 0}, {"question", "S"}},
         {{"kind", "hotspot"}, {"image", {{"fichier", "v.png"}}}, {"zones", json::array()}}}}});
  auto o = options("txt");
  o.header = false;
  o.optionsParLigne = "4";
  // Six options at four to a line give 4 + 2. The count of 0 becomes a general note about
  // listening in class, the map without zones reads "1..0", and questions without an answer keep
  // their line in the key with nothing after the arrow.
  EXPECT_EQ(render_txt::render(m, o, false),
            "STRASSE É\n\n"
            "Document audio : a.mp3 — à faire écouter en classe.\n\n"
            "3. Q\n   a) o1    b) o2    c) o3    d) o4\n   e) o5    f) o6\n\n"
            "4. Vide\n\n\n"
            "0. S\n   Réponse : ..........................................\n\n"
            "[Image annotée (zones numérotées 1..0) : v.png]\n\n\n\n"
            "CORRIGÉ\n\n"
            "3. Q → b, d\n4. Vide → \n0. S → \n");
  o.optionsParLigne = "1";
  const std::string md = render_md::render(m, o, false);
  // Only the part before question 4 is compared. A backslash at the end of a line is a hard break
  // in Markdown, so the last option has none, and the no-break spaces keep box, letter and text
  // together.
  EXPECT_EQ(md.substr(0, md.find("**4.")),
            "# straße é\n\n**🎧 Document audio : a.mp3 — à faire écouter en classe.**\n\n"
            "**3. Q**\n\n☐\u00a0a\u00a0o1\\\n☐\u00a0b\u00a0o2\\\n☐\u00a0c\u00a0o3\\\n☐\u00a0d\u00a0o4\\\n☐\u00a0e\u00a0o5\\\n"
            "☐\u00a0f\u00a0o6\n\n");
  o.optionsParLigne = "2";
  const std::string html = render_html::render(m, o, false);
  // At two to a line, e and f form the last pair. Question 0 follows question 4 directly, so an
  // empty option list writes no empty block.
  EXPECT_NE(html.find("<div class=\"opt\"><span class=\"o\">&#9744; e) o5</span> <span class=\"o\">&#9744; f) o6</span></div>\n"
                      "<p class=\"q\">4. Vide</p>\n<p class=\"q\">0. S"),
            std::string::npos);
  EXPECT_EQ(html.find("consigne\">"), std::string::npos);
}

// A map sheet names the labels to place, in alphabetical order whatever the zone order (so
// the list tells nothing of the answer), blank ones left out, a repeated one twice; the key
// keeps each zone's label. A map whose page has the names typed gives no list.
TEST(PapierRendu, CarteListeSesEtiquettesAPlacer) {
  // The labels mix capitals and accents to pin down the sorting: by raw bytes "cour" would come
  // after "Préau" and "École" last of all, whereas the list expects Bureau, cour, cour, École,
  // Préau.
  const json zones = {{{"label", "Préau"}}, {{"label", "cour"}}, {{"label", "École <1>"}},
                      {{"label", " "}},     {{"label", "Bureau"}}, {{"label", "cour"}}};
  const auto modele = [&](const char* kind) {
    return lire_modele({{"title", "Plan"},
                        {"instructions", "Place the labels on the correct areas."},
                        {"items", {{{"kind", kind}, {"image", {{"fichier", "plan.png"}}}, {"zones", zones}}}}});
  };
  struct Cas {
    std::string format, liste;
  };
  // Each expected text runs on into the start of the numbered lines, so the list must stand right
  // before them and nothing may follow "Préau" in it.
  const std::vector<Cas> cas{
      {"pdf",
       "<p class=\"hs-banque\"><b>Étiquettes à placer :</b> <span class=\"hs-etiquette\">Bureau</span> "
       "<span class=\"hs-etiquette\">cour</span> <span class=\"hs-etiquette\">cour</span> "
       "<span class=\"hs-etiquette\">École &lt;1&gt;</span> <span class=\"hs-etiquette\">Préau</span></p>\n<ol "},
      {"markdown", "**Étiquettes à placer :** Bureau · cour · cour · École \\<1\\> · Préau\n\n1\\. "},
      {"txt", "Étiquettes à placer :\n  - Bureau\n  - cour\n  - cour\n  - École <1>\n  - Préau\n\n  1. "},
  };
  for (const auto& c : cas) {
    // The answer key is switched off so that the labels found can only come from the sheet itself.
    const std::string feuille = rendu_papier_octets(modele("hotspot"), options(c.format, "none"), false);
    EXPECT_NE(feuille.find(c.liste), std::string::npos) << c.format << "\n" << feuille;
    const std::string tapee = rendu_papier_octets(modele("jct"), options(c.format, "none"), false);
    EXPECT_EQ(tapee.find("placer"), std::string::npos) << c.format << "\n" << tapee;
    // The key gives each zone its label, in the zones' order.
    const std::string cle = rendu_papier_octets(modele("hotspot"), options(c.format, "none"), true);
    // Préau is the first zone but the last label in alphabetical order, so finding it before
    // Bureau shows that the key was not sorted.
    const auto preau = cle.find("Préau"), bureau = cle.find("Bureau");
    EXPECT_TRUE(preau != std::string::npos && bureau != std::string::npos && preau < bureau) << c.format << "\n" << cle;
    EXPECT_EQ(cle.find("placer"), std::string::npos) << c.format;
  }
  // In the pupil page's language.
  auto o = options("txt", "none");
  // Only the heading is translated; the labels stay as the teacher typed them, still sorted with
  // Bureau first.
  o.langue = "de";
  EXPECT_NE(rendu_papier_octets(modele("hotspot"), o, false).find("Zu platzierende Beschriftungen:\n  - Bureau"),
            std::string::npos);
}

}  // namespace
}  // namespace vm::export_print
