/*
 * Converts paths as text: splits them into components to build or check relative references, and
 * encodes them as file or data addresses. Both chemin_relatif and relatif_sur rest on composants,
 * while the address builders work on the raw characters. The disk is touched in two places:
 * url_de_fichier resolves the path when it can, and data_url_de reads the file's bytes.
 */
#include "fichiers/chemins.hpp"

#include <glib.h>

#include <vector>

#include "cadre/gobjet.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/noms_surs.hpp"

namespace vm::fichiers {

namespace fs = std::filesystem;

namespace {

// Bytes that are not UTF-8 become U+FFFD, so the result can be put into text but may no longer
// name the file on disk.
std::string texte_valide(const std::string& octets) {
  cadre::ChaineG v(g_utf8_make_valid(octets.c_str(), static_cast<gssize>(octets.size())));
  return v.get();
}

// Components the platform's way: the root, then names; repeated separators and interior
// "." steps vanish, a leading "." and every ".." stay.
std::vector<std::string> composants(const std::string& p) {
  // "/a//./b/" gives "/", "a", "b", while "./a" keeps its first step and gives ".", "a".
  std::vector<std::string> r;
  std::size_t i = 0;
  if (!p.empty() && p[0] == '/') {
    r.push_back("/");
    i = 1;
  }
  // `<=` lets a position equal to the size through: substr then yields an empty piece, which is
  // skipped, and the next position ends the loop.
  while (i <= p.size()) {
    std::size_t fin = p.find('/', i);
    if (fin == std::string::npos) fin = p.size();
    std::string morceau = p.substr(i, fin - i);
    if (!morceau.empty() && !(morceau == "." && !r.empty())) r.push_back(morceau);
    i = fin + 1;
  }
  return r;
}

}  // namespace

std::optional<std::string> chemin_relatif(const fs::path& base, const fs::path& cible) {
  auto b = composants(texte_valide(base.native()));
  auto c = composants(texte_valide(cible.native()));
  // Without a common first component no chain of ".." is known to join the two, as with "/a" and
  // "b".
  if (b.empty() || c.empty() || b[0] != c[0]) return std::nullopt;
  std::size_t communs = 0;
  while (communs < b.size() && communs < c.size() && b[communs] == c[communs]) ++communs;
  std::string r;
  auto ajouter = [&r](const std::string& pas) {
    if (!r.empty()) r += '/';
    r += pas;
  };
  // From "/a/b/c" to "/a/d/e.png" two components are shared ("/" and "a"), so b and c each cost a
  // ".." and the result is "../../d/e.png".
  for (std::size_t i = communs; i < b.size(); ++i) ajouter("..");
  for (std::size_t i = communs; i < c.size(); ++i) ajouter(c[i]);
  if (r.empty()) return std::nullopt;
  return r;
}

bool relatif_sur(std::string_view ref) {
  // Refusing a colon anywhere covers drives ("C:") and schemes ("http:") at once, at the price of
  // file names that hold one.
  if (ref.empty() || ref.find(':') != std::string_view::npos) return false;
  if (ref[0] == '/' || ref[0] == '\\') return false;
  std::size_t i = 0;
  // This pass cuts at both kinds of slash, so "a\..\b" is refused, and it also sees the interior
  // "." that composants would silently drop. Empty pieces, as in "a//b", are accepted.
  while (i <= ref.size()) {
    std::size_t fin = ref.find_first_of("/\\", i);
    if (fin == std::string_view::npos) fin = ref.size();
    std::string_view morceau = ref.substr(i, fin - i);
    if (morceau == "." || morceau == "..") return false;
    i = fin + 1;
  }
  for (const auto& c : composants(std::string(ref)))
    if (c == "/" || c == "." || c == "..") return false;
  return true;
}

std::string url_de_fichier(const fs::path& chemin) {
  std::error_code ec;
  fs::path canonique = fs::canonical(chemin, ec);
  // A path that cannot be resolved, such as that of a file not yet written, is encoded as it was
  // given.
  std::string texte = texte_valide(ec ? chemin.native() : canonique.native());
  std::string prefixe;
  std::string reste;
  if (texte.rfind("\\\\?\\UNC\\", 0) == 0) {
    prefixe = "file://";
    reste = texte.substr(8);
  } else if (texte.rfind("\\\\?\\", 0) == 0) {
    prefixe = "file:///";
    reste = texte.substr(4);
  } else if (texte.rfind("\\\\", 0) == 0) {
    prefixe = "file://";
    reste = texte.substr(2);
  } else {
    prefixe = "file:///";
    // The prefix already ends in a slash, so leading ones are removed. For a path made of slashes
    // alone the search finds nothing, and std::min turns that into an empty remainder.
    reste = texte.substr(std::min(texte.find_first_not_of('/'), texte.size()));
  }
  static const char HEX[] = "0123456789ABCDEF";
  std::string r = prefixe;
  // The byte must be unsigned: a negative char would make the index into HEX negative. "é" is C3
  // A9 and comes out as "%C3%A9".
  for (unsigned char c : reste) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == ':') {
      r += static_cast<char>(c);
    } else if (c == '/' || c == '\\') {
      r += '/';
    } else {
      r += '%';
      r += HEX[c >> 4];
      r += HEX[c & 0xF];
    }
  }
  return r;
}

std::string data_url_de(const std::string& chemin) {
  std::string octets = lire_octets(chemin);
  std::string ext = extension_minuscule(chemin);
  // An extension not listed below is labelled PNG; the content is not examined.
  const char* type = "image/png";
  if (ext == "jpg" || ext == "jpeg") type = "image/jpeg";
  else if (ext == "webp") type = "image/webp";
  else if (ext == "gif") type = "image/gif";
  else if (ext == "bmp") type = "image/bmp";
  else if (ext == "svg") type = "image/svg+xml";
  cadre::ChaineG b64(g_base64_encode(reinterpret_cast<const guchar*>(octets.data()), octets.size()));
  return std::string("data:") + type + ";base64," + b64.get();
}

bool est_image(const fs::path& chemin) { return a_extension_image(chemin.native()); }

}  // namespace vm::fichiers
