/*
 * Holds the layout rules of a worksheet as plain functions: options per row, option letters,
 * writing lines, label order, answer key lines and fixed texts. Lengths that decide a layout are
 * counted in UTF-8 characters, not bytes, so accents do not change the result. ecrire_texte leaves
 * the output format to the caller's FormeTexte, and printed wording goes through tf to follow the
 * sheet's language. No state is kept between calls.
 */
#include "export_print/mise_en_page.hpp"

#include <glib.h>

#include <algorithm>
#include <utility>

#include "cadre/gobjet.hpp"
#include "export_print/texte_riche.hpp"
#include "export_print/textes_fiche.hpp"

namespace vm::export_print {

// Any setting other than "1", "2" or "4" lets the longest option decide: over 60 characters gives
// one per row, 26 to 60 two, under 26 four. One long option therefore widens the whole question.
unsigned par_ligne(std::string_view reglage, const std::vector<std::string>& options) {
  if (reglage == "1") return 1;
  if (reglage == "2") return 2;
  if (reglage == "4") return 4;
  if (options.empty()) return 4;
  glong plus_long = 0;
  for (const auto& o : options)
    plus_long = std::max(plus_long, g_utf8_strlen(o.c_str(), static_cast<gssize>(o.size())));
  if (plus_long > 60) return 1;
  if (plus_long < 26) return 4;
  return 2;
}

// Positions count from zero: 0 gives "a", 2 gives "c". From 30 on the label is the position plus
// one in digits, so 30 gives "31".
std::string lettre(std::uint64_t position) {
  if (position < 30) return std::string(1, static_cast<char>('a' + position));
  // position + 1 without overflow: the decimal text is incremented instead.
  std::string t = std::to_string(position);
  // Trailing nines become zeros until a digit can take the carry: 129 gives "130". When all are
  // nines, as in 99, the loop ends on "00" and the leading 1 is added after it.
  for (auto i = t.rbegin(); i != t.rend(); ++i) {
    if (*i != '9') {
      ++*i;
      return t;
    }
    *i = '0';
  }
  return "1" + t;
}

std::string lettres_correctes(const std::vector<std::uint64_t>& correct) {
  std::vector<std::string> l;
  for (auto c : correct) l.push_back(lettre(c));
  return joindre(l, ", ");
}

// `n` must not be zero, as it divides the index; par_ligne gives 1, 2 or 4. The last row may be
// short: five options by two make rows of 2, 2 and 1.
std::vector<std::vector<std::string>> grouper(const std::vector<std::string>& options, unsigned n) {
  std::vector<std::vector<std::string>> r;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i % n == 0) r.emplace_back();
    r.back().push_back(options[i]);
  }
  return r;
}

// `premiere` is the position of the first option given, so lettering can go on from an earlier
// group: with 4, the first line is "e)".
std::vector<LigneDiapo> lignes_options(const std::vector<std::string>& options, std::uint64_t premiere) {
  std::vector<LigneDiapo> r;
  for (std::size_t i = 0; i < options.size(); ++i)
    r.push_back({std::string(CASE) + " " + lettre(premiere + i) + ") " + options[i], 0});
  return r;
}

std::vector<LigneDiapo> lignes_zones(const std::vector<Zone>& zones, std::uint64_t premier) {
  std::vector<LigneDiapo> r;
  for (std::size_t i = 0; i < zones.size(); ++i)
    r.push_back({std::to_string(premier + i + 1) + ". " + std::string(55, '.'), 0});
  return r;
}

namespace {

// Case folded, accents removed: "École" sorts with "ecole", before "Préau".
std::string cle_de_tri(const std::string& texte) {
  cadre::ChaineG nfd(g_utf8_normalize(texte.c_str(), static_cast<gssize>(texte.size()), G_NORMALIZE_NFD));
  // GLib returns null for text that is not valid UTF-8; such a label is sorted by its raw bytes.
  if (!nfd.get()) return texte;
  std::string sans_accents;
  for (const gchar* c = nfd.get(); *c; c = g_utf8_next_char(c)) {
    const gunichar u = g_utf8_get_char(c);
    // After NFD an accent is a separate mark following its letter, so skipping marks leaves the
    // bare letter.
    if (g_unichar_ismark(u)) continue;
    sans_accents.append(c, static_cast<std::size_t>(g_utf8_next_char(c) - c));
  }
  cadre::ChaineG plie(g_utf8_casefold(sans_accents.c_str(), static_cast<gssize>(sans_accents.size())));
  return plie.get() ? std::string(plie.get()) : sans_accents;
}

}  // namespace

// Sorting keeps the list from following the order of the zones, which would give the answers away.
// Equal keys fall back on the label itself, and a label used by two zones is listed twice.
std::vector<std::string> etiquettes_a_placer(const Hotspot& q) {
  if (q.a_taper) return {};
  std::vector<std::pair<std::string, std::string>> r;
  for (const auto& z : q.zones)
    if (z.label.find_first_not_of(" \t\n\r\f\v") != std::string::npos) r.emplace_back(cle_de_tri(z.label), z.label);
  std::sort(r.begin(), r.end());
  std::vector<std::string> etiquettes;
  for (auto& [cle, etiquette] : r) etiquettes.push_back(std::move(etiquette));
  return etiquettes;
}

std::vector<LigneDiapo> lignes_cle_diapo(const std::vector<std::string>& lignes) {
  std::vector<LigneDiapo> r;
  for (const auto& l : lignes) r.push_back({l, 0});
  return r;
}

std::string joindre(const std::vector<std::string>& textes, std::string_view separateur) {
  std::string r;
  for (std::size_t i = 0; i < textes.size(); ++i) {
    if (i) r += separateur;
    r += textes[i];
  }
  return r;
}

std::string nombre_ecoutes(std::uint32_t ecoutes) {
  return ecoutes ? " " + std::to_string(ecoutes) + " fois" : std::string();
}

bool sur_la_fiche(const PrintModel& m, const Item& item) {
  return !(consigne_visible(m.texte) && std::holds_alternative<ShortAnswer>(item));
}

bool consigne_visible(const std::optional<std::string>& instructions) {
  return instructions && instructions->find_first_not_of(" \t\n\r\f\v") != std::string::npos;
}

// Matching and hotspot lines restart at 1 for each item and do not show the item's own number.
// Items that sur_la_fiche leaves out are still listed here.
std::vector<LigneCle> cle_des_items(const std::vector<Item>& items) {
  std::vector<LigneCle> r;
  for (const auto& it : items)
    std::visit(Selon{
                   [&](const MultipleChoice& q) {
                     r.push_back({std::to_string(q.number) + ". " + q.question, lettres_correctes(q.correct)});
                   },
                   [&](const ShortAnswer& q) {
                     r.push_back({std::to_string(q.number) + ". " + q.question, joindre(q.reponses, " / ")});
                   },
                   [&](const Matching& q) {
                     for (std::size_t i = 0; i < q.right.size(); ++i)
                       r.push_back({std::to_string(i + 1) + ". " + q.right[i].text, std::to_string(q.right[i].correct)});
                   },
                   [&](const Hotspot& q) {
                     for (std::size_t i = 0; i < q.zones.size(); ++i)
                       r.push_back({std::to_string(i + 1) + ". ", q.zones[i].label, false});
                   },
               },
               it);
  return r;
}

std::string tf(const PrintOptions& o, std::string_view fr, std::string_view v0, std::string_view v1) {
  return texte_fiche(o.langue, fr, v0, v1);
}

std::string ligne_nom_texte(const PrintOptions& o) {
  return tf(o, "Nom :") + " " + std::string(22, '_') + "  " + tf(o, "Classe :") + " " + std::string(8, '_') + "  " +
         tf(o, "Date :") + " " + std::string(12, '_');
}

std::string ligne_audio_texte(const PrintOptions& o, const AudioDoc& a) {
  if (a.ecoutes) return tf(o, "Document audio : {0} — à faire écouter {1} fois en classe.", a.fichier, std::to_string(a.ecoutes));
  return tf(o, "Document audio : {0} — à faire écouter en classe.", a.fichier);
}

std::size_t lignes_reponse(const ShortAnswer& q) {
  glong plus_longue = 0;
  for (const auto& r : q.reponses)
    plus_longue = std::max(plus_longue, g_utf8_strlen(r.c_str(), static_cast<gssize>(r.size())));
  // Rounds up to one line per 35 characters of the longest answer, between 1 and 8: 36 characters
  // give 2 lines, no answer gives 1.
  return std::clamp<std::size_t>((static_cast<std::size_t>(plus_longue) + 34) / 35, 1, 8);
}

std::string remplacant_image(const PrintOptions& o, const ImageDoc& image) { return tf(o, "[image : {0}]", image.fichier); }

// Only the text and the picture's replacement are escaped; forme.saut and the result of
// forme.image go in as they are, so they must already be in the output format.
std::string ecrire_texte(const std::string& texte, const PrintModel& m, const PrintOptions& o,
                         const FormeTexte& forme) {
  std::string r;
  for (const auto& p : morceaux(texte, m.images.size())) {
    switch (p.genre) {
      case Morceau::Genre::Texte: r += forme.echapper(p.texte); break;
      case Morceau::Genre::Saut: r += forme.saut; break;
      case Morceau::Genre::Image: {
        std::optional<std::string> image = forme.image ? forme.image(p.image) : std::nullopt;
        r += image ? *image : forme.echapper(remplacant_image(o, m.images[p.image]));
        break;
      }
    }
  }
  return r;
}

std::string option_collee(std::string_view option) {
  constexpr glong COLLEE_MAX = 40;
  // The length is passed because a string_view need not end with a null byte. Longer options keep
  // ordinary spaces so that they can still wrap.
  if (g_utf8_strlen(option.data(), static_cast<gssize>(option.size())) > COLLEE_MAX) return std::string(option);
  std::string r;
  // Replacing byte by byte is sound in UTF-8: a space byte never occurs inside a longer character.
  for (char c : option) r += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
  return r;
}

}  // namespace vm::export_print
