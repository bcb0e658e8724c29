#include "export_print/render_md.hpp"

#include <glib.h>

#include <algorithm>

#include "export_print/images_a_cote.hpp"
#include "export_print/mise_en_page.hpp"
#include "export_print/render_odf.hpp"
#include "export_print/texte_riche.hpp"

namespace vm::export_print::render_md {

namespace {

const std::string TRAITS_38(38, '_');
constexpr std::string_view SAUT_DUR = "\\\n";  // a hard line break
// The same after a run of underscores, which a backslash would turn into emphasis.
constexpr std::string_view SAUT_APRES_TRAITS = "  \n";

bool blanc(char c) { return c == ' ' || c == '\t'; }

// Inline text shown as written: the characters that open or close inline syntax escaped,
// and an "&" only where it would start a character reference.
std::string echapper(std::string_view t) {
  std::string r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (std::string_view("\\`*_[]<>|~#").find(c) != std::string_view::npos) {
      r += '\\';
    } else if (c == '&') {
      std::size_t j = i + 1;
      if (j < t.size() && t[j] == '#') ++j;
      while (j < t.size() && g_ascii_isalnum(t[j])) ++j;
      if (j > i + 1 && j < t.size() && t[j] == ';') r += '\\';
    }
    r += c;
  }
  return r;
}

// What would start a block at the beginning of a line: a list marker, a thematic break, a
// setext underline or a block quote.
std::string debut_de_ligne(std::string t) {
  const std::size_t p = t.find_first_not_of(' ');
  if (p == std::string::npos) return t;
  if (std::string_view("-+=").find(t[p]) != std::string_view::npos) return t.insert(p, "\\");
  std::size_t j = p;
  while (j < t.size() && g_ascii_isdigit(t[j])) ++j;
  if (j > p && j < t.size() && (t[j] == '.' || t[j] == ')')) t.insert(j, "\\");
  return t;
}

// A file beside the sheet as a link destination: between angle brackets, which keep its
// blanks; no bracket or line break inside.
std::string adresse(std::string_view nom) {
  std::string r;
  for (char c : nom) r += c == '<' ? "%3C" : c == '>' ? "%3E" : c == '\n' || c == '\r' ? "" : std::string(1, c);
  return "<" + r + ">";
}

// A picture written beside the sheet, shown in place and named by its file; no alternative
// text, which would only repeat the name.
std::string image_liee(std::string_view nom) { return "![](" + adresse(nom) + ")"; }

struct Ecrire {
  const PrintModel& m;
  const PrintOptions& o;
  bool cle = false;
  // The pictures written beside the sheet: shown by the sheet, named by the key, which so
  // cites the files the teacher finds beside it.
  std::vector<ImageACote> a_cote = {};

  std::string image(std::size_t i) const {
    if (auto nom = nom_a_cote(a_cote, IMAGE_DE_TEXTE + i)) return cle ? echapper(tf(o, "[image : {0}]", *nom)) : image_liee(*nom);
    return echapper(remplacant_image(o, m.images[i]));
  }

  // The title on one line: its pictures as in any text, its breaks as blanks.
  std::string titre() const {
    std::string r;
    for (const auto& p : morceaux(m.title, m.images.size()))
      r += p.genre == Morceau::Genre::Texte ? echapper(p.texte) : p.genre == Morceau::Genre::Saut ? " " : " " + image(p.image);
    const auto debut = r.find_first_not_of(' ');
    return debut == std::string::npos ? "" : r.substr(debut, r.find_last_not_of(' ') - debut + 1);
  }

  // The text's paragraphs (split at empty lines), each line escaped, lines joined with
  // `saut`; white space at both ends of a paragraph trimmed so that emphasis closes.
  std::vector<std::string> paragraphes(const std::string& texte, std::string_view saut) const {
    std::vector<std::string> r{""};
    bool ligne_vide = true, vide_avant = false;
    for (const auto& p : morceaux(texte, m.images.size())) {
      if (p.genre == Morceau::Genre::Saut) {
        if (ligne_vide && !r.back().empty()) vide_avant = true;
        ligne_vide = true;
        continue;
      }
      std::string piece = p.genre == Morceau::Genre::Texte ? echapper(p.texte) : image(p.image);
      if (ligne_vide) {
        if (vide_avant) {
          r.emplace_back();
        } else if (!r.back().empty()) {
          while (!r.back().empty() && blanc(r.back().back())) r.back().pop_back();
          r.back() += saut;
        }
        piece.erase(0, piece.find_first_not_of(" \t"));
        piece = debut_de_ligne(piece);
        ligne_vide = vide_avant = false;
      }
      r.back() += piece;
    }
    for (auto& x : r) {
      while (!x.empty() && blanc(x.back())) x.pop_back();
      x.erase(0, std::min(x.size(), x.find_first_not_of(" \t")));
    }
    std::erase_if(r, [](const std::string& x) { return x.empty(); });
    return r;
  }

  // One line (a table cell, a key line): breaks become <br>, empty lines too.
  std::string ligne(const std::string& texte) const { return joindre(paragraphes(texte, "<br>"), "<br><br>"); }

  // Paragraphs, each between the marks (emphasis), followed by an empty line.
  std::string bloc(const std::string& texte, std::string_view marque, const std::string& avant = "") const {
    auto ps = paragraphes(texte, SAUT_DUR);
    if (ps.empty()) ps.emplace_back();
    std::string r;
    for (std::size_t i = 0; i < ps.size(); ++i) {
      std::string p = (i == 0 ? avant : "") + ps[i];
      while (!p.empty() && blanc(p.back())) p.pop_back();
      r += p.empty() ? "" : std::string(marque) + p + std::string(marque);
      r += "\n\n";
    }
    return r;
  }
};

std::string gras(const std::string& t) { return t.empty() ? t : "**" + t + "**"; }

void item(std::string& s, const Item& it, std::size_t index, const Ecrire& t) {
  const PrintOptions& o = t.o;
  std::visit(Selon{
                 [&](const MultipleChoice& q) {
                   s += t.bloc(q.question, "**", std::to_string(q.number) + ". ");
                   std::vector<std::string> opts;
                   for (std::size_t i = 0; i < q.options.size(); ++i)
                     opts.push_back(std::string(CASE) + "\xC2\xA0" + lettre(i) + "\xC2\xA0" +
                                    t.ligne(option_collee(q.options[i])));
                   std::vector<std::string> lignes;
                   for (const auto& g : grouper(opts, par_ligne(o.optionsParLigne, q.options)))
                     lignes.push_back(joindre(g, "    "));
                   s += joindre(lignes, SAUT_DUR) + "\n\n";
                 },
                 [&](const ShortAnswer& q) {
                   s += t.bloc(q.question, "**", std::to_string(q.number) + ". ");
                   s += tf(o, "Réponse :") + " " + TRAITS_38;
                   // A line of underscores alone would be a thematic break.
                   for (std::size_t i = 1; i < lignes_reponse(q); ++i) s += std::string(SAUT_APRES_TRAITS) + "\\" + TRAITS_38;
                   s += "\n\n";
                 },
                 [&](const Matching& q) {
                   // Two columns as two paragraphs of lines, each under its title in bold: a pipe
                   // table reads as one in GitHub-style readers only, CommonMark shows its pipes.
                   const auto colonne = [&](const std::string& titre, std::vector<std::string> lignes) {
                     if (titre.find_first_not_of(" \t\n\r") != std::string::npos) lignes.insert(lignes.begin(), gras(t.ligne(titre)));
                     if (!lignes.empty()) s += joindre(lignes, SAUT_DUR) + "\n\n";
                   };
                   std::vector<std::string> gauche, droite;
                   for (std::size_t i = 0; i < q.left.size(); ++i)
                     gauche.push_back(debut_de_ligne(std::to_string(i + 1) + ") " + t.ligne(q.left[i])));
                   for (std::size_t i = 0; i < q.right.size(); ++i)
                     droite.push_back(std::string(CASE) + "\xC2\xA0" + std::to_string(i + 1) + ". " + t.ligne(q.right[i].text));
                   colonne(q.leftTitle, std::move(gauche));
                   colonne(q.rightTitle, std::move(droite));
                 },
                 [&](const Hotspot& q) {
                   // The numbered picture the other sheets draw, written beside this one.
                   if (auto nom = nom_a_cote(t.a_cote, index))
                     s += "![" + echapper(tf(o, "zones numérotées")) + "](" + adresse(*nom) + ")\n\n" + echapper(*nom) + "\n\n";
                   else
                     s += echapper(remplacant_image(o, q.image)) + "\n\n";
                   if (const auto etiquettes = etiquettes_a_placer(q); !etiquettes.empty()) {
                     std::vector<std::string> lignes;
                     for (const auto& e : etiquettes) lignes.push_back(t.ligne(e));
                     s += gras(echapper(tf(o, "Étiquettes à placer :"))) + " " + joindre(lignes, " · ") + "\n\n";
                   }
                   for (std::size_t i = 0; i < q.zones.size(); ++i)
                     s += std::to_string(i + 1) + "\\. \\" + TRAITS_38 + (i + 1 < q.zones.size() ? std::string(SAUT_APRES_TRAITS) : std::string("\n"));
                   s += "\n";
                 },
             },
             it);
}

}  // namespace

void push_cle(std::string& s, const PrintModel& m, const PrintOptions& o) {
  const Ecrire t{m, o, true, images_a_cote(m, o)};
  for (const auto& l : cle_des_items(m.items)) {
    // "1\." keeps a key line from being read as a numbered list that would renumber it.
    s += debut_de_ligne(t.ligne(l.debut)) + (l.fleche ? std::string(FLECHE) : std::string(" ")) + gras(t.ligne(l.reponse));
    s += "\n\n";
  }
}

std::string render(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  std::string s;
  const Ecrire t{m, o, false, images_a_cote(m, o)};
  if (cle_seule) {
    s += "# " + Ecrire{m, o, true, t.a_cote}.titre() + std::string(TIRET_CADRATIN) + tf(o, "Corrigé") + "\n\n";
    push_cle(s, m, o);
    return s;
  }
  if (o.header) s += ligne_nom_texte(o) + "\n\n";
  s += "# " + t.titre() + "\n\n";
  if (consigne_visible(m.instructions)) s += t.bloc(*m.instructions, "*");
  if (m.audio) s += "**🎧 " + echapper(ligne_audio_texte(o, *m.audio)) + "**\n\n";
  if (consigne_visible(m.texte)) s += t.bloc(*m.texte, "");
  for (std::size_t i = 0; i < m.items.size(); ++i)
    if (sur_la_fiche(m, m.items[i])) item(s, m.items[i], i, t);
  if (o.answerKey == "lastPage") {
    s += "\n---\n\n## " + tf(o, "Corrigé") + "\n\n";
    push_cle(s, m, o);
  }
  return s;
}

}  // namespace vm::export_print::render_md
