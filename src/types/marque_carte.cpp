/*
 * Looks through the bytes for comment openings and tries to read a display variant after each one.
 * The first comment that is complete decides the answer, even when a later one names a map
 * variant.
 */
#include "types/marque_carte.hpp"

#include <optional>

namespace vm::types {

namespace {

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool lettre_de_mot(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The word of a display-variant comment whose "<!--" ends at `i`, or none.
std::optional<std::string_view> mot_du_commentaire(std::string_view o, std::size_t i) {
  auto sauter_blancs = [&] {
    while (i < o.size() && blanc(o[i])) ++i;
  };
  auto lire = [&](std::string_view t) {
    // The position moves only on a match, so the second spelling is tried from the same place as
    // the first.
    if (o.substr(i, t.size()) != t) return false;
    i += t.size();
    return true;
  };
  sauter_blancs();
  if (!lire("variante-affichage:") && !lire("format-affichage:")) return std::nullopt;
  sauter_blancs();
  std::size_t debut = i;
  while (i < o.size() && lettre_de_mot(o[i])) ++i;
  if (i == debut) return std::nullopt;
  std::string_view mot = o.substr(debut, i - debut);
  sauter_blancs();
  if (!lire("-->")) return std::nullopt;
  return mot;
}

}  // namespace

bool est_jmm_octets(std::string_view octets) {
  // The search resumes just after the opening that failed, so a malformed comment does not hide a
  // valid one further on.
  for (std::size_t p = octets.find("<!--"); p != std::string_view::npos; p = octets.find("<!--", p + 1)) {
    if (auto mot = mot_du_commentaire(octets, p + 4)) return *mot == "jmm" || *mot == "jhs" || *mot == "jct";
  }
  return false;
}

}  // namespace vm::types
