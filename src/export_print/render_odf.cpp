/*
 * Builds a worksheet or its answer key as an OpenDocument text or presentation, its XML put
 * together as plain strings. Both renderers first decode the pictures with images_paquet, then
 * write the body through EcrireOdf and a builder of their own (CorpsOdt or Diapos), and last give
 * styles, content and pictures to paquet, which zips them. A picture is found by its key: the
 * item's index for a hotspot, IMAGE_DE_TEXTE plus its place for a picture in a text. One frame
 * counter is shared by reference within a document. Sizes are whole numbers, in tenths or
 * hundredths of a centimetre and tenths of a point.
 */
#include "export_print/render_odf.hpp"

#include <glib.h>

#include <algorithm>
#include <optional>
#include <set>

#include "export_print/mise_en_page.hpp"
#include "export_print/texte_riche.hpp"
#include "fichiers/noms_surs.hpp"
#include "reglages/base64.hpp"
#include "zip_store/zip.hpp"

namespace vm::export_print {

namespace {

constexpr std::string_view DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Each attribute constant below starts with a blank, so it can be appended straight after an
// element's name or after another attribute.
constexpr std::string_view NS_OFFICE = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"";
constexpr std::string_view NS_STYLE = " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"";
constexpr std::string_view NS_TEXT = " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";
constexpr std::string_view NS_TABLE = " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"";
constexpr std::string_view NS_FO = " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"";
constexpr std::string_view NS_SVG = " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\"";
constexpr std::string_view NS_DRAW = " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"";
constexpr std::string_view NS_META = " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"";
constexpr std::string_view NS_PRES = " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\"";
constexpr std::string_view NS_XLINK = " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
constexpr std::string_view VERSION = " office:version=\"1.3\"";
constexpr std::string_view POLICES =
    "<office:font-face-decls><style:font-face style:name=\"Georgia\" svg:font-family=\"Georgia\" "
    "style:font-family-generic=\"roman\"/></office:font-face-decls>\n";

// The dots of an answer line that shares its line with a label or a number; full answer lines
// without one take 65 dots instead.
const std::string POINTS_55(55, '.');

// Nothing here depends on the worksheet or the clock: the creation date is a constant, so this
// member is the same in every export.
std::string meta_xml() {
  return std::string(DECLARATION) + "<office:document-meta" + std::string(NS_OFFICE) + std::string(NS_META) +
         std::string(VERSION) +
         ">\n<office:meta><meta:generator>Velmora</meta:generator>"
         "<meta:creation-date>1980-01-01T00:00:00</meta:creation-date></office:meta>\n</office:document-meta>\n";
}

// Lists the package root, the three XML members and the pictures. The mimetype member and the
// manifest itself get no entry, as the format wants. A picture's media type comes from the
// extension of its member name, so that name must carry the right one.
std::string manifest(std::string_view type, const std::vector<ImageOdf>& images) {
  std::string s(DECLARATION);
  s += "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
       "manifest:version=\"1.3\">\n";
  // The root entry states the document's type a second time; it has to agree with the mimetype
  // member, which is why paquet feeds both from one argument.
  s += "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"" +
       std::string(type) + "\"/>\n";
  for (const char* m : {"content.xml", "styles.xml", "meta.xml"})
    s += std::string("<manifest:file-entry manifest:full-path=\"") + m + "\" manifest:media-type=\"text/xml\"/>\n";
  // The name is escaped here but goes raw into the zip: once the XML is parsed, both are the same
  // name again.
  for (const auto& i : images)
    s += "<manifest:file-entry manifest:full-path=\"" + esc(i.membre) + "\" manifest:media-type=\"" +
         hs_mime(i.membre) + "\"/>\n";
  s += "</manifest:manifest>\n";
  return s;
}

std::string ligne_audio(const PrintOptions& o, const AudioDoc& a) { return "🎧 " + ligne_audio_texte(o, a); }

// The order of the members matters: readers recognise an OpenDocument file by a mimetype member at
// the very start of the zip, so nothing may be put before it.
std::string paquet(std::string_view type, std::string styles, std::string contenu, std::vector<ImageOdf> images) {
  std::vector<zip_store::Fichier> membres{{"mimetype", std::string(type)},
                                          {"META-INF/manifest.xml", manifest(type, images)},
                                          {"meta.xml", meta_xml()},
                                          {"styles.xml", std::move(styles)},
                                          {"content.xml", std::move(contenu)}};
  // The names and bytes are moved out here, which is possible only because the manifest, which
  // reads the names, was built just above.
  for (auto& i : images) membres.push_back({std::move(i.membre), std::move(i.octets)});
  return zip_store::fabriquer_zip(membres);
}

// Looks a picture up by its key, since places in the list tell nothing: pictures without usable
// data are skipped when it is filled. Null means the package holds no such picture, and callers
// then write a replacement or leave it out. The pointer goes into the vector and is valid as long
// as that vector is left alone.
const ImageOdf* image_de(const std::vector<ImageOdf>& images, std::size_t item) {
  for (const auto& i : images)
    if (i.item == item) return &i;
  return nullptr;
}

// Takes tenths: 38 gives "3.8cm" and 160 gives "16cm".
std::string cm(std::uint64_t dixiemes_cm) { return dixiemes(dixiemes_cm) + "cm"; }

// "2.45cm" for 245 hundredths: frames laid side by side meet without overlapping.
std::string cm_centiemes(std::uint64_t c) {
  // The hundredths need their leading zero: for 205 the rest is 5, 5 + 100 gives "105", and
  // without its first digit "05", so "2.05cm". A rest ending in zero is shortened: 250 gives
  // "2.5cm", and 300 gives "3cm".
  std::string r = std::to_string(c / 100);
  if (c % 100) r += (c % 10 ? "." + std::to_string(c % 100 + 100).substr(1) : "." + std::to_string(c % 100 / 10));
  return r + "cm";
}

// The position is a ready piece of attributes with its leading blank: an anchor in a text
// document, x and y on a slide. The caller raises the shared counter for each frame, so names
// differ: "ImageZones" for 1, "ImageZones2" for 2.
std::string image_xml(const ImageOdf& i, const TailleImage& t, std::string_view position, int numero) {
  std::string nom = "ImageZones";
  if (numero > 1) nom += std::to_string(numero);
  return "<draw:frame draw:name=\"" + nom + "\"" + std::string(position) + " svg:width=\"" + cm(t.largeur) +
         "\" svg:height=\"" + cm(t.hauteur) + "\"><draw:image xlink:href=\"" + esc(i.membre) +
         "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
}

// Body size in tenths of a point.
std::uint64_t corps(const PrintOptions& o, std::uint64_t compact, std::uint64_t normal, std::uint64_t large) {
  // Any size name other than "compact" and "large" counts as normal. With the dys option the size
  // grows by 15 percent, rounded down: 115 becomes 132, which is 13.2 pt.
  std::uint64_t t = o.fontSize == "compact" ? compact : o.fontSize == "large" ? large : normal;
  return o.dys ? t * 115 / 100 : t;
}

// The content must be XML already: nothing is escaped here. The closing newline is part of the
// result, and callers that put the paragraph inside a cell or a text box cut off exactly that one
// character.
std::string p(std::string_view style, const std::string& contenu) {
  return "<text:p text:style-name=\"" + std::string(style) + "\">" + contenu + "</text:p>\n";
}

// Looks only at the part before the first comma, so that payload bytes cannot match by chance. The
// "svg" test also catches "image/svg+xml", and a type not named here counts as png.
std::string image_extension(std::string_view data) {
  const std::string entete(data.substr(0, data.find(',')));
  if (entete.find("image/jpeg") != std::string::npos) return "jpg";
  for (const char* e : {"gif", "webp", "svg"})
    if (entete.find(std::string("image/") + e) != std::string::npos) return e;
  return "png";
}

// ---- ODF text ---------------------------------------------------------------------------

std::string styles_odt(const PrintOptions& o) {
  std::string s(DECLARATION);
  s += "<office:document-styles" + std::string(NS_OFFICE) + std::string(NS_STYLE) + std::string(NS_FO) +
       std::string(NS_SVG) + std::string(VERSION) + ">\n";
  s += POLICES;
  // This default applies to every paragraph style of the document, so the automatic styles state a
  // font size only where theirs differs.
  s += "<office:styles><style:default-style style:family=\"paragraph\"><style:paragraph-properties "
       "fo:margin-bottom=\"0.2cm\" fo:line-height=\"115%\"/><style:text-properties style:font-name=\"Georgia\" "
       "fo:font-size=\"" +
       dixiemes(corps(o, 100, 115, 130)) + "pt\"/></style:default-style></office:styles>\n";
  // An A4 page less 2 cm on either side leaves 17 cm for the text. The table width, its two
  // columns and the 16 cm limit for pictures all rely on that figure.
  s += "<office:automatic-styles><style:page-layout style:name=\"PL1\"><style:page-layout-properties "
       "fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" style:print-orientation=\"portrait\" fo:margin-top=\"2cm\" "
       "fo:margin-bottom=\"2cm\" fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/></style:page-layout>"
       "</office:automatic-styles>\n";
  s += "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PL1\"/>"
       "</office:master-styles>\n</office:document-styles>\n";
  return s;
}

std::string styles_auto_odt(const PrintOptions& o) {
  const std::uint64_t c = corps(o, 100, 115, 130);
  // An empty argument leaves out the whole properties element, so such a style simply inherits
  // from the default one.
  const auto para = [](const char* nom, const std::string& paragraphe, const std::string& texte) {
    std::string s = std::string("<style:style style:name=\"") + nom + "\" style:family=\"paragraph\">";
    if (!paragraphe.empty()) s += "<style:paragraph-properties " + paragraphe + "/>";
    if (!texte.empty()) s += "<style:text-properties " + texte + "/>";
    return s + "</style:style>\n";
  };
  std::string s = "<office:automatic-styles>\n";
  // Written out by hand because tab stops are a child element, which the helper above cannot
  // produce. The stops at 8.5 and 16.5 cm place the class in the middle of the 17 cm line and end
  // the date near its right edge.
  s += "<style:style style:name=\"P_entete\" style:family=\"paragraph\"><style:paragraph-properties "
       "fo:margin-bottom=\"0.4cm\"><style:tab-stops><style:tab-stop style:position=\"8.5cm\" style:type=\"center\"/>"
       "<style:tab-stop style:position=\"16.5cm\" style:type=\"right\"/></style:tab-stops></style:paragraph-properties>"
       "<style:text-properties fo:font-size=\"" +
       dixiemes(c * 9 / 10) + "pt\"/></style:style>\n";
  // Headings follow the body size instead of having a fixed one: 115 * 13 / 10 gives 149, so a
  // 14.9 pt title over an 11.5 pt body.
  s += para("P_titre", "fo:margin-top=\"0cm\" fo:margin-bottom=\"0.2cm\"",
            "fo:font-size=\"" + dixiemes(c * 13 / 10) + "pt\" fo:font-weight=\"bold\"");
  s += para("P_consigne", "fo:margin-bottom=\"0.3cm\"", "fo:font-style=\"italic\"");
  s += para("P_texte", "fo:margin-bottom=\"0.3cm\" fo:line-height=\"150%\"", "");
  s += para("P_audio", "fo:margin-bottom=\"0.4cm\"", "fo:font-weight=\"bold\"");
  s += para("P_q", std::string("fo:margin-top=\"") + (o.dys ? "0.4cm" : "0.25cm") + "\" fo:margin-bottom=\"0.1cm\"",
            "fo:font-weight=\"bold\"");
  // With the dys option options and key lines stand further apart. The same value goes above and
  // below a paragraph, so the list stays evenly spaced.
  const std::string m_opt = o.dys ? "0.12cm" : "0.03cm";
  s += para("P_opt", "fo:margin-top=\"" + m_opt + "\" fo:margin-bottom=\"" + m_opt + "\" fo:margin-left=\"0.7cm\"", "");
  s += para("P_rep", "fo:margin-bottom=\"0.1cm\" fo:margin-left=\"0.7cm\"", "");
  const std::string m_cle = o.dys ? "0.2cm" : "0.05cm";
  s += para("P_cle", "fo:margin-top=\"" + m_cle + "\" fo:margin-bottom=\"" + m_cle + "\"", "");
  // The key's heading starts its page and reads as a heading, like the title.
  s += para("P_saut", "fo:break-before=\"page\" fo:margin-bottom=\"0.2cm\"",
            "fo:font-size=\"" + dixiemes(c * 13 / 10) + "pt\" fo:font-weight=\"bold\"");
  s += para("P_g", "", "fo:font-weight=\"bold\"");
  s += para("P_th", "", "fo:font-weight=\"bold\"");
  s += para("P_hs", "fo:margin-bottom=\"0.3cm\"", "");
  // A map's labels to place, in one framed paragraph that its heading never leaves.
  s += para("P_etiquettes_titre", "fo:margin-top=\"0.25cm\" fo:margin-bottom=\"0.1cm\" fo:keep-with-next=\"always\"",
            "fo:font-weight=\"bold\"");
  s += para("P_etiquettes", "fo:margin-bottom=\"0.2cm\" fo:padding=\"0.15cm\" fo:border=\"0.5pt solid #999999\"", "");
  // The table's 17 cm is the sum of the two columns below, 6 and 11 cm; change one and the others
  // must follow, as must the picture boxes in CorpsOdt::matching.
  s += "<style:style style:name=\"T_match\" style:family=\"table\"><style:table-properties table:align=\"left\" "
       "style:width=\"17cm\"/></style:style>\n";
  s += "<style:style style:name=\"T_colA\" style:family=\"table-column\"><style:table-column-properties "
       "style:column-width=\"6cm\"/></style:style>\n";
  s += "<style:style style:name=\"T_colB\" style:family=\"table-column\"><style:table-column-properties "
       "style:column-width=\"11cm\"/></style:style>\n";
  s += "<style:style style:name=\"TC_th\" style:family=\"table-cell\"><style:table-cell-properties fo:padding=\"0.1cm\" "
       "fo:border-bottom=\"0.5pt solid #999999\"/></style:style>\n";
  s += "<style:style style:name=\"TC_g\" style:family=\"table-cell\"><style:table-cell-properties fo:padding=\"0.1cm\" "
       "fo:padding-right=\"0.4cm\" fo:border-right=\"0.5pt solid #cccccc\"/></style:style>\n";
  s += "<style:style style:name=\"TC_d\" style:family=\"table-cell\"><style:table-cell-properties fo:padding=\"0.1cm\" "
       "fo:padding-left=\"0.4cm\"/></style:style>\n";
  return s + "</office:automatic-styles>\n";
}

// A text in XML: escaped, its breaks as line breaks, its pictures drawn in the line, scaled
// into the box; a picture that did not decode is named by its file.
struct EcrireOdf {
  // References only, so a writer must not outlive the model, the options, the picture list or the
  // counter it was made with.
  const PrintModel& m;
  const PrintOptions& o;
  const std::vector<ImageOdf>& images;
  // Copies made by avec or by hand still point to this one counter, which keeps frame names unique
  // over the whole document. It also lets the const call operator count.
  int& cadres;
  std::uint64_t largeur_max = 50, hauteur_max = 40;  // tenths of a centimetre
  // For key lines: pictures are held to 3 by 2 cm, and the two limits above are then ignored.
  bool cle = false;

  // Leaves the splitting to ecrire_texte and supplies three things: how to escape, what a break
  // looks like and how to draw picture number index. An empty answer means the picture is not in
  // the package. The model's size is read only once the picture was found, so the index is known
  // to lie in the list.
  std::string operator()(const std::string& texte) const {
    return ecrire_texte(texte, m, o, {esc, "<text:line-break/>", [&](std::size_t index) -> std::optional<std::string> {
                          const ImageOdf* i = image_de(images, IMAGE_DE_TEXTE + index);
                          if (!i) return std::nullopt;
                          const ImageDoc& d = m.images[index];
                          return image_xml(*i, taille_image_dans(d.w, d.h, cle ? 30 : largeur_max, cle ? 20 : hauteur_max),
                                           " text:anchor-type=\"as-char\"", ++cadres);
                        }});
  }
  // Gives a copy with another box and leaves the original as it was, so a larger box lasts for one
  // call: questions use 15 by 6 cm while their options keep the default 5 by 4.
  EcrireOdf avec(std::uint64_t largeur, std::uint64_t hauteur) const {
    EcrireOdf e = *this;
    e.largeur_max = largeur;
    e.hauteur_max = hauteur;
    return e;
  }
};

// Collects the body of the text document in one string, which the caller also writes to directly;
// what is appended first comes first in the document.
struct CorpsOdt {
  const PrintOptions& o;
  const std::vector<ImageOdf>& images;
  const EcrireOdf& t;
  std::string s;
  int tables = 0;

  // The index must be the item's place in the whole model, not among the items shown, because a
  // hotspot's picture is stored under that number.
  void item(const Item& it, std::size_t index) {
    std::visit(Selon{
                   [&](const MultipleChoice& q) {
                     s += p("P_q", std::to_string(q.number) + ". " + t.avec(150, 60)(q.question));
                     // No-break blanks inside a short option: a line wraps between options only.
                     std::vector<std::string> opts;
                     for (std::size_t i = 0; i < q.options.size(); ++i)
                       opts.push_back(std::string(CASE) + "\xC2\xA0" + lettre(i) + ")\xC2\xA0" + t(option_collee(q.options[i])));
                     // How many options share a line is decided from the raw options, so that
                     // escapes and markup do not count as length; only the grouping works on the
                     // written ones. The gap uses text:s because a reader collapses ordinary runs
                     // of blanks into one.
                     for (const auto& g : grouper(opts, par_ligne(o.optionsParLigne, q.options)))
                       s += p("P_opt", joindre(g, "<text:s text:c=\"3\"/>"));
                   },
                   [&](const ShortAnswer& q) {
                     s += p("P_q", std::to_string(q.number) + ". " + t.avec(150, 60)(q.question));
                     s += p("P_rep", esc(tf(o, "Réponse :")) + " " + POINTS_55);
                     // Starts at 1 because the labelled line above is the first answer line: three
                     // lines asked for give that one and two of plain dots, and one gives no more.
                     for (std::size_t i = 1; i < lignes_reponse(q); ++i) s += p("P_rep", std::string(65, '.'));
                   },
                   [&](const Matching& q) { matching(q); },
                   [&](const Hotspot& q) {
                     // The height limit of 24 cm fits the 25.7 cm that the page has between its
                     // margins, so a tall map still stands on one page. A picture missing from the
                     // package is replaced by a line of text.
                     if (const ImageOdf* i = image_de(images, index))
                       s += p("P_hs", image_xml(*i, taille_image(q.image.w, q.image.h, 240),
                                                " text:anchor-type=\"as-char\"", ++t.cadres));
                     else
                       s += p("P_q", esc(remplacant_image(o, q.image)));
                     // The label box appears only if the item has labels to place; without this
                     // test an empty frame would be printed under its heading.
                     if (const auto etiquettes = etiquettes_a_placer(q); !etiquettes.empty()) {
                       std::vector<std::string> textes;
                       for (const auto& e : etiquettes) textes.push_back(t(e));
                       s += p("P_etiquettes_titre", esc(tf(o, "Étiquettes à placer :")));
                       s += p("P_etiquettes", joindre(textes, "<text:s text:c=\"2\"/>·<text:s text:c=\"2\"/>"));
                     }
                     // One numbered line per zone, counted from 1 in the order of the list.
                     for (std::size_t i = 0; i < q.zones.size(); ++i)
                       s += p("P_rep", std::to_string(i + 1) + ". " + POINTS_55);
                   },
               },
               it);
  }

  // Writes one table row per number, with the left entry as "1)" and the right one as a box to
  // fill and "1.". Both columns are numbered by place, so the pairs themselves do not show.
  void matching(const Matching& q) {
    const auto cellule = [](const char* style, const std::string& para) {
      return std::string("<table:table-cell table:style-name=\"") + style + "\" office:value-type=\"string\">" + para +
             "</table:table-cell>";
    };
    // Removes the newline that p adds. The text must not be empty, which holds for whatever p
    // returns.
    const auto enligne = [](const std::string& para) { return para.substr(0, para.size() - 1); };
    // Pictures fit their column: 6 cm and 11 cm less the cells' padding.
    const EcrireOdf gauche = t.avec(50, 40), droite_t = t.avec(60, 40);
    s += "<table:table table:name=\"Appariement" + std::to_string(++tables) + "\" table:style-name=\"T_match\">\n";
    s += "<table:table-column table:style-name=\"T_colA\"/><table:table-column table:style-name=\"T_colB\"/>\n";
    s += "<table:table-row>" + cellule("TC_th", enligne(p("P_th", gauche(q.leftTitle)))) +
         cellule("TC_th", enligne(p("P_th", droite_t(q.rightTitle)))) + "</table:table-row>\n";
    // The longer side sets the number of rows: with three entries on the left and five on the
    // right, rows 4 and 5 get an empty paragraph in the left cell. Without the bounds checks below
    // the shorter list would be read past its end.
    const std::size_t n = std::max(q.left.size(), q.right.size());
    for (std::size_t i = 0; i < n; ++i) {
      const std::string num = std::to_string(i + 1);
      const std::string droite = i < q.right.size() ? "<text:p>" + std::string(CASE) + "&#160;&#160;" + num + ". " +
                                                          droite_t(q.right[i].text) + "</text:p>"
                                                    : "<text:p/>";
      s += "<table:table-row>" +
           cellule("TC_g", enligne(p("P_g", i < q.left.size() ? num + ") " + gauche(q.left[i]) : ""))) +
           cellule("TC_d", droite) + "</table:table-row>\n";
    }
    s += "</table:table>\n";
  }
};

// ---- ODF presentation -------------------------------------------------------------------

std::string styles_odp() {
  std::string s(DECLARATION);
  s += "<office:document-styles" + std::string(NS_OFFICE) + std::string(NS_STYLE) + std::string(NS_FO) +
       std::string(NS_DRAW) + std::string(NS_SVG) + std::string(VERSION) + ">\n";
  s += POLICES;
  s += "<office:styles>\n";
  s += "<style:style style:name=\"dp1\" style:family=\"drawing-page\"><style:drawing-page-properties "
       "draw:background-size=\"border\" draw:fill=\"solid\" draw:fill-color=\"#ffffff\"/></style:style>\n";
  s += "<style:default-style style:family=\"graphic\"><style:graphic-properties draw:stroke=\"none\" "
       "draw:fill=\"none\"/></style:default-style>\n";
  s += "</office:styles>\n";
  // A slide is 28 by 21 cm. The 1.27 cm side margins leave the 25.4 cm used as width by both the
  // title and the body box.
  s += "<office:automatic-styles><style:page-layout style:name=\"PM1\"><style:page-layout-properties "
       "fo:page-width=\"28cm\" fo:page-height=\"21cm\" fo:margin-top=\"1cm\" fo:margin-bottom=\"1cm\" "
       "fo:margin-left=\"1.27cm\" fo:margin-right=\"1.27cm\" fo:background-color=\"#ffffff\"/></style:page-layout>"
       "</office:automatic-styles>\n";
  s += "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\"/>"
       "</office:master-styles>\n</office:document-styles>\n";
  return s;
}

// Only opens the page: whoever calls it writes the closing tag and passes a number not used
// before, since the number becomes the page's name.
std::string ouvrir_page(int n) {
  return "<draw:page draw:name=\"page" + std::to_string(n) +
         "\" draw:style-name=\"dp1\" draw:master-page-name=\"Default\">\n";
}

// Room on a slide: the title box holds about two lines of 32 pt (40 characters each); the
// body box, 25.4 x 16.4 cm, is filled line by line at the body size.
constexpr glong TITRE_MAX = 60;
// The shortened title is kept well below the limit, because the whole title follows in the body
// anyway.
constexpr glong TITRE_COURT = 40;
constexpr std::uint64_t HAUTEUR_CORPS = 1640;  // hundredths of a centimetre
// The body runs from 3.6 to 20 cm down the slide. These figures repeat the position and size
// written for the body frame in diapo, and both have to be changed together.
constexpr std::uint64_t CORPS_HAUT = 360, CORPS_BAS = CORPS_HAUT + HAUTEUR_CORPS;
// The left edge at 1.27 cm plus 25.4 cm of width gives the right edge at 26.67 cm.
constexpr std::uint64_t CORPS_GAUCHE = 127, CORPS_DROITE = 2667;
constexpr std::uint64_t IMAGE_DIAPO_L = 80, IMAGE_DIAPO_H = 40;  // tenths of a centimetre

// Counts characters rather than bytes, so an accented letter counts once. The byte length is
// passed along because a view need not end in a zero.
glong longueur(std::string_view t) { return g_utf8_strlen(t.data(), static_cast<gssize>(t.size())); }

// The first words of a text, up to `max` characters, followed by "…".
std::string raccourci(const std::string& t, glong max) {
  // This test is also the guard for the next line: walking `max` characters ahead is allowed only
  // in a text that has that many.
  if (longueur(t) <= max) return t;
  const char* fin = g_utf8_offset_to_pointer(t.c_str(), max);
  std::string debut(t.c_str(), fin);
  // Goes back to the last blank so as not to cut a word, but only if more than half of the text
  // remains. With a limit of 10, "The water cycle" is first cut to "The water " and ends as "The
  // water…", while "Photosynthesis" has no blank and becomes "Photosynth…".
  const auto blanc = debut.find_last_of(' ');
  if (blanc != std::string::npos && blanc > debut.size() / 2) debut.erase(blanc);
  while (!debut.empty() && (debut.back() == ' ' || debut.back() == ',' || debut.back() == ':')) debut.pop_back();
  return debut + "…";
}

// Height of one body paragraph without pictures in hundredths of a centimetre: its wrapped
// lines at the body size (a character about half the size wide, a line 1.2 times the size
// high) and the paragraph's spacing.
std::uint64_t hauteur_paragraphe(const std::string& texte, std::size_t nb_images, std::uint64_t taille_dixiemes_pt) {
  // A tenth of a point is 0.353 hundredths of a centimetre. At 16 pt, 160 * 353 * 12 / 10 / 1000
  // gives a line height of 67, thus 0.67 cm.
  const std::uint64_t ligne = taille_dixiemes_pt * 353 * 12 / 10 / 1000;                        // 1/100 cm
  // At 16 pt this gives 89 characters for the body's 25.4 cm. The lower bound of 1 keeps the
  // division further down from ever dividing by zero.
  const std::uint64_t par_ligne = std::max<std::uint64_t>(1, 2540 * 2 * 1000 / (taille_dixiemes_pt * 353));
  std::uint64_t h = 30;
  std::uint64_t lignes = 0;
  for (const auto& m : morceaux(texte, nb_images)) {
    // Rounds up: 100 characters at 89 per line make two lines. A break adds a line on top of the
    // text before and after it, so the estimate leans towards too tall. Pictures add nothing here.
    if (m.genre == Morceau::Genre::Texte) lignes += (static_cast<std::uint64_t>(longueur(m.texte)) + par_ligne - 1) / par_ligne;
    else if (m.genre == Morceau::Genre::Saut) lignes += 1;
  }
  // An empty paragraph still takes one line: at 16 pt that is 30 + 67 = 97.
  return h + std::max<std::uint64_t>(1, lignes) * ligne;
}

// The lines a text wraps to in a frame `largeur` wide when each character is `car` wide: a
// line breaks at the last blank that fits, a word longer than a line is cut.
std::uint64_t lignes_enroulees(std::string_view texte, std::uint64_t largeur, std::uint64_t car) {
  // The character width must not be zero. A frame narrower than one character still counts one per
  // line, otherwise the loop that cuts long words would make no headway.
  const std::uint64_t par_ligne = std::max<std::uint64_t>(1, largeur / car);
  std::uint64_t lignes = 1, colonne = 0;
  std::size_t i = 0;
  while (i < texte.size()) {
    // Without a further blank the word runs to the end of the text; the next start then lies past
    // the end, which stops the loop.
    const std::size_t fin = std::min(texte.find(' ', i), texte.size());
    auto mot = static_cast<std::uint64_t>(longueur(texte.substr(i, fin - i)));
    i = fin + 1;
    if (mot == 0) continue;
    // The 1 stands for the blank before the word. It counts only when the word stays on the line;
    // a word that opens a new line has none before it.
    if (colonne > 0 && colonne + 1 + mot > par_ligne) {
      ++lignes;
      colonne = 0;
    } else if (colonne > 0) {
      ++colonne;
    }
    // Fills line after line with a word that is too long. With 10 characters per line, one of 25
    // leaves 15, then 5, and so adds two lines and stands at column 5.
    for (; colonne + mot > par_ligne; colonne = 0, ++lignes) mot -= par_ligne - colonne;
    colonne += mot;
  }
  return lignes;
}

// Lays lines out over slides and appends finished pages to its string. The work goes from diapo
// through couper, which cuts tall lines, to hauteur_ligne, which decides where a page ends, and
// then to a text box or to rangees. Measuring and drawing in rows share disposer, so that a row
// takes the height that was planned for it.
struct Diapos {
  const PrintModel& m;
  const EcrireOdf& t;
  std::uint64_t taille;  // body size, tenths of a point
  std::string s;
  // The number of the last slide written. It can be set from outside, so that a second instance
  // goes on counting after the first.
  int n = 0;

  // A slide's text box cannot hold a picture: a line that shows pictures is laid out as rows
  // of frames instead, text and pictures side by side, wrapping at the body's right edge, its
  // pictures at most `image_h` tenths of a centimetre high. Answers the height the line
  // takes; writes its frames from `y` down when `sortie` is given.
  std::uint64_t disposer(const LigneDiapo& l, const std::string& style, std::uint64_t y, std::uint64_t image_h,
                         std::string* sortie) const {
    const std::uint64_t ligne_h = taille * 353 * 12 / 10 / 1000;  // 1/100 cm
    // A character as wide as a bold one of a wide font (0.7 of the size): a frame made for its
    // text holds it on no more lines than counted here, whatever font the reader has.
    const std::uint64_t car = taille * 353 * 7 / 10 / 1000 + 1;  // 1/100 cm, rounded up
    // A second-level line moves in by 1.2 cm, the same as the margin of P_retrait, which rows do
    // not use.
    const std::uint64_t gauche = CORPS_GAUCHE + (l.niveau ? 120 : 0);
    // The pen: x runs along the row and haut is the row's top. The row starts one text line high
    // and grows with the tallest thing put into it.
    std::uint64_t x = gauche, haut = y, rangee_h = ligne_h;
    // Goes down by the height the row has reached plus a gap of 0.2 cm, so everything in the row
    // must be placed before this is called.
    const auto a_la_ligne = [&] {
      haut += rangee_h + 20;
      x = gauche;
      rangee_h = ligne_h;
    };
    // Text is gathered here until a picture, a break or the end of the line, so that neighbouring
    // pieces share one frame.
    std::string texte;
    const auto vider = [&] {
      // Blanks alone, such as those between two pictures, give no frame and leave the pen where it
      // is.
      if (texte.find_first_not_of(' ') == std::string::npos) {
        texte.clear();
        return;
      }
      // A text run gets the width of its characters, with room to spare; one that finds too
      // little room beside a picture starts the next row. Its frame is as high as every line
      // the text wraps to.
      const auto n = static_cast<std::uint64_t>(longueur(texte));
      // At 16 pt a character counts 40, so ten of them ask for 440, that is 4.4 cm with 0.4 cm of
      // room to spare.
      const std::uint64_t besoin = n * car + 40;
      if (x > gauche && CORPS_DROITE - x < std::min<std::uint64_t>(besoin, 800)) a_la_ligne();
      const std::uint64_t largeur = std::min(CORPS_DROITE - x, besoin);
      // The same character width sets both the frame's width and its number of lines; if they
      // differed, the height would no longer suit the width.
      const std::uint64_t hauteur = lignes_enroulees(texte, largeur, car) * ligne_h;
      rangee_h = std::max(rangee_h, hauteur);
      if (sortie) {
        // Only a text longer than a whole slide is cut at the body's foot.
        const std::uint64_t cadre_h = haut < CORPS_BAS ? std::min(hauteur, CORPS_BAS - haut) : hauteur;
        // Escaping is enough at this point, since breaks and pictures were split off before the
        // text got here. The newline p adds is cut off inside the box.
        const std::string para = p(style, esc(texte));
        *sortie += "<draw:frame draw:style-name=\"grTexte\" svg:x=\"" + cm_centiemes(x) + "\" svg:y=\"" +
                   cm_centiemes(haut) + "\" svg:width=\"" + cm_centiemes(largeur) + "\" svg:height=\"" +
                   cm_centiemes(cadre_h) + "\"><draw:text-box>" + para.substr(0, para.size() - 1) +
                   "</draw:text-box></draw:frame>\n";
      }
      x += largeur;
      texte.clear();
    };
    for (const auto& piece : morceaux(l.texte, m.images.size())) {
      if (piece.genre == Morceau::Genre::Texte) {
        texte += piece.texte;
      } else if (piece.genre == Morceau::Genre::Saut) {
        // A break starts a new row: the line's frames grow with its lines.
        vider();
        // Called after the text was flushed, as the new row must start below whatever height that
        // text gave the old one. Two breaks in a row leave one empty row.
        a_la_ligne();
      } else if (const ImageOdf* im = image_de(t.images, IMAGE_DE_TEXTE + piece.image)) {
        // The text before the picture has to be placed first: it decides where the picture starts.
        vider();
        const ImageDoc& d = m.images[piece.image];
        const TailleImage ti = taille_image_dans(d.w, d.h, IMAGE_DIAPO_L, image_h);
        // Sizes come in tenths and the pen counts hundredths, hence the factor 10. A picture
        // already at the left edge stays there, since another row would offer no more width.
        if (x > gauche && x + ti.largeur * 10 > CORPS_DROITE) a_la_ligne();
        if (sortie)
          *sortie += image_xml(*im, ti, " svg:x=\"" + cm_centiemes(x) + "\" svg:y=\"" + cm_centiemes(haut) + "\"",
                               ++t.cadres) + "\n";
        // Leaves 0.3 cm between the picture and what follows it.
        x += ti.largeur * 10 + 30;
        rangee_h = std::max<std::uint64_t>(rangee_h, ti.hauteur * 10);
      } else {
        // A picture that is not in the package turns into words that join the running text and
        // wrap with it.
        texte += remplacant_image(t.o, m.images[piece.image]);
      }
    }
    vider();
    // The height includes the last row but no space after it; callers add the 30 for the distance
    // between lines themselves.
    return haut + rangee_h - y;
  }

  // The pictures' height that lets the line fit the body: smaller pictures only for a line
  // that would not fit a slide of its own.
  std::uint64_t image_h(const LigneDiapo& l) const {
    // Tries 4, 3, 2 and 1.5 cm with a dry run of the layout and takes the first height at which
    // the line fits one slide. If none does, 1 cm is used whether it fits or not.
    for (std::uint64_t h : {IMAGE_DIAPO_H, std::uint64_t{30}, std::uint64_t{20}, std::uint64_t{15}})
      if (disposer(l, "", 0, h, nullptr) + 30 <= HAUTEUR_CORPS) return h;
    return 10;
  }

  // The height a line takes in the body, laid out either way.
  std::uint64_t hauteur_ligne(const LigneDiapo& l) const {
    // A line without pictures may still be laid out in rows, when another line on its slide has
    // one. Which of the two happens is unknown while the pages are being filled, so the taller
    // estimate counts.
    const std::uint64_t en_rangees = disposer(l, "", 0, image_h(l), nullptr) + 30;
    if (texte_a_image(l.texte)) return en_rangees;
    return std::max(en_rangees, hauteur_paragraphe(l.texte, m.images.size(), taille));
  }

  // Also true for a picture that did not decode: the test looks at the text alone, not at the
  // package.
  bool texte_a_image(const std::string& texte) const {
    for (const auto& x : morceaux(texte, m.images.size()))
      if (x.genre == Morceau::Genre::Image) return true;
    return false;
  }

  void rangees(const std::vector<LigneDiapo>& lignes, bool premiere_question) {
    std::uint64_t y = CORPS_HAUT;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
      // Indented lines get P_corps as well, because disposer has already moved their frames in; a
      // style with its own margin would indent them twice.
      const std::string style = premiere_question && i == 0 ? "P_question" : "P_corps";
      // The 30 matches what hauteur_ligne adds per line, so the rows end where the page filling
      // expected.
      y += disposer(lignes[i], style, y, image_h(lignes[i]), &s) + 30;
    }
  }

  // The height a piece of a line takes laid out as it will be, pictures at their full size.
  std::uint64_t hauteur_morceau(const LigneDiapo& l) const {
    // Measures pictures at their full 4 cm instead of the size image_h might choose, so that a
    // long line is cut before its pictures are made smaller.
    if (texte_a_image(l.texte)) return disposer(l, "", 0, IMAGE_DIAPO_H, nullptr) + 30;
    return hauteur_paragraphe(l.texte, m.images.size(), taille);
  }

  // A line too tall for one slide, cut between words (or at its breaks, a picture staying
  // whole with the word it touches) into lines that each fit one with room to spare: the
  // estimate of a line's width is no measure.
  std::vector<LigneDiapo> couper(const LigneDiapo& l) const {
    // A line that fits comes back untouched, with its blanks and breaks; only cut lines are
    // trimmed.
    if (hauteur_ligne(l) <= HAUTEUR_CORPS) return {l};
    // Three quarters of the body, 1230 of 1640 hundredths.
    constexpr std::uint64_t PLEIN = HAUTEUR_CORPS * 3 / 4;
    std::vector<LigneDiapo> r;
    std::string courant;
    // Closes the current piece: blanks and breaks at both ends go, a piece with nothing else is
    // dropped, and the level is passed on so that every part keeps its indent.
    const auto garder = [&] {
      const auto debut = courant.find_first_not_of(" \n");
      if (debut != std::string::npos)
        r.push_back({courant.substr(debut, courant.find_last_not_of(" \n") - debut + 1), l.niveau});
      courant.clear();
    };
    std::size_t i = 0;
    while (i < l.texte.size()) {
      // One word with the blanks or the break that follow it.
      std::size_t fin = l.texte.find_first_of(" \n", i);
      // Takes the blanks along with the word, so the pieces join up again without loss. Each round
      // moves on by at least one character, even when the text starts with blanks, so the loop
      // ends and the word is never empty.
      fin = fin == std::string::npos ? l.texte.size() : l.texte.find_first_not_of(" \n", fin);
      if (fin == std::string::npos) fin = l.texte.size();
      const std::string mot = l.texte.substr(i, fin - i);
      // Closing punctuation stays with the word before it (the room to spare takes it).
      const bool colle = std::string_view(":;!?)]").find(mot.front()) != std::string_view::npos;
      // The check comes before the word is added, so the piece is closed while it still fits. An
      // empty piece is not closed: a single word that is too tall on its own goes in whole.
      if (!courant.empty() && !colle && hauteur_morceau({courant + mot, l.niveau}) > PLEIN) garder();
      courant += mot;
      i = fin;
    }
    garder();
    // A line of nothing but blanks and breaks leaves no piece; it is then returned as it came
    // rather than lost.
    return r.empty() ? std::vector<LigneDiapo>{l} : r;
  }

  // One or more slides: a title too long for its box, or holding a break or a picture, is
  // shortened and given whole as the first body line; lines that overflow the body go on to
  // a next slide under the same title, a line taller than a slide cut over several.
  void diapo(const std::string& titre, std::vector<LigneDiapo> entree, bool titre_gras = false) {
    std::string court = titre;
    // The title box holds text only: a title's picture is drawn in the body line below it.
    std::string plat;
    for (char c : texte_plat(titre, m.images.size(), ""))
      if (c != ' ' || (!plat.empty() && plat.back() != ' ')) plat += c;
    while (!plat.empty() && plat.back() == ' ') plat.pop_back();
    // The length is measured on the plain title, after runs of blanks were reduced to one. A title
    // with a break or a picture takes this way even when short, and raccourci then returns its
    // plain words unchanged.
    if (texte_riche(titre, m.images.size()) || longueur(plat) > TITRE_MAX) {
      court = raccourci(plat, TITRE_COURT);
      // The original title goes in front, with its breaks and pictures, and the flag below makes
      // that first line bold like a question.
      entree.insert(entree.begin(), {titre, 0});
      titre_gras = true;
    }
    std::vector<LigneDiapo> lignes;
    for (const auto& l : entree)
      for (auto& morceau : couper(l)) lignes.push_back(std::move(morceau));
    // Starts with one empty page, so a title without any lines still gets its slide.
    std::vector<std::vector<LigneDiapo>> pages{{}};
    std::uint64_t h = 0;
    for (const auto& l : lignes) {
      const std::uint64_t hl = hauteur_ligne(l);
      // A page that is still empty takes the line whatever its height; otherwise a line that is
      // too tall would leave a blank slide before it. With heights of 700 each, two lines make
      // 1400 and the third opens a new page.
      if (h + hl > HAUTEUR_CORPS && !pages.back().empty()) {
        pages.emplace_back();
        h = 0;
      }
      pages.back().push_back(l);
      h += hl;
    }
    for (std::size_t k = 0; k < pages.size(); ++k) {
      s += ouvrir_page(++n);
      s += "<draw:frame presentation:style-name=\"prTitre\" presentation:class=\"title\" svg:x=\"1.27cm\" "
           "svg:y=\"0.7cm\" svg:width=\"25.4cm\" svg:height=\"2.6cm\"><draw:text-box>" +
           p("P_titre", esc(court)).substr(0, p("P_titre", esc(court)).size() - 1) + "</draw:text-box></draw:frame>\n";
      // One picture is enough to put the entire page into rows, since a text box and loose frames
      // would overlap. The other pages of the same title keep the ordinary text box.
      if (std::any_of(pages[k].begin(), pages[k].end(), [&](const LigneDiapo& l) { return texte_a_image(l.texte); })) {
        rangees(pages[k], titre_gras && k == 0);
      } else {
        s += "<draw:frame presentation:style-name=\"prCorps\" presentation:class=\"outline\" svg:x=\"1.27cm\" "
             "svg:y=\"3.6cm\" svg:width=\"25.4cm\" svg:height=\"16.4cm\"><draw:text-box>\n";
        // Gives the text box a paragraph even when the slide has only a title.
        if (pages[k].empty()) s += p("P_corps", "");
        for (std::size_t i = 0; i < pages[k].size(); ++i) {
          const auto& l = pages[k][i];
          const bool question = titre_gras && k == 0 && i == 0;
          s += p(question ? "P_question" : l.niveau ? "P_retrait" : "P_corps", t(l.texte));
        }
        s += "</draw:text-box></draw:frame>\n";
      }
      s += "</draw:page>\n";
    }
  }
};

}  // namespace

std::string esc(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    // XML 1.0 allows no control characters except tab, newline and carriage return, not even as
    // escapes; one of them would make the whole member unreadable, so they are dropped.
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    // U+FFFE and U+FFFF are no XML characters either.
    if (c == 0xEF && i + 2 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(t[i + 2]) & 0xFE) == 0xBE) {
      // Skips the rest of the three-byte sequence; the loop's own step accounts for the first
      // byte. The mask 0xFE lets BE and BF, the last bytes of the two characters, pass as one
      // test.
      i += 2;
      continue;
    }
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      default: r += static_cast<char>(c);
    }
  }
  return r;
}

// Works on whole numbers only, so the sign is a point in every locale, as XML needs: 115 gives
// "11.5" and 100 gives "10".
std::string dixiemes(std::uint64_t t) {
  return t % 10 ? std::to_string(t / 10) + "." + std::to_string(t % 10) : std::to_string(t / 10);
}

namespace {

// The bytes of a data address's payload, none when it has no comma or does not decode.
std::optional<std::string> octets_data(const std::string& data) {
  const auto virgule = data.find(',');
  if (virgule == std::string::npos) return std::nullopt;
  std::string charge = data.substr(virgule + 1);
  // The payload ends at a second comma if there is one; what follows it is ignored.
  charge = charge.substr(0, charge.find(','));
  const auto debut = charge.find_first_not_of(" \t\n\r\f\v");
  charge = debut == std::string::npos ? "" : charge.substr(debut, charge.find_last_not_of(" \t\n\r\f\v") - debut + 1);
  try {
    std::string octets = reglages::decoder_base64(charge);
    // An empty payload counts as no picture, so no member of zero bytes gets into the package.
    if (octets.empty()) return std::nullopt;
    return octets;
  } catch (const reglages::ErreurBase64&) {
    return std::nullopt;
  }
}

// A picture's package member: the safe bare file name, an image extension added when missing,
// a counter when the name is already taken.
std::string membre_image(const std::string& fichier, const std::string& data, std::set<std::string>& pris) {
  // Cuts at either kind of slash, so a path written on another system also loses its folders
  // before the name is cleaned.
  const auto sep = fichier.find_last_of("/\\");
  std::string nom = fichiers::nom_fichier_sur(sep == std::string::npos ? fichier : fichier.substr(sep + 1));
  if (!fichiers::a_extension_image(nom)) nom += "." + image_extension(data);
  const auto point = nom.rfind('.');
  const std::string tronc = nom.substr(0, point), ext = nom.substr(point);
  // The number goes before the extension, which decides the media type: a second "map.png" becomes
  // "map-2.png", a third "map-3.png". The set belongs to the caller, so hotspot pictures and text
  // pictures cannot take each other's names.
  for (int n = 2; pris.count(nom); ++n) nom = tronc + "-" + std::to_string(n) + ext;
  pris.insert(nom);
  return "Pictures/" + nom;
}

}  // namespace

// Takes the hotspot pictures alone, with a set of names of its own, so its member names are
// settled without regard to pictures in texts.
std::vector<ImageOdf> images_hotspot(const std::vector<Item>& items) {
  std::set<std::string> pris;
  return images_paquet(items, {}, pris);
}

// Hotspots come first and thus get first choice of their names. Pictures without data, or with
// data that does not decode, are left out without an error; a renderer notices when image_de finds
// nothing.
std::vector<ImageOdf> images_paquet(const std::vector<Item>& items, const std::vector<ImageDoc>& images,
                                    std::set<std::string>& pris) {
  std::vector<ImageOdf> r;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* h = std::get_if<Hotspot>(&items[i]);
    if (!h || !h->image.data) continue;
    auto octets = octets_data(*h->image.data);
    if (!octets) continue;
    // The key is the place in this very list, so whoever looks the picture up must count in the
    // same list.
    r.push_back({i, membre_image(h->image.fichier, *h->image.data, pris), std::move(*octets)});
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!images[i].data) continue;
    auto octets = octets_data(*images[i].data);
    if (!octets) continue;
    // Named by its place, never by its file name: the name may be the answer.
    r.push_back({IMAGE_DE_TEXTE + i, membre_image("image" + std::to_string(i + 1), *images[i].data, pris), std::move(*octets)});
  }
  return r;
}

std::string hs_mime(std::string_view nom) {
  std::string n(nom);
  // Lower case first, so "MAP.JPG" is known as a JPEG. An unknown extension counts as png, in line
  // with image_extension.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto fin = [&](std::string_view e) { return n.size() >= e.size() && n.compare(n.size() - e.size(), e.size(), e) == 0; };
  if (n.size() < 4) return "image/png";
  if (fin(".jpg") || fin(".jpeg")) return "image/jpeg";
  if (fin(".gif")) return "image/gif";
  if (fin(".svg")) return "image/svg+xml";
  if (fin(".webp")) return "image/webp";
  return "image/png";
}

TailleImage taille_image_dans(std::uint32_t w, std::uint32_t h, std::uint64_t largeur_max, std::uint64_t hauteur_max) {
  // A picture of unknown size fills the whole box; this also keeps zero out of the divisions
  // below.
  if (w == 0 || h == 0) return {largeur_max, hauteur_max};
  const auto arrondi = [](std::uint64_t num, std::uint64_t den) { return std::max<std::uint64_t>(1, (2 * num + den) / (2 * den)); };
  // Compares by cross-multiplying, without fractions. For 800 by 600 in a box of 50 by 40, 30000
  // <= 32000, so the width decides and the height of 37.5 is rounded to 38. The other side is at
  // least 1, and small pictures are enlarged to the box as well.
  if (largeur_max * h <= hauteur_max * w) return {largeur_max, arrondi(largeur_max * h, w)};
  return {arrondi(hauteur_max * w, h), hauteur_max};
}

TailleImage taille_image(std::uint32_t w, std::uint32_t h, std::uint64_t hauteur_max) {
  // Without a known size the picture gets 16 by 10 cm, not the full height the caller allows.
  if (w == 0 || h == 0) return {160, 100};
  return taille_image_dans(w, h, 160, hauteur_max);
}

std::vector<std::string> lignes_cle(const std::vector<Item>& items) {
  std::vector<std::string> r;
  // Joins each key entry into one line of text; the arrow is put in only where the entry asks for
  // it.
  for (const auto& l : cle_des_items(items)) r.push_back(l.debut + (l.fleche ? std::string(FLECHE) : "") + l.reponse);
  return r;
}

std::string render_odt(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  constexpr std::string_view TYPE = "application/vnd.oasis.opendocument.text";
  std::set<std::string> pris;
  // A key on its own draws no hotspot, so none is packed; pictures in texts stay, as the key lines
  // can show them.
  std::vector<ImageOdf> images = images_paquet(cle_seule ? std::vector<Item>{} : m.items, m.images, pris);
  int cadres = 0;
  const EcrireOdf t{m, o, images, cadres};
  // The copy differs in its smaller pictures only; it shares the list and the counter, so frames
  // in the key get names that follow those of the sheet.
  EcrireOdf t_cle = t;
  t_cle.cle = true;
  CorpsOdt corps{o, images, t, {}};
  // An alias of the builder's own string: what is written here and what corps.item adds end up in
  // one text, in the order of the calls.
  std::string& s = corps.s;
  s = std::string(DECLARATION) + "<office:document-content" + std::string(NS_OFFICE) + std::string(NS_TEXT) +
      std::string(NS_TABLE) + std::string(NS_STYLE) + std::string(NS_FO) + std::string(NS_SVG) +
      std::string(NS_DRAW) + std::string(NS_XLINK) + std::string(VERSION) + ">\n";
  s += styles_auto_odt(o);
  s += "<office:body><office:text>\n";
  const auto titre = [&](const std::string& texte) {
    s += "<text:h text:style-name=\"P_titre\" text:outline-level=\"1\">" + t.avec(160, 60)(texte) + "</text:h>\n";
  };
  const std::string corrige = tf(o, "Corrigé");
  if (cle_seule) {
    titre(m.title + std::string(TIRET_CADRATIN) + corrige);
    for (const auto& l : lignes_cle(m.items)) s += p("P_cle", t_cle(l));
  } else {
    // The tabs lead to the centred and the right-hand stop of P_entete, so the three fields depend
    // on that style.
    if (o.header)
      s += p("P_entete", esc(tf(o, "Nom :")) + " " + std::string(36, '.') + "<text:tab/>" + esc(tf(o, "Classe :")) +
                             " " + std::string(11, '.') + "<text:tab/>" + esc(tf(o, "Date :")) + " " +
                             std::string(12, '.'));
    titre(m.title);
    if (consigne_visible(m.instructions)) s += p("P_consigne", t.avec(160, 60)(*m.instructions));
    if (m.audio) s += p("P_audio", esc(ligne_audio(o, *m.audio)));
    if (consigne_visible(m.texte)) s += p("P_texte", t.avec(160, 60)(*m.texte));
    // Items that do not belong on the sheet are skipped, but i goes on counting them, which keeps
    // the picture keys right.
    for (std::size_t i = 0; i < m.items.size(); ++i)
      if (sur_la_fiche(m, m.items[i])) corps.item(m.items[i], i);
    // Any other value leaves the key out of the sheet; its heading starts a new page through
    // P_saut.
    if (o.answerKey == "lastPage") {
      s += "<text:h text:style-name=\"P_saut\" text:outline-level=\"2\">" + esc(corrige) + "</text:h>\n";
      for (const auto& l : lignes_cle(m.items)) s += p("P_cle", t_cle(l));
    }
  }
  s += "</office:text></office:body>\n</office:document-content>\n";
  // The pictures may be moved away only now: the writers above hold a reference to this list and
  // must not be used afterwards.
  return paquet(TYPE, styles_odt(o), std::move(s), std::move(images));
}

// Returns the finished package, not just its content member.
std::string contenu_odp(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  constexpr std::string_view TYPE = "application/vnd.oasis.opendocument.presentation";
  std::set<std::string> pris;
  std::vector<ImageOdf> images = images_paquet(cle_seule ? std::vector<Item>{} : m.items, m.images, pris);
  // Slides use larger sizes than paper: 16 pt as normal, or 18.4 with the dys option. Diapos
  // counts with the same number that goes into the styles, so estimate and display agree.
  const std::uint64_t corps_pt = corps(o, 140, 160, 180);
  const std::string taille = dixiemes(corps_pt) + "pt";
  std::string s = std::string(DECLARATION) + "<office:document-content" + std::string(NS_OFFICE) +
                  std::string(NS_TEXT) + std::string(NS_STYLE) + std::string(NS_FO) + std::string(NS_SVG) +
                  std::string(NS_DRAW) + std::string(NS_PRES) + std::string(NS_XLINK) + std::string(VERSION) + ">\n";
  s += "<office:automatic-styles>\n";
  s += "<style:style style:name=\"prTitre\" style:family=\"presentation\"><style:graphic-properties draw:fill=\"none\" "
       "draw:auto-grow-height=\"false\" draw:textarea-vertical-align=\"middle\"/></style:style>\n";
  s += "<style:style style:name=\"prCorps\" style:family=\"presentation\"><style:graphic-properties draw:fill=\"none\" "
       "draw:auto-grow-height=\"false\" draw:textarea-vertical-align=\"top\"/></style:style>\n";
  // No padding, because disposer gives a frame just the width and height of its text; a reader's
  // default padding would make the text wrap sooner than counted.
  s += "<style:style style:name=\"grTexte\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"none\" "
       "draw:fill=\"none\" draw:auto-grow-height=\"false\" draw:textarea-vertical-align=\"top\" fo:padding-top=\"0cm\" "
       "fo:padding-bottom=\"0cm\" fo:padding-left=\"0cm\" fo:padding-right=\"0cm\"/>"
       "</style:style>\n";
  s += "<style:style style:name=\"P_titre\" style:family=\"paragraph\"><style:text-properties fo:font-size=\"32pt\" "
       "fo:font-weight=\"bold\"/></style:style>\n";
  // The 0.3 cm below a paragraph is the 30 that hauteur_paragraphe adds.
  s += "<style:style style:name=\"P_corps\" style:family=\"paragraph\"><style:paragraph-properties "
       "fo:margin-bottom=\"0.3cm\"/><style:text-properties fo:font-size=\"" + taille + "\"/></style:style>\n";
  s += "<style:style style:name=\"P_question\" style:family=\"paragraph\"><style:paragraph-properties "
       "fo:margin-bottom=\"0.3cm\"/><style:text-properties fo:font-size=\"" + taille +
       "\" fo:font-weight=\"bold\"/></style:style>\n";
  s += "<style:style style:name=\"P_retrait\" style:family=\"paragraph\"><style:paragraph-properties "
       "fo:margin-bottom=\"0.3cm\" fo:margin-left=\"1.2cm\"/><style:text-properties fo:font-size=\"" + taille +
       "\"/></style:style>\n";
  s += "</office:automatic-styles>\n<office:body><office:presentation>\n";
  int cadres = 0;
  const EcrireOdf t{m, o, images, cadres};
  EcrireOdf t_cle = t;
  t_cle.cle = true;
  // Two builders, because the key draws its pictures smaller. Each has its own pages and its own
  // slide count.
  Diapos d{m, t, corps_pt, {}};
  Diapos d_cle{m, t_cle, corps_pt, {}};
  const auto cle = lignes_cle_diapo(lignes_cle(m.items));
  const std::string corrige = tf(o, "Corrigé");
  if (cle_seule) {
    d_cle.diapo(m.title + std::string(TIRET_CADRATIN) + corrige, cle);
    s += d_cle.s;
  } else {
    // The lines of the first slide, under the worksheet's title. They are gathered first, since
    // diapo needs them all at once to spread them over pages.
    std::vector<LigneDiapo> garde;
    if (o.header) garde.push_back({ligne_nom_texte(o), 0});
    if (consigne_visible(m.instructions)) garde.push_back({*m.instructions, 0});
    if (m.audio) garde.push_back({ligne_audio(o, *m.audio), 0});
    if (consigne_visible(m.texte)) garde.push_back({*m.texte, 0});
    d.diapo(m.title, garde);
    for (std::size_t index = 0; index < m.items.size(); ++index)
      if (sur_la_fiche(m, m.items[index])) std::visit(Selon{
                     [&](const MultipleChoice& q) {
                       d.diapo(std::to_string(q.number) + ". " + q.question, lignes_options(q.options, 0));
                     },
                     [&](const ShortAnswer& q) {
                       std::vector<LigneDiapo> l{{tf(o, "Réponse :") + " " + POINTS_55, 0}};
                       for (std::size_t i = 1; i < lignes_reponse(q); ++i) l.push_back({std::string(65, '.'), 0});
                       d.diapo(std::to_string(q.number) + ". " + q.question, l);
                     },
                     [&](const Matching& q) {
                       std::vector<LigneDiapo> l;
                       for (std::size_t i = 0; i < q.left.size(); ++i)
                         l.push_back({std::to_string(i + 1) + ") " + q.left[i], 0});
                       // Level 1 sets the right-hand entries in from the left-hand ones, as a
                       // slide lists the two columns one below the other.
                       for (std::size_t i = 0; i < q.right.size(); ++i)
                         l.push_back({std::string(CASE) + " " + std::to_string(i + 1) + ". " + q.right[i].text, 1});
                       // Column titles left empty give no lone "/" for a title.
                       std::vector<std::string> titres;
                       for (const auto* x : {&q.leftTitle, &q.rightTitle})
                         if (x->find_first_not_of(" \t\n\r") != std::string::npos) titres.push_back(*x);
                       d.diapo(joindre(titres, " / "), l);
                     },
                     [&](const Hotspot& q) {
                       // Opens its slide by hand, as diapo would add a title. Raising d.n keeps
                       // the numbering of the slides that diapo writes next free of repeats.
                       d.s += ouvrir_page(++d.n);
                       if (const ImageOdf* i = image_de(images, index))
                         d.s += image_xml(*i, taille_image(q.image.w, q.image.h, 150),
                                          " svg:x=\"1.27cm\" svg:y=\"2.2cm\"", ++cadres) + "\n";
                       d.s += "</draw:page>\n";
                       auto lignes = lignes_zones(q.zones, 0);
                       // The labels go in before the numbered zones, so they are read first; the
                       // following call cuts the line if there are too many for one slide.
                       if (const auto etiquettes = etiquettes_a_placer(q); !etiquettes.empty())
                         lignes.insert(lignes.begin(), LigneDiapo{tf(o, "Étiquettes à placer :") + " " + joindre(etiquettes, " · "), 0});
                       d.diapo(tf(o, "Écris le nom de chaque zone numérotée"), lignes);
                     },
                 },
                 m.items[index]);
    if (o.answerKey == "lastPage") {
      // Must come before the key is laid out: otherwise its slides would start again at "page1", a
      // name already in use.
      d_cle.n = d.n;
      d_cle.diapo(corrige, cle);
      d.s += d_cle.s;
    }
    s += d.s;
  }
  s += "</office:presentation></office:body>\n</office:document-content>\n";
  // The content goes first in the making and the pictures are given up last: nothing may be drawn
  // once the list has been moved.
  return paquet(TYPE, styles_odp(), std::move(s), std::move(images));
}

}  // namespace vm::export_print
