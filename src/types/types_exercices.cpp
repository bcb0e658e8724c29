#include "types/types_exercices.hpp"

#include <glib.h>

#include <array>
#include <fstream>
#include <iterator>

#include "types/marque_carte.hpp"

namespace vm::types {

namespace {

std::optional<std::string> extension(const std::filesystem::path& chemin) {
  std::string nom = chemin.filename().string();
  auto point = nom.rfind('.');
  if (point == std::string::npos || point == 0) return std::nullopt;
  std::string ext = nom.substr(point + 1);
  // Invalid bytes become U+FFFD, then full Unicode lower-casing (so a Kelvin sign reads "k").
  gchar* valide = g_utf8_make_valid(ext.data(), static_cast<gssize>(ext.size()));
  gchar* minuscule = g_utf8_strdown(valide, -1);
  std::string r = minuscule;
  g_free(minuscule);
  g_free(valide);
  return r;
}

}  // namespace

bool est_jmm(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  try {
    std::string octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (f.bad()) return false;
    return est_jmm_octets(octets);
  } catch (const std::exception&) {
    return false;  // a folder named .jmt, a read error: never a map
  }
}

std::optional<std::string> type_du_chemin(const std::filesystem::path& chemin) {
  auto ext = extension(chemin);
  if (!ext) return std::nullopt;
  struct Paire {
    const char* ext;
    const char* type;
  };
  static constexpr std::array<Paire, 8> table{{{"jqz", "jquiz"},
                                               {"jcl", "jcloze"},
                                               {"jmx", "jmix"},
                                               {"jcw", "jcross"},
                                               {"jtl", "jtl"},
                                               {"jsk", "jspeak"},
                                               {"vmu", "quellan"},
                                               {"jms", "quellan"}}};
  for (const auto& p : table)
    if (*ext == p.ext) return p.type;
  if (*ext == "jmt") return est_jmm(chemin) ? "jmm" : "jmatch";
  return std::nullopt;
}

std::optional<std::string> page_de(std::string_view type) {
  static constexpr std::array<std::string_view, 9> types{
      "jquiz", "jcloze", "jmix", "jcross", "jmatch", "jmm", "jtl", "jspeak", "quellan"};
  for (auto t : types)
    if (t == type) return "editeur-" + std::string(t) + ".html";
  return std::nullopt;
}

}  // namespace vm::types
