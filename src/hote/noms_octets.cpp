/*
 * Turns file-name bytes into valid UTF-8 and back without loss. Both directions walk the text with
 * sequence_valide, which says how many bytes form one character or returns 0; texte_de_nom writes
 * substitute characters and nom_de_texte folds them back. The two JSON functions run one of them
 * over every string of a value, in place.
 */
#include "hote/noms_octets.hpp"

#include <vector>

namespace vm::hote {

namespace {

// Only bytes from 0x80 up are added to this, since an ASCII byte is valid by itself: the range in
// use is U+10FF80 to U+10FFFF. Byte E9 becomes U+10FFE9, written F4 8F BF A9.
constexpr char32_t BASE = 0x10FF00;

// Length of the valid UTF-8 sequence at s[i] (shortest form, no surrogates), or 0.
std::size_t sequence_valide(std::string_view s, std::size_t i, char32_t& point) {
  const auto o = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = o(0);
  std::size_t n;
  if (c < 0x80) {
    point = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 2, point = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, point = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, point = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((o(k) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (o(k) & 0x3F);
  }
  // Two-byte overlong forms are already out, as C0 and C1 are not accepted as lead bytes; longer
  // ones show only in the decoded value.
  if ((n == 3 && point < 0x800) || (n == 4 && (point < 0x10000 || point > 0x10FFFF)) ||
      (point >= 0xD800 && point <= 0xDFFF))
    return 0;
  return n;
}

void ajouter_utf8(std::string& r, char32_t p) {
  if (p < 0x80) {
    r += static_cast<char>(p);
  } else if (p < 0x800) {
    r += static_cast<char>(0xC0 | (p >> 6));
    r += static_cast<char>(0x80 | (p & 0x3F));
  } else if (p < 0x10000) {
    r += static_cast<char>(0xE0 | (p >> 12));
    r += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (p & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (p >> 18));
    r += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (p & 0x3F));
  }
}

// Applies `f` to every string of the value; the depth of values from disk or a page is bounded.
template <typename F>
void pour_chaque_texte(nlohmann::json& v, const F& f) {
  // An explicit stack replaces recursion; the pointers stay valid because strings are replaced in
  // place and no container changes size.
  std::vector<nlohmann::json*> a_voir{&v};
  while (!a_voir.empty()) {
    nlohmann::json* x = a_voir.back();
    a_voir.pop_back();
    if (x->is_string()) {
      auto& s = x->get_ref<std::string&>();
      s = f(s);
    } else if (x->is_structured()) {
      for (auto& e : *x) a_voir.push_back(&e);
    }
  }
}

}  // namespace

std::string texte_de_nom(std::string_view octets) {
  std::string r;
  r.reserve(octets.size());
  for (std::size_t i = 0; i < octets.size();) {
    char32_t point = 0;
    const std::size_t n = sequence_valide(octets, i, point);
    // A genuine U+10FFE9 in a name must not pass as it is, or nom_de_texte would shrink it to the
    // single byte E9.
    if (n > 0 && point < BASE + 0x80) {
      r.append(octets.substr(i, n));
      i += n;
      continue;
    }
    // An invalid byte, or a character that would read back as one: byte by byte.
    const std::size_t fin = n > 0 ? i + n : i + 1;
    for (; i < fin; ++i) ajouter_utf8(r, BASE + static_cast<unsigned char>(octets[i]));
  }
  return r;
}

std::string nom_de_texte(std::string_view texte) {
  std::string r;
  r.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    char32_t point = 0;
    const std::size_t n = sequence_valide(texte, i, point);
    if (n == 0) {
      r += texte[i++];
      continue;
    }
    if (point >= BASE + 0x80)
      r += static_cast<char>(point - BASE);
    else
      r.append(texte.substr(i, n));
    i += n;
  }
  return r;
}

void textes_de_noms(nlohmann::json& valeur) { pour_chaque_texte(valeur, texte_de_nom); }
void noms_de_textes(nlohmann::json& valeur) { pour_chaque_texte(valeur, nom_de_texte); }

}  // namespace vm::hote
