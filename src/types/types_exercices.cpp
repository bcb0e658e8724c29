#include "types/types_exercices.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

namespace vm::types {

namespace {

std::optional<std::string> extension(const std::filesystem::path& chemin) {
  std::string nom = chemin.filename().string();
  auto point = nom.rfind('.');
  if (point == std::string::npos || point == 0) return std::nullopt;
  std::string ext = nom.substr(point + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

bool est_jmm(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  std::string texte;
  for (std::istreambuf_iterator<char> it(f), fin; it != fin; ++it) {
    char c = *it;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r') continue;
    texte.push_back(c);
  }
  if (f.bad()) return false;
  for (const char* debut : {"<!--variante-affichage:", "<!--format-affichage:"})
    for (const char* type : {"jmm", "jhs", "jct"})
      if (texte.find(std::string(debut) + type + "-->") != std::string::npos) return true;
  return false;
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
