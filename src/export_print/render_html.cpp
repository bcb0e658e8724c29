/*
 * Builds a worksheet, its answer key or both as one HTML string that the functions here append to
 * in page order. render writes the head through tete, then either the key alone or the name line,
 * title, texts and items, with the key last when asked. Text from the model passes through Ecrire,
 * which escapes it and puts its pictures in place; the host's own wording goes through esc. What
 * is already HTML must not be escaped again, so escaping happens at the point of writing.
 */
#include "export_print/render_html.hpp"

#include <glib.h>

#include <algorithm>

#include "export_print/mise_en_page.hpp"
#include "export_print/texte_riche.hpp"

namespace vm::export_print::render_html {

namespace {

constexpr std::string_view STYLES_1 =
    "@media screen { body { max-width: 19cm; margin: auto; border:1px solid #ccc; } }  /* apercu A4 */\n"
    "@media print { body { padding: 0; } .saut { break-before: page; page-break-before: always; } }\n"
    ".entete { display:flex; justify-content:space-between; gap:8px; font-size:.9em; margin-bottom:14px; }\n"
    "h1 { font-size:1.3em; margin:0 0 4px; }\n"
    ".consigne { font-style:italic; margin:4px 0 10px; }\n"
    ".texte { margin:4px 0 10px; line-height:1.6; }\n"
    ".audio { margin:8px 0 14px; padding:6px 10px; border:1px solid #999; font-weight:bold; }\n"
    ".q { margin:10px 0 2px; font-weight:bold; }\n"
    ".opt { margin:1px 0 1px 28px; }\n"
    ".o { display:inline-block; max-width:100%; vertical-align:top; margin-right:2.2em; }\n"
    ".img { max-width:100%; max-height:4cm; vertical-align:middle; }\n"
    ".key .img { max-height:2cm; }\n";
constexpr std::string_view STYLES_DYS =
    ".opt { font-size:1.15em; margin:5px 0 5px 28px; } .q { margin:16px 0 4px; } .key p { margin:8px 0; } "
    ".match td { font-size:1.15em; padding:10px 24px 10px 0; } .match td.d { padding-left:24px; }\n";
constexpr std::string_view STYLES_2 =
    ".rep { margin:2px 0 2px 28px; }\n"
    ".hs-img img { max-width:100%; height:auto; border:1px solid #999; }\n"
    ".hs-liste { margin:12px 0 0 22px; padding:0; }\n"
    ".hs-liste li { margin:10px 0; }\n"
    ".hs-banque { margin:10px 0 0; }\n"
    ".hs-etiquette { display:inline-block; border:1px solid #999; padding:1px 8px; margin:3px 6px 3px 0; }\n"
    ".match { border-collapse:collapse; margin:12px 0; }\n"
    ".match th { text-align:left; padding:4px 24px 4px 0; border-bottom:1px solid #999; }\n"
    ".match td { padding:7px 24px 7px 0; vertical-align:top; }\n"
    ".match td.g { white-space:nowrap; font-weight:bold; border-right:1px solid #ccc; padding-right:24px; }\n"
    ".match td.d { padding-left:24px; }\n";

const std::string POINTS_55(55, '.');

// One pass over the input, so the "&" of an entity just written is not escaped in its turn. For
// a<b "c" the text form is a&lt;b "c" and the attribute form a&lt;b &quot;c&quot;. UTF-8 sequences
// pass unchanged, since their bytes never equal these ASCII characters.
std::string remplacer(std::string_view texte, bool attribut) {
  std::string r;
  r.reserve(texte.size());
  for (char c : texte) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += attribut ? "&quot;" : "\""; break;
      case '\'': r += attribut ? "&#39;" : "'"; break;
      default: r += c;
    }
  }
  return r;
}

// Judges the part before the first comma, case included: "data:image/png;base64,AAAA" is accepted,
// while "data:image/png,AAAA" has no base64 mark and "data:image/png;base64" has no comma.
bool adresse_data_image(std::string_view data) {
  constexpr std::string_view DEBUT = "data:image/";
  if (data.substr(0, DEBUT.size()) != DEBUT) return false;
  const auto virgule = data.find(',');
  if (virgule == std::string_view::npos) return false;
  const std::string_view entete = data.substr(0, virgule);
  constexpr std::string_view B64 = ";base64";
  return entete.size() >= B64.size() && entete.substr(entete.size() - B64.size()) == B64;
}

// A text with its line breaks and pictures; a picture without a printable address is
// named by its file.
struct Ecrire {
  // References, not copies: the model and options must outlive this object, which render and
  // push_cle create for the length of one call.
  const PrintModel& m;
  const PrintOptions& o;

  std::string operator()(const std::string& texte) const {
    return ecrire_texte(texte, m, o, {esc, "<br>", [&](std::size_t index) -> std::optional<std::string> {
                          const ImageDoc& i = m.images[index];
                          if (!i.data || !adresse_data_image(*i.data)) return std::nullopt;
                          return "<img class=\"img\" src=\"" + esc_attribut(*i.data) + "\" alt=\"\">";
                        }});
  }
};

// The title on one line for the window and the printed page's header: a picture the heading
// prints is left to it, one it cannot print is named as there.
std::string titre_fenetre(const PrintModel& m, const PrintOptions& o) {
  std::string r;
  for (const auto& p : morceaux(m.title, m.images.size())) {
    if (p.genre == Morceau::Genre::Texte) {
      r += p.texte;
      continue;
    }
    // A break or a picture separates words like one blank, without doubling a blank already there:
    // "Carte", a break, then "de France" gives "Carte de France". Nothing is added at the very
    // start.
    if (!r.empty() && r.back() != ' ') r += ' ';
    if (p.genre != Morceau::Genre::Image) continue;
    const ImageDoc& i = m.images[p.image];
    // The same test as in Ecrire, so a picture is named here exactly when the heading names it
    // too.
    if (!i.data || !adresse_data_image(*i.data)) r += remplacant_image(o, i);
  }
  // Covers a title that is empty or made of one printable picture, where there is nothing to trim.
  // The result is plain text, which tete escapes.
  const auto debut = r.find_first_not_of(' ');
  return debut == std::string::npos ? "" : r.substr(debut, r.find_last_not_of(' ') - debut + 1);
}

void tete(std::string& s, const PrintModel& m, const PrintOptions& o) {
  s += "<!DOCTYPE html>\n<html lang=\"" + esc_attribut(o.langue) + "\"><head><meta charset=\"UTF-8\"><title>";
  s += esc(titre_fenetre(m, o));
  s += "</title>\n<style>\nbody { font: ";
  // Any other value gives the middle size. The em sizes in the style sheets scale with it.
  s += o.fontSize == "large" ? "13" : o.fontSize == "compact" ? "10" : "11.5";
  s += "pt Georgia, serif; color:#000; background:#fff; margin:0; padding:1cm; }\n";
  s += STYLES_1;
  // Comes after STYLES_1 because its `.opt` and `.q` rules have the same specificity, and the
  // later one wins.
  if (o.dys) s += STYLES_DYS;
  s += STYLES_2;
  s += "</style></head><body>\n";
}

void item(std::string& s, const Item& it, const Ecrire& t) {
  const PrintOptions& o = t.o;
  const auto question = [&](std::uint64_t numero, const std::string& texte) {
    s += "<p class=\"q\">" + std::to_string(numero) + ". " + t(texte) + "</p>\n";
  };
  // The visit compiles only if every alternative of Item has a lambda, so a new item kind must be
  // given one here.
  std::visit(Selon{
                 [&](const MultipleChoice& q) {
                   question(q.number, q.question);
                   // Each option is one box: a line wraps between options, never inside one.
                   std::vector<std::string> opts;
                   for (std::size_t i = 0; i < q.options.size(); ++i)
                     opts.push_back("<span class=\"o\">&#9744; " + lettre(i) + ") " + t(q.options[i]) + "</span>");
                   // The count per line is taken from the raw options, not from `opts`: "chat" has
                   // 4 characters, but its box adds more than 30 of markup, which would push it
                   // past the limit for four on a line.
                   for (const auto& g : grouper(opts, par_ligne(o.optionsParLigne, q.options)))
                     s += "<div class=\"opt\">" + joindre(g, " ") + "</div>\n";
                 },
                 [&](const ShortAnswer& q) {
                   question(q.number, q.question);
                   s += "<p class=\"rep\">" + esc(tf(o, "Réponse :")) + " " + POINTS_55 + "</p>\n";
                   // Starts at 1 because the labelled line above is the first: a result of 3 adds
                   // two lines. They have more dots, having no label beside them.
                   for (std::size_t i = 1; i < lignes_reponse(q); ++i)
                     s += "<p class=\"rep\">" + std::string(65, '.') + "</p>\n";
                 },
                 [&](const Matching& q) {
                   s += "<table class=\"match\">\n<tr><th>" + t(q.leftTitle) + "</th><th>" + t(q.rightTitle) +
                        "</th></tr>\n";
                   // The columns may differ in length: with 3 on the left and 5 on the right, rows
                   // 4 and 5 have an empty left cell. A shorter right column likewise leaves empty
                   // cells, so the table keeps two columns.
                   const std::size_t n = std::max(q.left.size(), q.right.size());
                   for (std::size_t i = 0; i < n; ++i) {
                     const std::string num = std::to_string(i + 1);
                     // A row past the left column's end has no number to write.
                     s += "<tr><td class=\"g\">" + (i < q.left.size() ? num + ") " + t(q.left[i]) : "") +
                          "</td><td class=\"d\">";
                     if (i < q.right.size()) s += "&#9744;&nbsp;&nbsp;" + num + ". " + t(q.right[i].text);
                     s += "</td></tr>\n";
                   }
                   s += "</table>\n";
                 },
                 [&](const Hotspot& q) {
                   s += "<div class=\"hs\">\n";
                   const std::string adresse = adresse_image(q.image);
                   if (!adresse.empty())
                     s += "<p class=\"hs-img\"><img src=\"" + esc_attribut(adresse) + "\" alt=\"" +
                          esc_attribut(q.image.fichier) + "\"/></p>\n";
                   else
                     s += "<p class=\"hs-img\">" + esc(remplacant_image(o, q.image)) + "</p>\n";
                   // Without labels to place, the whole paragraph goes, heading included.
                   if (const auto etiquettes = etiquettes_a_placer(q); !etiquettes.empty()) {
                     s += "<p class=\"hs-banque\"><b>" + esc(tf(o, "Étiquettes à placer :")) + "</b>";
                     for (const auto& e : etiquettes) s += " <span class=\"hs-etiquette\">" + t(e) + "</span>";
                     s += "</p>\n";
                   }
                   s += "<ol class=\"hs-liste\">\n";
                   // The list numbers itself from 1 in zone order. A zone gets its line even if
                   // its label is blank and so missing from the labels above.
                   for (std::size_t i = 0; i < q.zones.size(); ++i) s += "<li>" + POINTS_55 + "</li>\n";
                   s += "</ol>\n</div>\n";
                 },
             },
             it);
}

}  // namespace

std::string esc(std::string_view texte) { return remplacer(texte, false); }
std::string esc_attribut(std::string_view texte) { return remplacer(texte, true); }

std::string adresse_image(const ImageDoc& image) {
  if (image.data && adresse_data_image(*image.data)) return *image.data;
  static const char* HEX = "0123456789ABCDEF";
  std::string r;
  // Works on bytes: "é.png" becomes "%C3%A9.png", and a colon or slash is encoded too. `unsigned
  // char` matters, since a negative value shifted right would index before the start of HEX.
  for (unsigned char c : image.fichier) {
    if (g_ascii_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += HEX[c >> 4];
      r += HEX[c & 15];
    }
  }
  return r;
}

void push_cle(std::string& s, const PrintModel& m, const PrintOptions& o) {
  const Ecrire t{m, o};
  // Takes all the items, including those that sur_la_fiche keeps off the sheet, since their
  // answers are listed here alone. The caller opens and closes the enclosing "key" block, whose
  // style makes the pictures smaller.
  for (const auto& l : cle_des_items(m.items)) {
    s += "<p>" + t(l.debut) + (l.fleche ? std::string(FLECHE) : std::string());
    // An empty answer leaves no empty bold element behind.
    if (!l.reponse.empty()) s += "<b>" + t(l.reponse) + "</b>";
    s += "</p>\n";
  }
}

std::string render(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  std::string s;
  tete(s, m, o);
  const Ecrire t{m, o};
  const std::string corrige = esc(tf(o, "Corrigé"));
  // Returns early, so the header option, the instructions, the audio line and the answerKey
  // setting have no effect on a key printed alone.
  if (cle_seule) {
    // The key alone starts on the first page, under its title.
    s += "<h1>" + t(m.title) + std::string(TIRET_CADRATIN) + corrige + "</h1>\n<div class=\"key\">\n";
    push_cle(s, m, o);
    s += "</div>\n</body></html>\n";
    return s;
  }
  if (o.header)
    s += "<div class=\"entete\"><span>" + esc(tf(o, "Nom :")) + " " + std::string(36, '.') + "</span><span>" +
         esc(tf(o, "Classe :")) + " " + std::string(11, '.') + "</span><span>" + esc(tf(o, "Date :")) + " " +
         std::string(12, '.') + "</span></div>\n";
  s += "<h1>" + t(m.title) + "</h1>\n";
  // The test guards the dereference as well as hiding blank text, so it has to stay in front. The
  // same holds for the body text below.
  if (consigne_visible(m.instructions)) s += "<p class=\"consigne\">" + t(*m.instructions) + "</p>\n";
  if (m.audio) s += "<div class=\"audio\">&#127911; " + esc(ligne_audio_texte(o, *m.audio)) + "</div>\n";
  if (consigne_visible(m.texte)) s += "<p class=\"texte\">" + t(*m.texte) + "</p>\n";
  for (const auto& it : m.items)
    if (sur_la_fiche(m, it)) item(s, it, t);
  // Any other value prints no key. The "saut" class starts a new page in print; on screen the key
  // simply follows the items.
  if (o.answerKey == "lastPage") {
    s += "<div class=\"key saut\">\n<h2>" + corrige + "</h2>\n";
    push_cle(s, m, o);
    s += "</div>\n";
  }
  s += "</body></html>\n";
  return s;
}

}  // namespace vm::export_print::render_html
