/*
 * Reduces paths to keys that can be compared component by component, and lowers file extensions
 * for the tests at the end. cle_profonde is the base: it resolves links in the part of a path that
 * exists and keeps the rest, so a file not yet written still compares with its folder.
 * ancetre_ou_egal and dossier_commun compute keys themselves, whereas prefixe_de expects them
 * ready made. The est_ext_ tests compare exactly, so their argument must come from ext_min.
 */
#include "quellan/cles.hpp"

#include <glib.h>

#include <algorithm>
#include <array>

#include "cadre/gobjet.hpp"

namespace vm::quellan {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 6> EXERCICES{"jqz", "jcl", "jmx", "jcw", "jmt", "jtl"};
constexpr std::array<std::string_view, 12> MEDIAS{"mp3", "ogg", "wav", "m4a", "mp4", "jpg",
                                                  "png", "gif", "svg", "webm", "jpeg", "webp"};
constexpr std::array<std::string_view, 2> PAGES{"htm", "html"};
constexpr std::array<std::string_view, 2> UNITES{"vmu", "jms"};

template <std::size_t N>
bool dans(const std::array<std::string_view, N>& liste, std::string_view ext) {
  return std::find(liste.begin(), liste.end(), ext) != liste.end();
}

// The path rebuilt without "." or empty components; none when one component is "..".
std::optional<fs::path> sans_points(const fs::path& chemin) {
  fs::path r;
  // A trailing slash yields an empty last component, so "/u/a/" and "/u/a" are rebuilt alike.
  for (const auto& c : chemin) {
    if (c == "..") return std::nullopt;
    if (c.empty() || c == ".") continue;
    r /= c;
  }
  return r;
}

}  // namespace

std::optional<fs::path> cle_profonde(const fs::path& chemin) {
  auto courant = sans_points(chemin);
  if (!courant || courant->empty()) return std::nullopt;
  std::vector<fs::path> queue;  // missing names, the deepest first
  while (true) {
    std::error_code ec;
    fs::path canonique = fs::canonical(*courant, ec);
    if (!ec) {
      for (auto it = queue.rbegin(); it != queue.rend(); ++it) canonique /= *it;
      return canonique;
    }
    fs::path nom = courant->filename();
    fs::path parent = courant->parent_path();
    // A relative path whose first component cannot be resolved ends here, since its parent is
    // empty.
    if (nom.empty() || parent.empty() || parent == *courant) return std::nullopt;
    queue.push_back(nom);
    *courant = parent;
  }
}

bool prefixe_de(const fs::path& a, const fs::path& b, bool strict) {
  auto ia = a.begin();
  auto ib = b.begin();
  // Whole components are compared, so /u/a is no prefix of /u/ab.
  for (; ia != a.end(); ++ia, ++ib)
    if (ib == b.end() || *ia != *ib) return false;
  return !strict || ib != b.end();
}

bool ancetre_ou_egal(const fs::path& a, const fs::path& b) {
  auto ca = cle_profonde(a);
  auto cb = cle_profonde(b);
  return ca && cb && prefixe_de(*ca, *cb);
}

std::optional<fs::path> dossier_commun(const std::vector<fs::path>& chemins) {
  std::optional<fs::path> base;
  std::size_t commun = 0;
  for (const auto& chemin : chemins) {
    auto cle = cle_profonde(chemin);
    if (!cle || !cle->has_relative_path()) continue;  // no key, or the root: no parent
    fs::path dossier = cle->parent_path();
    if (!base) {
      base = dossier;
      commun = static_cast<std::size_t>(std::distance(base->begin(), base->end()));
      continue;
    }
    // base stays the first folder and only the count shrinks: /u/a/b then /u/a/c takes commun from
    // 4 to 3 (the root counts as one), which gives /u/a.
    std::size_t n = 0;
    for (auto ib = base->begin(), id = dossier.begin(); n < commun && ib != base->end() && id != dossier.end() && *ib == *id;
         ++ib, ++id)
      ++n;
    commun = std::min(commun, n);
  }
  if (!base || commun == 0) return std::nullopt;
  fs::path r;
  auto it = base->begin();
  for (std::size_t i = 0; i < commun; ++i, ++it) r /= *it;
  return r;
}

std::string ext_min(const fs::path& chemin) {
  std::string t = chemin.native();
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  std::string nom = fs::path(t).filename().native();
  if (nom.empty() || nom == "/" || nom == "." || nom == "..") return "";
  auto point = nom.rfind('.');
  // A name such as ".jqz" has no extension, and neither has "a.", whose part after the dot is
  // empty.
  if (point == std::string::npos || point == 0) return "";
  std::string ext = nom.substr(point + 1);
  // File names may hold any bytes, and g_utf8_strdown needs valid UTF-8.
  cadre::ChaineG valide(g_utf8_make_valid(ext.c_str(), static_cast<gssize>(ext.size())));
  cadre::ChaineG bas(g_utf8_strdown(valide.get(), -1));
  return bas.get();
}

bool est_ext_exercice(std::string_view ext) { return dans(EXERCICES, ext); }
bool est_ext_media(std::string_view ext) { return dans(MEDIAS, ext); }
bool est_ext_page(std::string_view ext) { return dans(PAGES, ext); }
bool est_ext_unite(std::string_view ext) { return dans(UNITES, ext); }

}  // namespace vm::quellan
