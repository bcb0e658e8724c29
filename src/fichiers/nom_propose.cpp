/*
 * Makes file names out of free text in two steps whose order matters: forbidden characters are
 * replaced first, then the ends are trimmed. The replacement also turns invalid bytes into "_",
 * and the trimming needs that because it uses GLib calls that assume valid UTF-8. File names,
 * unlike titles, also lose their folders and are held to a byte limit.
 */
#include "fichiers/nom_propose.hpp"

#include <glib.h>

namespace vm::fichiers {

namespace {

constexpr std::string_view INTERDITS = "<>:\"/\\|?*";
constexpr std::size_t MAX_OCTETS_NOM = 255;  // NAME_MAX of the usual Linux file systems
constexpr std::size_t MAX_OCTETS_EXTENSION = 16;

// Each character in turn, an invalid byte read as U+FFFD.
template <typename F>
void pour_chaque_caractere(std::string_view texte, F&& f) {
  std::size_t i = 0;
  while (i < texte.size()) {
    const char* p = texte.data() + i;
    gunichar c = g_utf8_get_char_validated(p, static_cast<gssize>(texte.size() - i));
    std::size_t longueur = 1;
    // GLib answers -1 for an invalid sequence and -2 for an incomplete one. The length then stays
    // 1, so the loop still advances and each stray byte is handled separately.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2))
      c = 0xFFFD;
    else
      longueur = static_cast<std::size_t>(g_utf8_next_char(p) - p);
    f(c, texte.substr(i, longueur));
    i += longueur;
  }
}

std::string remplacer_interdits(std::string_view texte) {
  std::string r;
  pour_chaque_caractere(texte, [&](gunichar c, std::string_view octets) {
    // The c < 0x80 test must come before the cast: U+012F cut down to a char would be 0x2F, a "/",
    // and the letter would be replaced.
    if (c < 0x20 || c == 0xFFFD || (c < 0x80 && INTERDITS.find(static_cast<char>(c)) != std::string_view::npos))
      r.push_back('_');
    else
      r.append(octets);
  });
  return r;
}

// U+FEFF is not a space for GLib, so it is named here.
bool est_blanc(gunichar c) { return g_unichar_isspace(c) || c == 0xFEFF; }

// Removes, from the end (and from the start when `debut`), blanks and, where asked, dots.
std::string rogner(std::string s, bool points_fin, bool debut, bool points_debut) {
  // Dots and blanks are tested in the same loop, so a mixed ending goes entirely: "a. ." becomes
  // "a".
  for (;;) {
    if (s.empty()) return s;
    const char* fin = s.data() + s.size();
    const char* dernier = g_utf8_find_prev_char(s.data(), fin);
    const gunichar c = g_utf8_get_char(dernier);
    if ((points_fin && c == '.') || est_blanc(c))
      s.erase(static_cast<std::size_t>(dernier - s.data()));
    else
      break;
  }
  while (debut && !s.empty()) {
    const gunichar c = g_utf8_get_char(s.data());
    if (!((points_debut && c == '.') || est_blanc(c))) break;
    s.erase(0, static_cast<std::size_t>(g_utf8_next_char(s.data()) - s.data()));
  }
  return s;
}

// The longest prefix of at most `octets` bytes that ends on a character boundary.
std::string couper(const std::string& s, std::size_t octets) {
  if (s.size() <= octets) return s;
  // s[n] is the first byte left out; if it continues a character, the cut moves back. "é" (C3 A9)
  // cut to 1 byte gives an empty string.
  std::size_t n = octets;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

}  // namespace

std::string titre_sur(std::string_view titre) {
  std::string r = rogner(remplacer_interdits(titre), true, true, false);
  return r.empty() ? "exercice" : r;
}

std::string nom_propose_sur(std::string_view nom) {
  // Must precede the replacement, which would turn the separators into "_" and keep the folders in
  // the name.
  const std::size_t separateur = nom.find_last_of("/\\");
  if (separateur != std::string_view::npos) nom.remove_prefix(separateur + 1);
  std::string r = rogner(remplacer_interdits(nom), true, true, true);
  if (r.empty()) return "exercice";
  if (r.size() <= MAX_OCTETS_NOM) return r;
  std::string extension;
  const std::size_t point = r.rfind('.');
  // The dot counts towards the 16 bytes; a longer ending is treated as part of the stem and may be
  // cut.
  if (point != std::string::npos && r.size() - point <= MAX_OCTETS_EXTENSION) extension = r.substr(point);
  // For 300 bytes ending in ".json", the 295-byte stem is cut to at most 250, giving 255 in all.
  // It is trimmed again because the cut may leave a blank or dot at its end.
  std::string tronc = rogner(couper(r.substr(0, r.size() - extension.size()), MAX_OCTETS_NOM - extension.size()),
                             true, false, false);
  return (tronc.empty() ? std::string("exercice") : tronc) + extension;
}

}  // namespace vm::fichiers
