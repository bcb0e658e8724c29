/*
 * Serves the program's embedded files: a requested path becomes a short list of keys, each looked
 * up in a sorted table whose entries give an offset and a length in one block of Brotli data. The
 * first key that exists and decompresses wins. HTML pages also get repaired UTF-8 and a page
 * policy, and the media type is worked out from the bytes and the requested path.
 * chemin_de_requete supplies that path from a full address, and fichier_embarque_leger answers
 * from the table alone, without decompressing.
 */
#include "embarques/fichier_embarque.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>

#include "config_application.hpp"
#include "embarques/politique.hpp"
#include "embarques/table.hpp"

namespace vm::embarques {

namespace {

bool finit_par(std::string_view s, std::string_view fin) {
  return s.size() >= fin.size() && s.substr(s.size() - fin.size()) == fin;
}

int valeur_hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Invalid UTF-8 sequences become U+FFFD (one per maximal invalid subpart).
std::string utf8_avec_remplacement(std::string_view o) {
  std::string r;
  r.reserve(o.size());
  std::size_t i = 0;
  auto suite = [&](std::size_t k) {
    return k < o.size() && (static_cast<unsigned char>(o[k]) & 0xC0) == 0x80;
  };
  while (i < o.size()) {
    auto c = static_cast<unsigned char>(o[i]);
    std::size_t n = 0;
    // Range allowed for the second byte, narrowed below for four lead bytes: after E0 and F0 it
    // shuts out overlong forms, after ED the surrogates, after F4 anything above U+10FFFF.
    unsigned char bas = 0x80, haut = 0xBF;
    if (c < 0x80) n = 1;
    else if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      if (c == 0xE0) bas = 0xA0;
      if (c == 0xED) haut = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      if (c == 0xF0) bas = 0x90;
      if (c == 0xF4) haut = 0x8F;
    }
    // A stray continuation byte, C0, C1, or F5 and above can start no sequence: one replacement
    // for that single byte.
    if (n == 0) {
      r += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k < n; ++k) {
      if (!suite(i + k)) break;
      auto b = static_cast<unsigned char>(o[i + k]);
      if (k == 1 && (b < bas || b > haut)) break;
    }
    // Only the k bytes that fitted are replaced, and reading resumes at the one that did not: E2
    // 82 41 gives one U+FFFD, then "A" is kept.
    if (k < n) {
      r += "\xEF\xBF\xBD";
      i += k;
      continue;
    }
    r.append(o.substr(i, n));
    i += n;
  }
  return r;
}

// "%41" becomes "A". A '%' without two hexadecimal digits after it stays as written, and '+' is
// not turned into a space. The result may be invalid UTF-8, which candidats repairs afterwards.
std::string decoder_pourcents(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      int h = valeur_hexa(s[i + 1]), l = valeur_hexa(s[i + 2]);
      if (h >= 0 && l >= 0) {
        r.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    r.push_back(s[i]);
  }
  return r;
}

// Binary search: the table must be sorted by key in plain byte order, or existing files would be
// missed. Null when the key is absent.
const Entree* chercher(std::string_view cle) {
  auto table = entrees();
  auto it = std::lower_bound(table.begin(), table.end(), cle,
                             [](const Entree& e, std::string_view c) { return e.cle < c; });
  if (it == table.end() || it->cle != cle) return nullptr;
  return &*it;
}

bool commence(std::string_view o, std::string_view motif, std::size_t pos = 0) {
  return o.size() >= pos + motif.size() && o.substr(pos, motif.size()) == motif;
}

// The text is raised to upper case, so `motif` must be written in capitals.
bool commence_sans_casse(std::string_view o, std::size_t pos, std::string_view motif) {
  if (o.size() < pos + motif.size()) return false;
  for (std::size_t i = 0; i < motif.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(o[pos + i])) != motif[i]) return false;
  return true;
}

bool blanc(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// Recognises a file by its first bytes; empty when nothing matches. The first match wins, binary
// kinds before text kinds.
std::string_view signature(std::string_view o) {
  using namespace std::string_view_literals;
  struct Sig {
    std::size_t pos;
    std::string_view octets;
    std::string_view type;
  };
  // The sv suffix keeps the zero bytes inside the patterns; as plain C strings they would end at
  // the first one. "\x00" "asm" is split because the 'a' would otherwise be read as part of the
  // hexadecimal escape.
  static const std::array<Sig, 22> binaires{{
      {0, "\x89PNG"sv, "image/png"},
      {0, "\xFF\xD8\xFF"sv, "image/jpeg"},
      {0, "GIF8"sv, "image/gif"},
      {8, "WEBP"sv, "image/webp"},
      {0, "\x00\x00\x01\x00"sv, "image/x-icon"},
      {0, "BM"sv, "image/bmp"},
      {0, "ID3"sv, "audio/mpeg"},
      {0, "\xFF\xFB"sv, "audio/mpeg"},
      {0, "\xFF\xF3"sv, "audio/mpeg"},
      {0, "OggS"sv, "audio/ogg"},
      {0, "fLaC"sv, "audio/x-flac"},
      {8, "WAVE"sv, "audio/x-wav"},
      {4, "ftyp"sv, "video/mp4"},
      {0, "\x1A\x45\xDF\xA3"sv, "video/webm"},
      {0, "wOFF"sv, "font/woff"},
      {0, "wOF2"sv, "font/woff2"},
      {0, "OTTO"sv, "font/otf"},
      {0, "\x00\x01\x00\x00\x00"sv, "font/ttf"},
      {0, "PK\x03\x04"sv, "application/zip"},
      {0, "\x1F\x8B"sv, "application/gzip"},
      {0, "%PDF-"sv, "application/pdf"},
      {0, "\x00" "asm"sv, "application/wasm"},
  }};
  for (const auto& s : binaires) {
    // The two patterns at offset 8 count only inside a RIFF container, whose name fills the first
    // four bytes.
    if (s.pos == 8 && !commence(o, "RIFF")) continue;
    if (commence(o, s.octets, s.pos)) return s.type;
  }
  if (commence(o, "\x7F" "ELF")) return "application/x-executable";

  // Text kinds last, HTML first.
  std::size_t i = 0;
  while (i < o.size() && blanc(o[i])) ++i;
  static constexpr std::array<std::string_view, 17> html{
      "<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE",
      "<A", "<STYLE", "<TITLE", "<B", "<BODY", "<BR", "<P", "<!--"};
  // A '>' or a space must follow the tag, so "<B" does not match "<BODY>" and the order of the
  // list does not matter.
  for (auto m : html)
    if (commence_sans_casse(o, i, m) && i + m.size() < o.size() &&
        (o[i + m.size()] == '>' || o[i + m.size()] == ' '))
      return "text/html";
  // Blanks and byte order marks, in any mix, may come before the XML declaration; "#!" is looked
  // for at the very first byte.
  std::size_t j = 0;
  while (j < o.size()) {
    if (blanc(o[j])) ++j;
    else if (commence(o, "\xEF\xBB\xBF", j)) j += 3;
    else if (commence(o, "\xFF\xFE", j) || commence(o, "\xFE\xFF", j)) j += 2;
    else break;
  }
  if (commence_sans_casse(o, j, "<?XML")) return "text/xml";
  if (o.size() >= 3 && commence(o, "#!")) return "text/x-shellscript";
  return {};
}

}  // namespace

// None unless the input is exactly one complete stream: an error, a truncated stream or bytes left
// over after the end all fail.
std::optional<std::string> decompresser(std::string_view flux) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> etat(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!etat) return std::nullopt;
  std::string sortie;
  sortie.reserve(flux.size());
  const auto* entree = reinterpret_cast<const uint8_t*>(flux.data());
  std::size_t reste = flux.size();
  std::array<uint8_t, 4096> fenetre{};
  while (true) {
    // Input goes in by blocks of at most 4096 bytes: 5000 bytes are offered as 4096, then 904 if
    // the first block was wholly consumed.
    std::size_t donne = std::min<std::size_t>(reste, 4096);
    const uint8_t* p = entree;
    std::size_t dispo = donne;
    uint8_t* s = fenetre.data();
    std::size_t libre = fenetre.size();
    auto r = BrotliDecoderDecompressStream(etat.get(), &dispo, &p, &libre, &s, nullptr);
    sortie.append(reinterpret_cast<const char*>(fenetre.data()), fenetre.size() - libre);
    entree = p;
    // The decoder may leave part of a block unread; `dispo` is that part, and it is offered again
    // on the next turn.
    reste -= donne - dispo;
    if (r == BROTLI_DECODER_RESULT_SUCCESS) return reste == 0 ? std::optional(sortie) : std::nullopt;
    if (r == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
    // More input is wanted and none is left: without this exit a truncated stream would loop
    // forever.
    if (r == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT && reste == 0) return std::nullopt;
  }
}

std::string type_media(std::string_view octets, std::string_view chemin) {
  // Decided before the bytes are looked at: an SVG that opens with an XML declaration would
  // otherwise be served as text/xml.
  if (finit_par(chemin, ".svg")) return "image/svg+xml";
  // Browsers compile WebAssembly as it streams in only when it is served as such.
  if (finit_par(chemin, ".wasm")) return "application/wasm";
  std::string_view sig = signature(octets);
  if (!sig.empty() && sig != "text/plain") return std::string(sig);
  auto point = chemin.rfind('.');
  // A path without an extension, such as "/aide", is taken for a page, as is an unknown extension
  // further down.
  if (point == std::string_view::npos) return "text/html";
  std::string_view ext = chemin.substr(point + 1);
  struct Ext {
    std::string_view ext, type;
  };
  static constexpr std::array<Ext, 16> types{{
      {"js", "text/javascript"}, {"mjs", "text/javascript"}, {"css", "text/css"},
      {"less", "text/css"}, {"sass", "text/css"}, {"styl", "text/css"},
      {"json", "application/json"}, {"html", "text/html"}, {"svg", "image/svg+xml"},
      {"txt", "text/plain"}, {"bin", "application/octet-stream"}, {"csv", "text/csv"},
      {"ico", "image/vnd.microsoft.icon"}, {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"}, {"rtf", "application/rtf"},
  }};
  for (const auto& t : types)
    if (t.ext == ext) return std::string(t.type);
  return "text/html";
}

// Drops the query and fragment, then the program's origin. The path stays percent-encoded for
// candidats to decode; an address with another beginning gives an empty string.
std::string chemin_de_requete(std::string_view adresse) {
  auto coupe = adresse.find_first_of("?#");
  if (coupe != std::string_view::npos) adresse = adresse.substr(0, coupe);
  if (commence(adresse, manifest::ORIGINE)) return std::string(adresse.substr(manifest::ORIGINE.size()));
  return {};
}

namespace {

struct Candidats {
  std::string chemin;
  std::array<std::string, 4> cles;  // looked up in this order
};

// "/a/" gives "/a", "/a.html", "/a/index.html", then "/index.html" as the last resort; "/" becomes
// "index.html" at once. One trailing slash is dropped, before decoding.
Candidats candidats(std::string_view demande) {
  if (finit_par(demande, "/")) demande.remove_suffix(1);
  std::string chemin = utf8_avec_remplacement(decoder_pourcents(demande));
  if (chemin.empty()) chemin = "index.html";
  else if (chemin.front() == '/') chemin.erase(0, 1);
  auto cle_de = [](const std::string& t) { return !t.empty() && t.front() == '/' ? t : "/" + t; };
  return {chemin, {cle_de(chemin), cle_de(chemin + ".html"), cle_de(chemin + "/index.html"), "/index.html"}};
}

}  // namespace

bool fichier_embarque_leger(std::string_view demande) {
  // The first key present decides, and the size compared is the compressed one.
  for (const std::string& cle : candidats(demande).cles)
    if (const Entree* e = chercher(cle)) return e->taille <= TAILLE_LEGERE;
  return false;
}

ResultatFichier fichier_embarque(std::string_view demande) {
  auto [chemin, cles] = candidats(demande);
  for (const std::string& cle : cles) {
    const Entree* e = chercher(cle);
    if (!e) continue;
    auto blob = donnees();
    auto octets = decompresser(
        std::string_view(reinterpret_cast<const char*>(blob.data()) + e->debut, e->taille));
    // An entry that does not decompress is treated as absent, and the next key is tried.
    if (!octets) continue;
    FichierEmbarque f;
    if (finit_par(cle, ".html")) {
      // Only pages are repaired; replacing bytes in an image or a font would corrupt it.
      f.octets = utf8_avec_remplacement(*octets);
      // Chosen by the key that was found, not by the request: "/a" served from "/a.html" gets the
      // policy of "/a.html".
      f.politique = politique_de_page(cle);
    } else {
      f.octets = std::move(*octets);
    }
    f.type_media = type_media(f.octets, chemin);
    return f;
  }
  return "asset not found: " + chemin;
}

}  // namespace vm::embarques
