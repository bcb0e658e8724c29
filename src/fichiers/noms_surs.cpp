/*
 * Holds two approaches to file names: one rewrites any text into a plain ASCII name, the other
 * accepts or refuses a media name without changing it. The acceptance tests build on one another,
 * from the lower-case extension to the image and media lists, then the bare name, then the whole
 * record with its folder.
 */
#include "fichiers/noms_surs.hpp"

#include <glib.h>

#include <array>
#include <filesystem>

namespace vm::fichiers {

namespace {

// Lower-case accented letters and their ASCII letter.
char lettre_ascii(gunichar c) {
  switch (c) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: case 0x101: return 'a';
    case 0xE7: case 0x107: case 0x10D: return 'c';
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0x113: case 0x11B: return 'e';
    case 0xEC: case 0xED: case 0xEE: case 0xEF: case 0x12B: return 'i';
    case 0xF1: case 0x144: case 0x148: return 'n';
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: case 0x14D: return 'o';
    case 0x159: return 'r';
    case 0x15B: case 0x161: return 's';
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0x16B: case 0x16F: return 'u';
    case 0xFD: case 0xFF: return 'y';
    case 0x17A: case 0x17C: case 0x17E: return 'z';
    default: return 0;
  }
}

// Capitals go through the lower-case table and back: "É" (U+00C9) becomes U+00E9, then "e", then
// "E". A character without an entry comes back unchanged, and nom_fichier_sur then replaces it if
// it is not ASCII.
gunichar translitterer(gunichar c) {
  if (char a = lettre_ascii(c)) return static_cast<gunichar>(a);
  if (c >= 0xC0 && g_unichar_isupper(c)) {
    if (char a = lettre_ascii(g_unichar_tolower(c))) return static_cast<gunichar>(a - 'a' + 'A');
  }
  return c;
}

bool gardable(gunichar c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

constexpr std::array<std::string_view, 7> EXT_IMAGES{"png", "jpg", "jpeg", "gif", "bmp", "webp", "svg"};
constexpr std::array<std::string_view, 6> EXT_SONS_VIDEOS{"mp3", "ogg", "wav", "m4a", "mp4", "webm"};

}  // namespace

// A run of refused characters gives a single "_": "Été  2024.png" becomes "Ete_2024.png". An
// underscore already in the text is kept and ends the run, so "a _b" gives "a__b". The result is
// never empty, as the first character adds either itself or "_"; ".." becomes "_.".
std::string nom_fichier_sur(std::string_view texte) {
  if (texte.empty()) return "fichier";
  std::string r;
  bool en_remplacement = false;
  std::size_t i = 0;
  while (i < texte.size()) {
    gunichar c = g_utf8_get_char_validated(texte.data() + i, static_cast<gssize>(texte.size() - i));
    std::size_t longueur = 1;
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      c = 0xFFFD;  // a stray byte is one character to replace
    } else {
      longueur = static_cast<std::size_t>(g_utf8_next_char(texte.data() + i) - (texte.data() + i));
      c = translitterer(c);
    }
    i += longueur;
    // A dot in first place would make a hidden file (or "." / ".."): it is replaced.
    if (gardable(c) && !(c == '.' && r.empty())) {
      // The cast loses nothing, because gardable lets only ASCII through.
      r.push_back(static_cast<char>(c));
      en_remplacement = false;
    } else if (!en_remplacement) {
      r.push_back('_');
      en_remplacement = true;
    }
  }
  return r;
}

std::string extension_minuscule(std::string_view chemin) {
  std::string nom = std::filesystem::path(std::string(chemin)).filename().string();
  auto point = nom.rfind('.');
  // A name whose only dot comes first, such as ".png", has no extension; "a.tar.gz" gives "gz".
  if (point == std::string::npos || point == 0) return "";
  std::string ext = nom.substr(point + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool a_extension_image(std::string_view chemin) {
  std::string ext = extension_minuscule(chemin);
  for (auto e : EXT_IMAGES)
    if (ext == e) return true;
  return false;
}

bool a_extension_media(std::string_view chemin) {
  if (a_extension_image(chemin)) return true;
  std::string ext = extension_minuscule(chemin);
  for (auto e : EXT_SONS_VIDEOS)
    if (ext == e) return true;
  return false;
}

// The separator check is needed as well as the extension check, which looks only at the last path
// component and would accept "x/../a.png". Bytes above 0x7F pass, so accented names are allowed.
bool nom_media_sur(std::string_view nom) {
  if (nom.empty() || nom.front() == '.') return false;
  for (unsigned char c : nom)
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F) return false;
  return a_extension_media(nom);
}

bool media_sur(const Media& media) {
  if (!nom_media_sur(media.nom)) return false;
  // An absent folder is accepted because it stands for "sounds", which is in the list below. The
  // comparison is exact, so "Images" and "images/x" are refused.
  if (!media.dossier) return true;
  const std::string& d = *media.dossier;
  return d.empty() || d == "sounds" || d == "images" || d == "videos";
}

}  // namespace vm::fichiers
