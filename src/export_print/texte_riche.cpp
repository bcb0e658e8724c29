/*
 * Splits a text into characters, line breaks and picture marks. `morceaux` is the one parser;
 * `texte_plat` and `texte_riche` walk its pieces, and `marque_image` writes the mark it reads
 * back.
 */
#include "export_print/texte_riche.hpp"

#include <charconv>

namespace vm::export_print {

namespace {

// Joins neighbouring text, so a dropped mark does not cut a run in two.
void ajouter_texte(std::vector<Morceau>& r, std::string_view t) {
  if (t.empty()) return;
  if (!r.empty() && r.back().genre == Morceau::Genre::Texte)
    r.back().texte += t;
  else
    r.push_back({Morceau::Genre::Texte, std::string(t), 0});
}

}  // namespace

std::vector<Morceau> morceaux(std::string_view t, std::size_t nb_images) {
  std::vector<Morceau> r;
  std::size_t i = 0;
  while (i < t.size()) {
    // 0xEF is the first byte of U+FFFC in UTF-8, but also of characters such as U+FF01, hence the
    // full comparison below.
    const std::size_t suivant = t.find_first_of("\r\n\xEF", i);
    if (suivant == std::string_view::npos) {
      ajouter_texte(r, t.substr(i));
      break;
    }
    ajouter_texte(r, t.substr(i, suivant - i));
    i = suivant;
    if (t[i] == '\r' || t[i] == '\n') {
      i += t.compare(i, 2, "\r\n") == 0 ? 2 : 1;
      r.push_back({Morceau::Genre::Saut, {}, 0});
      continue;
    }
    if (t.compare(i, OBJET.size(), OBJET) != 0) {
      // One byte is enough: the rest of the character comes with the next round and is joined to
      // it.
      ajouter_texte(r, t.substr(i, 1));
      ++i;
      continue;
    }
    // A mark: digits, then a closing U+FFFC.
    const std::size_t debut = i + OBJET.size();
    std::size_t fin = debut;
    while (fin < t.size() && t[fin] >= '0' && t[fin] <= '9') ++fin;
    std::size_t index = 0;
    const auto [p, ec] = std::from_chars(t.data() + debut, t.data() + fin, index);
    if (fin > debut && ec == std::errc() && p == t.data() + fin && t.compare(fin, OBJET.size(), OBJET) == 0) {
      // With two pictures, mark 1 gives a picture and mark 2 disappears without a trace.
      if (index < nb_images) r.push_back({Morceau::Genre::Image, {}, index});
      i = fin + OBJET.size();
    } else {
      i = debut;  // a lone U+FFFC is no character of the text
    }
  }
  return r;
}

std::string texte_plat(std::string_view texte, std::size_t nb_images, std::string_view image) {
  std::string r;
  for (const auto& m : morceaux(texte, nb_images)) {
    switch (m.genre) {
      case Morceau::Genre::Texte: r += m.texte; break;
      case Morceau::Genre::Saut:
        // No space at the start, and none doubled when several breaks follow each other.
        if (!r.empty() && r.back() != ' ') r += ' ';
        break;
      case Morceau::Genre::Image:
        if (!r.empty() && r.back() != ' ') r += ' ';
        r += image;
        break;
    }
  }
  return r;
}

bool texte_riche(std::string_view texte, std::size_t nb_images) {
  for (const auto& m : morceaux(texte, nb_images))
    if (m.genre != Morceau::Genre::Texte) return true;
  return false;
}

std::string marque_image(std::size_t i) { return std::string(OBJET) + std::to_string(i) + std::string(OBJET); }

}  // namespace vm::export_print
