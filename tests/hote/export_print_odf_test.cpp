/*
 * Checks the OpenDocument text and slide exports by building small worksheets as JSON, reading
 * them into a PrintModel, rendering it to archive bytes and looking inside the result. The archive
 * goes through a temporary folder to Python's zipfile, and the members come back as names and
 * bytes that the tests search for exact XML fragments. The slide tests go further and read every
 * frame's position out of the content, to prove that pictures and text fit and do not overlap. The
 * last test hands whole archives to unzip and to the jing validator, so Python, unzip and jing
 * must be available on the machine.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "dossier_temporaire.hpp"
#include "export_print/render_odf.hpp"
#include "export_print/rendu.hpp"
#include "outils_externes.hpp"

namespace vm::export_print {
namespace {

using json = nlohmann::json;
using essais::executer;

// A 2 x 1 PNG, as the editors draw the numbered zones.
const std::string PNG_B64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAAEElEQVR4nGP4z8DAwMDAAAAZ/gH/ZNpXSQAAAABJRU5ErkJggg==";

// The items are picked for their edge cases: two pictures share the bare name carte.PNG, one has
// data without a comma and so gives no picture, one has no extension, and the matching item has
// four right entries for three left ones. The title ends in a control character that XML forbids.
// Several tests count on the order and number of these items (the first picture is item 3, the
// slides number 13), so an added item changes their expected values.
json modele_odf() {
  return {{"title", "Fiche & <carte>\x01"},
          {"instructions", "Complète."},
          {"audio", {{"fichier", "son.mp3"}, {"ecoutes", 2}}},
          {"items",
           {{{"kind", "multipleChoice"}, {"number", 1}, {"question", "Q1"}, {"options", {"a1", "a2", "a3", "a4", "a5"}}, {"correct", {0, 2}}},
            {{"kind", "shortAnswer"}, {"number", 2}, {"question", "Q2"}, {"reponses", {"Paris", "paris"}}},
            {{"kind", "matching"}, {"leftTitle", "G"}, {"rightTitle", "D"}, {"left", {"l1", "l2", "l3"}},
             {"right", {{{"text", "r1"}, {"correct", 2}}, {{"text", "r2"}, {"correct", 1}}, {{"text", "r3"}, {"correct", 3}}, {{"text", "r4"}, {"correct", 0}}}}},
            {{"kind", "hotspot"}, {"image", {{"fichier", "dossier/carte.PNG"}, {"w", 800}, {"h", 1200}, {"data", "data:image/png;base64," + PNG_B64}}},
             {"zones", {{{"label", "Nord"}}, {{"label", "Sud"}}}}},
            {{"kind", "jct"}, {"image", {{"fichier", "carte.PNG"}, {"w", 1000}, {"h", 2000}, {"data", "data:image/jpeg;base64, " + PNG_B64 + " "}}},
             {"zones", {{{"label", "Est"}}}}},
            {{"kind", "jct"}, {"image", {{"fichier", "sans"}, {"data", "pas de virgule"}}}, {"zones", json::array()}},
            {{"kind", "hotspot"}, {"image", {{"fichier", "vue"}, {"w", 1000}, {"h", 100}, {"data", "data:image/webp;base64," + PNG_B64}}},
             {"zones", json::array()}}}}};
}

// Goes through lire_options, so the tests start from the same JSON keys as a request. The header
// is on; a test that needs another value changes the returned structure.
PrintOptions opts(const std::string& format, const std::string& cle = "lastPage", const std::string& taille = "normal",
                  bool dys = false) {
  return lire_options({{"format", format}, {"answerKey", cle}, {"header", true}, {"fontSize", taille}, {"dys", dys}});
}

// Unpacks with Python's zipfile: entries in order, each (name, bytes, stored).
struct Entree {
  std::string nom, octets;
};
// Each call writes the same a.zip in the folder, which is harmless because the entries are
// returned as copies in memory. The script fails, and gives a non-zero status, if a checksum is
// wrong or a member is compressed. Contents travel as base64 so that binary bytes, tabs and
// newlines cannot break the one-line-per-member output.
std::vector<Entree> deballer(const std::string& archive, const essais::DossierTemporaire& d) {
  const auto chemin = (d / "a.zip").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Python opens it.
  std::ofstream(chemin, std::ios::binary) << archive;
  const auto sortie = essais::executer(
      {essais::PYTHON, "-c",
       "import sys, zipfile, base64\n"
       "z = zipfile.ZipFile(sys.argv[1])\n"
       "assert z.testzip() is None\n"
       "for i in z.infolist():\n"
       "  assert i.compress_type == 0, i.filename\n"
       "  print(i.filename + '\\t' + base64.b64encode(z.read(i)).decode())\n",
       chemin});
  // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(sortie.statut, 0) << sortie.texte;
  std::vector<Entree> r;
  std::size_t debut = 0;
  while (debut < sortie.texte.size()) {
    const auto fin = sortie.texte.find('\n', debut);
    const std::string ligne = sortie.texte.substr(debut, fin - debut);
    const auto tab = ligne.find('\t');
    gsize n = 0;
    guchar* o = g_base64_decode(ligne.substr(tab + 1).c_str(), &n);
    // The length n is passed explicitly since the decoded bytes may contain zeros, at which a
    // plain C string would stop.
    r.push_back({ligne.substr(0, tab), std::string(reinterpret_cast<char*>(o), n)});
    g_free(o);
    debut = fin + 1;
  }
  return r;
}

// Returns a copy, not a reference, because callers pass the temporary result of deballer. A
// missing member is recorded as a failure at once, so a later "not found" check on the empty
// string cannot make the test pass.
std::string membre(const std::vector<Entree>& e, const std::string& nom) {
  for (const auto& x : e)
    if (x.nom == nom) return x.octets;
  ADD_FAILURE() << "absent : " << nom;
  return "";
}

TEST(PapierOdf, OutilsCommuns) {
  // XML 1.0 does not admit most control characters nor U+FFFE and U+FFFF, so esc drops them, while
  // tab, newline and the neighbouring U+FFFD stay. Quotes are left as they are.
  EXPECT_EQ(esc("a&b<c>\"'\x01\x1f\t\n\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBDz"), "a&amp;b&lt;c&gt;\"'\t\n\xEF\xBF\xBDz");
  struct Taille {
    std::uint32_t w, h;
    std::uint64_t max;
    TailleImage attendu;
  };
  // The width aims at 160 and the height follows the proportions: 800 x 50 gives 160 * 50 / 800 =
  // 10. When the height passes the maximum, the width shrinks instead: 1000 x 2000 would give 320,
  // so with a limit of 150 it becomes 75 x 150. A zero side means unknown and gives 160 x 100. The
  // last row needs more than 32 bits for the product, and its width is kept at 1 instead of
  // falling to 0.
  const std::vector<Taille> tailles{
      {800, 1200, 240, {160, 240}}, {800, 50, 240, {160, 10}},  {0, 500, 240, {160, 100}},  {500, 0, 150, {160, 100}},
      {1000, 2000, 150, {75, 150}}, {1000, 100, 150, {160, 16}}, {1000, 3000, 240, {80, 240}}, {3, 1, 240, {160, 53}},
      {1, 4294967295u, 150, {1, 150}},
  };
  for (const auto& t : tailles) EXPECT_EQ(taille_image(t.w, t.h, t.max), t.attendu) << t.w << "x" << t.h;
  // The type comes from the extension, whatever its case. An unlisted extension, or a name that
  // has no dot such as "jpg", falls back to PNG.
  for (auto [nom, type] : std::vector<std::pair<const char*, const char*>>{
           {"a.JPG", "image/jpeg"}, {"b.jpeg", "image/jpeg"}, {"c.gif", "image/gif"}, {"d.Svg", "image/svg+xml"},
           {"e.webp", "image/webp"}, {"f.bmp", "image/png"}, {"jpg", "image/png"}})
    EXPECT_EQ(hs_mime(nom), type) << nom;
  // Takes tenths as an integer, and writes no decimal when it would be zero.
  EXPECT_EQ(dixiemes(115), "11.5");
  EXPECT_EQ(dixiemes(100), "10");
}

TEST(PapierOdf, ImagesDeChaqueZoneNommeesSurement) {
  const PrintModel m = lire_modele(modele_odf());
  const auto images = images_hotspot(m.items);
  // ASSERT, since the lines below index the vector. Four items carry an image, but the one whose
  // data has no comma yields nothing to store.
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].item, 3u);
  // The folder part of "dossier/carte.PNG" is dropped and the case of the name is kept.
  EXPECT_EQ(images[0].membre, "Pictures/carte.PNG");
  EXPECT_EQ(images[1].membre, "Pictures/carte-2.PNG");  // the same bare name, taken
  EXPECT_EQ(images[2].membre, "Pictures/vue.webp");      // extension from the data address
  // A PNG file carries these letters at bytes 1 to 3, so finding them shows that the base64 was
  // decoded and not copied.
  EXPECT_EQ(images[0].octets.substr(1, 3), "PNG");
}

TEST(PapierOdf, TexteMembresTaillesEtCle) {
  essais::DossierTemporaire d;
  const PrintModel m = lire_modele(modele_odf());
  // The last argument of render_odt selects the key alone (true) or the worksheet (false).
  const auto e = deballer(render_odt(m, opts("odt"), false), d);
  std::vector<std::string> noms;
  for (const auto& x : e) noms.push_back(x.nom);
  // OpenDocument wants mimetype as the first member, stored uncompressed, so that the file type
  // can be read at a fixed place; the order of this list therefore matters.
  EXPECT_EQ(noms, (std::vector<std::string>{"mimetype", "META-INF/manifest.xml", "meta.xml", "styles.xml", "content.xml",
                                            "Pictures/carte.PNG", "Pictures/carte-2.PNG", "Pictures/vue.webp"}));
  EXPECT_EQ(e[0].octets, "application/vnd.oasis.opendocument.text");
  const std::string contenu = membre(e, "content.xml");
  // The closing tag follows the title directly, which shows that the trailing control character is
  // gone.
  EXPECT_NE(contenu.find("Fiche &amp; &lt;carte&gt;</text:h>"), std::string::npos);
  EXPECT_NE(contenu.find("xlink:href=\"Pictures/carte.PNG\""), std::string::npos);
  // 800 x 1200 fits as 160 x 240, written in centimetres as 16 and 24. The next picture, 1000 x
  // 2000, is limited by its height and becomes 12 by 24.
  EXPECT_NE(contenu.find("svg:width=\"16cm\" svg:height=\"24cm\""), std::string::npos);
  EXPECT_NE(contenu.find("svg:width=\"12cm\" svg:height=\"24cm\"><draw:image xlink:href=\"Pictures/carte-2.PNG\""),
            std::string::npos);
  // A picture whose data cannot be read is replaced by its file name in brackets.
  EXPECT_NE(contenu.find("[image : sans]"), std::string::npos);
  // The correct answers are zero-based positions, here 0 and 2, shown as the letters a and c.
  EXPECT_NE(contenu.find("1. Q1 → a, c</text:p>"), std::string::npos);
  EXPECT_NE(contenu.find("2. Q2 → Paris / paris</text:p>"), std::string::npos);
  // The right column's fourth entry has no left entry beside it: no number stands alone.
  EXPECT_NE(contenu.find("<text:p text:style-name=\"P_g\"></text:p>"), std::string::npos);
  EXPECT_EQ(contenu.find("4) "), std::string::npos);
  // Five options two to a line: three option paragraphs.
  std::size_t opt = 0;
  // Counts uses of the style: the closing bracket in the search text leaves out the style's
  // definition, where other attributes follow the name. This sheet uses the automatic layout, so
  // five short options give a line of four and a line of one; the layout with two to a line is
  // counted further down.
  for (std::size_t p = 0; (p = contenu.find("\"P_opt\">", p)) != std::string::npos; ++p) ++opt;
  EXPECT_EQ(opt, 2u);  // auto: short options, four to a line
  // The map's labels to place, in alphabetical order, framed; none for the map whose page has them typed.
  EXPECT_NE(contenu.find("<text:p text:style-name=\"P_etiquettes_titre\">Étiquettes à placer :</text:p>\n"
                         "<text:p text:style-name=\"P_etiquettes\">Nord<text:s text:c=\"2\"/>·<text:s text:c=\"2\"/>Sud</text:p>"),
            std::string::npos);
  std::size_t listes = 0;
  for (std::size_t p = 0; (p = contenu.find("\"P_etiquettes\">", p)) != std::string::npos; ++p) ++listes;
  // The hotspot named "vue" has no zones, so it gives no list either.
  EXPECT_EQ(listes, 1u);
  const std::string manifeste = membre(e, "META-INF/manifest.xml");
  // The media type follows the member's extension: this picture's data address says JPEG, but its
  // name ends in PNG.
  EXPECT_NE(manifeste.find("full-path=\"Pictures/carte-2.PNG\" manifest:media-type=\"image/png\""), std::string::npos);
  EXPECT_NE(manifeste.find("full-path=\"Pictures/vue.webp\" manifest:media-type=\"image/webp\""), std::string::npos);

  auto deux = opts("odt");
  // Five options, two to a line, make 2 + 2 + 1, so three paragraphs.
  deux.optionsParLigne = "2";
  const std::string c2 = membre(deballer(render_odt(m, deux, false), d), "content.xml");
  opt = 0;
  for (std::size_t p = 0; (p = c2.find("\"P_opt\">", p)) != std::string::npos; ++p) ++opt;
  EXPECT_EQ(opt, 3u);

  // The key is asked for directly, so it is written even though the answerKey option says "none".
  const auto cle = deballer(render_odt(m, opts("odt", "none"), true), d);
  EXPECT_EQ(cle.size(), 5u);  // no picture in a key
  const std::string cc = membre(cle, "content.xml");
  EXPECT_NE(cc.find("Fiche &amp; &lt;carte&gt; — Corrigé</text:h>"), std::string::npos);
  EXPECT_EQ(cc.find("P_entete\">"), std::string::npos);
  EXPECT_EQ(cc.find("P_q\">"), std::string::npos);
  // Nothing that varies from one call to the next may enter the archive.
  EXPECT_EQ(render_odt(m, opts("odt"), false), render_odt(m, opts("odt"), false));
}

TEST(PapierOdf, TaillesDePolice) {
  essais::DossierTemporaire d;
  const PrintModel m = lire_modele({{"title", "T"}, {"items", json::array()}});
  struct Cas {
    std::string taille;
    bool dys;
    std::string corps, entete, titre, diapo;
  };
  // The numbers follow a chain in which each result is cut, not rounded, to one decimal. The body
  // is 10, 11.5 or 13, times 1.15 with dys; the header is 0.9 and the title 1.3 times the cut
  // body. For "autre", treated as normal, 11.5 * 1.15 = 13.225 gives 13.2, then 13.2 * 0.9 = 11.88
  // gives 11.8; starting from the uncut 13.225 would give 11.9. Slides have their own base of 14,
  // 16 or 18, so 16 * 1.15 = 18.4.
  const std::vector<Cas> cas{{"compact", false, "10", "9", "13", "14"},        {"normal", false, "11.5", "10.3", "14.9", "16"},
                             {"large", false, "13", "11.7", "16.9", "18"},      {"compact", true, "11.5", "10.3", "14.9", "16.1"},
                             {"autre", true, "13.2", "11.8", "17.1", "18.4"},   {"large", true, "14.9", "13.4", "19.3", "20.7"}};
  for (const auto& c : cas) {
    const auto e = deballer(render_odt(m, opts("odt", "none", c.taille, c.dys), false), d);
    EXPECT_NE(membre(e, "styles.xml").find("fo:font-size=\"" + c.corps + "pt\""), std::string::npos) << c.taille;
    const std::string contenu = membre(e, "content.xml");
    EXPECT_NE(contenu.find("P_entete\" style:family=\"paragraph\"><style:paragraph-properties fo:margin-bottom=\"0.4cm\"><style:tab-stops>"),
              std::string::npos);
    // The search text runs on into the start of the P_titre definition, which ties the size to the
    // header style just before it; the number alone could match another style.
    EXPECT_NE(contenu.find("<style:text-properties fo:font-size=\"" + c.entete + "pt\"/></style:style>\n<style:style style:name=\"P_titre\""),
              std::string::npos)
        << c.taille << c.dys;
    EXPECT_NE(contenu.find("fo:font-size=\"" + c.titre + "pt\" fo:font-weight=\"bold\""), std::string::npos) << c.taille;
    const auto p = deballer(contenu_odp(m, opts("odp", "none", c.taille, c.dys), false), d);
    EXPECT_NE(membre(p, "content.xml").find("\"P_corps\" style:family=\"paragraph\"><style:paragraph-properties fo:margin-bottom=\"0.3cm\"/><style:text-properties fo:font-size=\"" + c.diapo + "pt\""),
              std::string::npos)
        << c.taille << c.dys;
  }
}

TEST(PapierOdf, DiapositivesDansLOrdre) {
  essais::DossierTemporaire d;
  const PrintModel m = lire_modele(modele_odf());
  const auto e = deballer(contenu_odp(m, opts("odp"), false), d);
  EXPECT_EQ(e[0].octets, "application/vnd.oasis.opendocument.presentation");
  const std::string c = membre(e, "content.xml");
  // Title, MC, short answer, matching, four hotspots (two slides each), key.
  EXPECT_NE(c.find("draw:name=\"page13\""), std::string::npos);
  // Pages 13 and no 14 also prove that an image item without zones, or without a readable picture,
  // still takes its two slides.
  EXPECT_EQ(c.find("draw:name=\"page14\""), std::string::npos);
  EXPECT_NE(c.find("<text:p text:style-name=\"P_titre\">Corrigé</text:p>"), std::string::npos);
  // This right entry matches nothing (correct is 0), yet pupils must still see it.
  EXPECT_NE(c.find("<text:p text:style-name=\"P_retrait\">☐ 4. r4</text:p>"), std::string::npos);
  // Slides limit the picture height to 15 cm where the text document allows 24, so 1000 x 2000
  // comes out as 7.5 by 15. The 1000 x 100 picture keeps the full 16 cm width.
  EXPECT_NE(c.find("svg:x=\"1.27cm\" svg:y=\"2.2cm\" svg:width=\"7.5cm\" svg:height=\"15cm\""), std::string::npos);
  EXPECT_NE(c.find("svg:width=\"16cm\" svg:height=\"1.6cm\""), std::string::npos);
  EXPECT_NE(c.find("<text:p text:style-name=\"P_corps\">☐ e) a5</text:p>"), std::string::npos);
  // The map's slide lists the labels to place before the numbered lines; the typed map's does not.
  EXPECT_NE(c.find("<text:p text:style-name=\"P_corps\">Étiquettes à placer : Nord · Sud</text:p>"), std::string::npos);
  EXPECT_EQ(c.find("placer : Est"), std::string::npos);
  const auto cle = deballer(contenu_odp(m, opts("odp"), true), d);
  const std::string cc = membre(cle, "content.xml");
  EXPECT_NE(cc.find("draw:name=\"page1\""), std::string::npos);
  EXPECT_EQ(cc.find("draw:name=\"page2\""), std::string::npos);
  const PrintModel vide = lire_modele({{"title", "T"}, {"instructions", " "}, {"items", json::array()}});
  auto sans = opts("odp", "none");
  sans.header = false;
  // With no header, blank instructions and no items, the text box still holds one empty paragraph.
  EXPECT_NE(membre(deballer(contenu_odp(vide, sans, false), d), "content.xml").find("<draw:text-box>\n<text:p text:style-name=\"P_corps\"></text:p>\n</draw:text-box>"),
            std::string::npos);
}

// Every frame of every slide, in hundredths of a centimetre: x, y, width, height.
struct Cadre {
  // The page field holds the text of the slide's opening tag, which includes its name; it serves
  // to tell whether two frames are on the same slide.
  long x, y, l, h;
  std::string page;
};
// Converts "1.27cm" to 127: stod stops at the unit, and rounding avoids losing a hundredth to
// binary fractions. A missing attribute gives -1, which the range checks of the caller then
// reject.
long centiemes(const std::string& c, const std::string& attribut, std::size_t debut) {
  const auto a = c.find(attribut + "=\"", debut);
  return a == std::string::npos ? -1 : std::lround(std::stod(c.substr(a + attribut.size() + 2)) * 100);
}
// Walks the tags in document order and remembers the last slide opened, so each frame is filed
// under the slide that contains it. Attributes are looked up in the frame's own tag only, so a
// missing one is never taken from the next element.
std::vector<Cadre> cadres_diapos(const std::string& c) {
  std::vector<Cadre> r;
  std::string page;
  for (std::size_t i = 0; (i = c.find('<', i)) != std::string::npos; ++i) {
    if (c.compare(i, 10, "<draw:page") == 0) page = c.substr(i, c.find('>', i) - i);
    if (c.compare(i, 11, "<draw:frame") != 0) continue;
    const std::size_t fin = c.find('>', i);
    const std::string balise = c.substr(i, fin - i);
    r.push_back({centiemes(balise, "svg:x", 0), centiemes(balise, "svg:y", 0), centiemes(balise, "svg:width", 0),
                 centiemes(balise, "svg:height", 0), page});
  }
  return r;
}

// Every frame of the slides lies on its slide (28 x 21 cm), none covering another; answers them.
std::vector<Cadre> cadres_dans_la_diapositive(const std::string& contenu, const std::string& nom) {
  const auto cadres = cadres_diapos(contenu);
  // Without this check, content with no frames at all would pass the loops below untested.
  EXPECT_FALSE(cadres.empty()) << nom;
  for (const auto& f : cadres) {
    EXPECT_GE(f.x, 0) << nom << " " << f.page;
    EXPECT_GE(f.y, 0) << nom << " " << f.page;
    EXPECT_GT(f.l, 0) << nom << " " << f.page;
    EXPECT_GT(f.h, 0) << nom << " " << f.page;
    EXPECT_LE(f.x + f.l, 2800) << nom << " " << f.page << " x=" << f.x << " l=" << f.l;
    EXPECT_LE(f.y + f.h, 2100) << nom << " " << f.page << " y=" << f.y << " h=" << f.h;
  }
  for (std::size_t i = 0; i < cadres.size(); ++i)
    for (std::size_t j = i + 1; j < cadres.size(); ++j) {
      const Cadre &a = cadres[i], &b = cadres[j];
      if (a.page != b.page) continue;
      // Two rectangles are apart if one ends before the other begins on either axis. Equality is
      // allowed, so frames may touch: one that ends at 1720 and one that starts at 1720 do not
      // overlap.
      EXPECT_TRUE(a.x + a.l <= b.x || b.x + b.l <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
          << nom << " " << a.page << " : " << a.x << "," << a.y << " et " << b.x << "," << b.y;
    }
  return cadres;
}

TEST(PapierOdf, ImagesDesDiapositivesDansLaDiapositive) {
  essais::DossierTemporaire d;
  const std::string data = "data:image/png;base64," + PNG_B64;
  const auto image = [&](std::uint32_t w, std::uint32_t h) { return json{{"fichier", "x.png"}, {"w", w}, {"h", h}, {"data", data}}; };
  // Text refers to a picture by its index in the model's images, written between two U+FFFC
  // characters.
  const auto marque = [](int i) { return "\xEF\xBF\xBC" + std::to_string(i) + "\xEF\xBF\xBC"; };
  // Extreme shapes on purpose: large, very tall, very wide, unknown size, square and a single
  // pixel.
  json images = {image(4000, 3000), image(200, 3000), image(3000, 200), image(0, 0), image(800, 800), image(1, 1)};
  json droite = json::array();
  for (int i = 0; i < 6; ++i) droite.push_back({{"text", marque(i)}, {"correct", i + 1}});
  struct Cas {
    std::string nom;
    json items;
  };
  // One unbroken word of 300 letters, so the layout cannot count on spaces to break the line.
  const std::string long_texte(300, 'm');
  const std::vector<Cas> cas{
      {"paires d'images", {{{"kind", "matching"}, {"leftTitle", ""}, {"rightTitle", ""},
                            {"left", {marque(0), marque(1), marque(2), marque(3), marque(4), marque(5)}}, {"right", droite}}}},
      {"six images dans une question",
       {{{"kind", "shortAnswer"}, {"number", 1}, {"question", marque(0) + marque(1) + marque(2) + marque(3) + marque(4) + marque(5)},
         {"reponses", {marque(0) + " " + marque(2) + " " + marque(3) + " " + marque(4)}}}}},
      {"texte long entre deux images",
       {{{"kind", "multipleChoice"}, {"number", 1}, {"question", long_texte + marque(0) + long_texte + marque(2) + long_texte},
         {"options", {marque(0) + long_texte, marque(1) + marque(2) + marque(4), long_texte + marque(3)}}, {"correct", {1}}}}},
  };
  for (const auto& c : cas) {
    const PrintModel m = lire_modele({{"title", "Titre " + marque(0)}, {"images", images}, {"items", c.items}});
    // The answers hold picture markers too, so the key's slides need the same placement checks as
    // the worksheet.
    for (bool cle_seule : {false, true}) {
      const auto e = deballer(contenu_odp(m, opts("odp"), cle_seule), d);
      // Empty column titles leave the slide's title empty, not a lone "/".
      EXPECT_EQ(membre(e, "content.xml").find("P_titre\"> / <"), std::string::npos) << c.nom;
      cadres_dans_la_diapositive(membre(e, "content.xml"), c.nom + (cle_seule ? " (corrigé)" : ""));
    }
  }
}

// A teacher's gap-fill text of 662 words and 4 pictures (each picture given its data, as the
// export reads them beside the file): the text continues on following slides, every frame on
// its slide, and every numbered gap is written.
TEST(PapierOdf, LongTexteAImagesSurPlusieursDiapositives) {
  essais::DossierTemporaire d;
  std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/papier-versions.json");
  json version;
  for (const auto& c : json::parse(f))
    if (c["cas"] == "fichier : image") version = c["versions"][0];
  // If no case has the expected name, version stays null and the test stops here, before it is
  // indexed.
  ASSERT_TRUE(version.is_object());
  ASSERT_EQ(version["images"].size(), 4u);
  for (auto& i : version["images"]) {
    i["w"] = 640;
    i["h"] = 480;
    i["data"] = "data:image/png;base64," + PNG_B64;
  }
  const PrintModel m = lire_modele(version);
  // The larger type takes more room, so the text is split at other places and the frames must be
  // checked again.
  for (const char* taille : {"normal", "large"}) {
    const auto e = deballer(contenu_odp(m, opts("odp", "lastPage", taille), false), d);
    const std::string c = membre(e, "content.xml");
    const auto cadres = cadres_dans_la_diapositive(c, taille);
    std::set<std::string> pages;
    for (const auto& x : cadres) pages.insert(x.page);
    EXPECT_GE(pages.size(), 4u) << taille;
    for (int n = 1; n <= 7; ++n) EXPECT_NE(c.find("(" + std::to_string(n) + ") ___"), std::string::npos) << taille << " " << n;
    EXPECT_NE(c.find("Corrigé"), std::string::npos);
  }
}

TEST(PapierOdf, ArchivesValidesOdf13) {
  essais::DossierTemporaire d;
  const std::string schemas = std::string(VM_SOURCES) + "/../shared/fixtures/odf-schema/";
  const PrintModel m = lire_modele(modele_odf());
  int n = 0;
  // Two formats, each as worksheet and as key, make four archives. The counter gives each its own
  // file and folder, so unzip never meets files left by the previous round and has nothing to ask
  // about overwriting.
  for (const char* format : {"odt", "odp"})
    for (bool cle : {false, true}) {
      auto o = opts(format);
      o.dys = true;
      const std::string fichier = (d / ("f" + std::to_string(n++) + "." + format)).string();
      std::ofstream(fichier, std::ios::binary) << rendu_papier_octets(m, o, cle);
      const auto t = executer({"unzip", "-t", fichier});
      EXPECT_EQ(t.statut, 0) << t.texte;
      const std::string dossier = fichier + ".d";
      // ASSERT, because the validator has nothing to read if the extraction failed.
      ASSERT_EQ(executer({"unzip", "-q", "-d", dossier, fichier}).statut, 0);
      for (const char* xml : {"content.xml", "styles.xml", "meta.xml"}) {
        // The -i option turns off jing's ID and IDREF checks, leaving validation against the
        // schema's grammar. The manifest has a schema of its own and is checked separately below.
        const auto j = executer({"jing", "-i", schemas + "OpenDocument-v1.3-schema.rng", dossier + "/" + xml});
        EXPECT_EQ(j.statut, 0) << format << " " << xml << "\n" << j.texte;
      }
      const auto j = executer({"jing", "-i", schemas + "OpenDocument-v1.3-manifest-schema.rng", dossier + "/META-INF/manifest.xml"});
      EXPECT_EQ(j.statut, 0) << format << " manifest\n" << j.texte;
    }
}

}  // namespace
}  // namespace vm::export_print
