/*
 * Builds the worksheet as one string, appended to from top to bottom: name line, title,
 * instructions, audio line, text, items, then the key when it goes on the last page. With
 * `cle_seule` only the title and the key are written. Texts pass through `Ecrire`, which holds the
 * model, the options and the list of pictures written beside the sheet. `push_cle` builds its own
 * `Ecrire` from the same model and options, so it can also be called alone.
 */
#include "export_print/render_txt.hpp"

#include <glib.h>

#include "cadre/gobjet.hpp"
#include "export_print/images_a_cote.hpp"
#include "export_print/mise_en_page.hpp"
#include "export_print/render_odf.hpp"
#include "export_print/texte_riche.hpp"

namespace vm::export_print::render_txt {

namespace {

const std::string POINTS_42(42, '.');

// Plain text needs no escaping, so the writer given to `ecrire_texte` returns its input unchanged.
std::string tel_quel(std::string_view t) { return std::string(t); }

// A text as plain lines: each break starts a new line under the text's first one; a picture
// is named by the file written beside the sheet, in the sheet and its key alike.
struct Ecrire {
  // Held by reference: the model and the options must outlive this object.
  const PrintModel& m;
  const PrintOptions& o;
  std::vector<ImageACote> a_cote = {};

  // Pictures of texts are looked up from `IMAGE_DE_TEXTE` upwards, so picture 0 of a text is never
  // taken for the picture of item 0.
  std::optional<std::string> image(std::size_t i) const {
    const auto nom = nom_a_cote(a_cote, IMAGE_DE_TEXTE + i);
    return nom ? std::optional(tf(o, "[image : {0}]", *nom)) : std::nullopt;
  }

  // `retrait` goes after line breaks only; the caller writes the indent of the first line itself.
  std::string operator()(const std::string& texte, std::string_view retrait) const {
    return ecrire_texte(texte, m, o, {tel_quel, "\n" + std::string(retrait), [this](std::size_t i) { return image(i); }});
  }

  // The title in capitals on one line, its pictures named as in any text.
  std::string titre() const {
    std::string r;
    // Only the text pieces are put in capitals, so file names keep their case. `morceaux` drops
    // indices past the picture list, which keeps `m.images[p.image]` in range.
    for (const auto& p : morceaux(m.title, m.images.size())) {
      if (p.genre == Morceau::Genre::Texte) r += majuscules(p.texte);
      else if (p.genre == Morceau::Genre::Saut) r += " ";
      else r += " " + image(p.image).value_or(remplacant_image(o, m.images[p.image]));
    }
    // A title made only of breaks leaves nothing but spaces and gives an empty string; " AB "
    // gives "AB".
    const auto debut = r.find_first_not_of(' ');
    return debut == std::string::npos ? "" : r.substr(debut, r.find_last_not_of(' ') - debut + 1);
  }
};

// `index` is the position in the model's item list, not the printed number; the hotspot case finds
// its picture by it. Each case ends with a blank line.
void item(std::string& s, const Item& it, std::size_t index, const Ecrire& t) {
  const PrintOptions& o = t.o;
  std::visit(Selon{
                 [&](const MultipleChoice& q) {
                   s += std::to_string(q.number) + ". " + t(q.question, "   ") + "\n";
                   std::vector<std::string> opts;
                   for (std::size_t i = 0; i < q.options.size(); ++i)
                     opts.push_back(lettre(i) + ") " + t(q.options[i], "      "));
                   std::vector<std::string> lignes;
                   for (const auto& g : grouper(opts, par_ligne(o.optionsParLigne, q.options)))
                     lignes.push_back("   " + joindre(g, "    "));
                   s += joindre(lignes, "\n") + "\n\n";
                 },
                 [&](const ShortAnswer& q) {
                   s += std::to_string(q.number) + ". " + t(q.question, "   ") + "\n   " + tf(o, "Réponse :") + " " +
                        POINTS_42 + "\n";
                   // Starts at 1 because the first answer line follows "Réponse :"; a count of 3
                   // adds two lines here, a count of 1 none.
                   for (std::size_t i = 1; i < lignes_reponse(q); ++i) s += "   " + std::string(52, '.') + "\n";
                   s += "\n";
                 },
                 [&](const Matching& q) {
                   s += t(q.leftTitle, "") + "\n\n";
                   // The two columns are written one after the other by separate loops, so they
                   // may differ in length.
                   for (std::size_t i = 0; i < q.left.size(); ++i)
                     s += "  " + std::to_string(i + 1) + ") " + t(q.left[i], "     ") + "\n";
                   s += "\n" + t(q.rightTitle, "") + "\n\n";
                   for (std::size_t i = 0; i < q.right.size(); ++i)
                     s += "  " + std::string(CASE) + " " + std::to_string(i + 1) + ". " + t(q.right[i].text, "       ") + "\n";
                   s += "\n";
                 },
                 [&](const Hotspot& q) {
                   // The numbered picture the other sheets draw, written beside this one.
                   const auto nom = nom_a_cote(t.a_cote, index);
                   s += "[" + tf(o, "Image annotée (zones numérotées 1..{0}) : {1}", std::to_string(q.zones.size()),
                                 nom ? *nom : q.image.fichier) +
                        "]\n\n";
                   if (const auto etiquettes = etiquettes_a_placer(q); !etiquettes.empty()) {
                     s += tf(o, "Étiquettes à placer :") + "\n";
                     for (const auto& e : etiquettes) s += "  - " + t(e, "    ") + "\n";
                     s += "\n";
                   }
                   for (std::size_t i = 0; i < q.zones.size(); ++i)
                     s += "  " + std::to_string(i + 1) + ". " + POINTS_42 + "\n";
                   s += "\n";
                 },
             },
             it);
}

}  // namespace

// GLib hands back a new buffer that must be freed, hence the `ChaineG` holder. The byte length may
// change, and the result follows the current locale, as for the Turkish i.
std::string majuscules(const std::string& texte) {
  cadre::ChaineG m(g_utf8_strup(texte.c_str(), static_cast<gssize>(texte.size())));
  return m.get();
}

void push_cle(std::string& s, const PrintModel& m, const PrintOptions& o) {
  const Ecrire t{m, o, images_a_cote(m, o)};
  for (const auto& l : cle_des_items(m.items))
    s += t(l.debut, "   ") + (l.fleche ? std::string(FLECHE) : "") + t(l.reponse, "   ") + "\n";
}

std::string render(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  std::string s;
  const Ecrire t{m, o, images_a_cote(m, o)};
  const std::string titre = t.titre();
  const std::string corrige = majuscules(tf(o, "Corrigé"));
  if (cle_seule) {
    s += titre + std::string(TIRET_CADRATIN) + corrige + "\n\n";
    push_cle(s, m, o);
    return s;
  }
  if (o.header) s += ligne_nom_texte(o) + "\n\n";
  s += titre + "\n\n";
  if (consigne_visible(m.instructions)) s += t(*m.instructions, "") + "\n\n";
  if (m.audio) s += ligne_audio_texte(o, *m.audio) + "\n\n";
  if (consigne_visible(m.texte)) s += t(*m.texte, "") + "\n\n";
  // `i` counts the items left off the sheet too: if item 0 is skipped, the next one is still
  // passed as 1, the index its picture is filed under.
  for (std::size_t i = 0; i < m.items.size(); ++i)
    if (sur_la_fiche(m, m.items[i])) item(s, m.items[i], i, t);
  if (o.answerKey == "lastPage") {
    s += "\n" + corrige + "\n\n";
    push_cle(s, m, o);
  }
  return s;
}

}  // namespace vm::export_print::render_txt
