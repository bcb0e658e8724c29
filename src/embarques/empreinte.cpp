/*
 * Finds the inline scripts of an HTML page and turns a script's text into the hash source that a
 * Content-Security-Policy accepts. scripts_en_ligne is a small forward scanner, not a full parser,
 * and returns the texts with their line ends untouched. source_empreinte does the normalising, so
 * a text should reach it as it was found.
 */
#include "embarques/empreinte.hpp"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace vm::embarques {

std::string source_empreinte(std::string_view texte) {
  std::string normal;
  normal.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // CR LF and a lone CR both become one LF: "a\r\nb\rc" is hashed as "a\nb\nc". A browser hashes
    // the text after this same change, so other bytes would give a hash that never matches.
    if (texte[i] == '\r') {
      normal.push_back('\n');
      if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    } else {
      normal.push_back(texte[i]);
    }
  }
  std::unique_ptr<GChecksum, decltype(&g_checksum_free)> somme(g_checksum_new(G_CHECKSUM_SHA256),
                                                                 &g_checksum_free);
  g_checksum_update(somme.get(), reinterpret_cast<const guchar*>(normal.data()),
                    static_cast<gssize>(normal.size()));
  guint8 octets[32];
  // In and out: the buffer's size going in, the digest's length coming back.
  gsize longueur = sizeof octets;
  g_checksum_get_digest(somme.get(), octets, &longueur);
  std::unique_ptr<gchar, decltype(&g_free)> b64(g_base64_encode(octets, longueur), &g_free);
  return "'sha256-" + std::string(b64.get()) + "'";
}

namespace {

// Only the text is lowered, so `motif` must already be in lower case.
bool commence_sans_casse(std::string_view texte, std::size_t pos, std::string_view motif) {
  if (pos + motif.size() > texte.size()) return false;
  for (std::size_t i = 0; i < motif.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(texte[pos + i])) != motif[i]) return false;
  return true;
}

bool fin_de_nom(char c) {
  return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

}  // namespace

std::vector<std::string> scripts_en_ligne(std::string_view html) {
  std::vector<std::string> scripts;
  std::size_t pos = 0;
  while (pos < html.size()) {
    std::size_t lt = html.find('<', pos);
    if (lt == std::string_view::npos) break;
    if (html.compare(lt, 4, "<!--") == 0) {
      std::size_t fin = html.find("-->", lt + 4);
      pos = fin == std::string_view::npos ? html.size() : fin + 3;
      continue;
    }
    // "<script" is 7 characters long, and the one after it must end the name: "<scripts>" is
    // passed over.
    if (!commence_sans_casse(html, lt, "<script") || lt + 7 >= html.size() ||
        !fin_de_nom(html[lt + 7])) {
      pos = lt + 1;
      continue;
    }
    // End of the start tag, quotes respected.
    std::size_t i = lt + 7;
    // Holds the open quote, or 0 outside quotes, so the '>' in data-x="a>b" does not end the tag.
    char guillemet = 0;
    for (; i < html.size(); ++i) {
      char c = html[i];
      if (guillemet) {
        if (c == guillemet) guillemet = 0;
      } else if (c == '"' || c == '\'') {
        guillemet = c;
      } else if (c == '>') {
        break;
      }
    }
    // A start tag that never closes has no text; the scripts found so far are returned.
    if (i >= html.size()) break;
    std::size_t debut = i + 1;
    std::size_t fin = debut;
    while (true) {
      fin = html.find('<', fin);
      if (fin == std::string_view::npos || commence_sans_casse(html, fin, "</script")) break;
      // Steps past a '<' inside the script, as in "a < b"; otherwise find would stop on it
      // forever.
      ++fin;
    }
    // A script without an end tag runs to the end of the page.
    if (fin == std::string_view::npos) fin = html.size();
    if (fin > debut) scripts.emplace_back(html.substr(debut, fin - debut));
    pos = fin;
  }
  return scripts;
}

}  // namespace vm::embarques
