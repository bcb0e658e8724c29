/*
 * Sorts a path into an editor kind by its lower-cased extension, reading the file only for "jmt",
 * which two kinds share. type_du_chemin looks the extension up, then lets est_jmm settle that one
 * case from the file's bytes; a_un_type stops after the lookup. page_de turns a final kind into
 * its page name, so it knows "jmm" and "jmatch" but not the intermediate "jmt".
 */
#include "types/types_exercices.hpp"

#include <glib.h>

#include <array>

#include "fichiers/lecture_bornee.hpp"

#include "types/marque_carte.hpp"

namespace vm::types {

namespace {

std::optional<std::string> extension(const std::filesystem::path& chemin) {
  std::string nom = chemin.filename().string();
  auto point = nom.rfind('.');
  // A leading dot starts a hidden name, not an extension: ".jqz" gives none, while "a.b.jqz" gives
  // "jqz". A trailing dot gives an empty extension, which matches no row of the table.
  if (point == std::string::npos || point == 0) return std::nullopt;
  std::string ext = nom.substr(point + 1);
  // Invalid bytes become U+FFFD, then full Unicode lower-casing (so a Kelvin sign reads "k").
  gchar* valide = g_utf8_make_valid(ext.data(), static_cast<gssize>(ext.size()));
  gchar* minuscule = g_utf8_strdown(valide, -1);
  // Copied before both GLib buffers are freed, as the result must outlive them.
  std::string r = minuscule;
  g_free(minuscule);
  g_free(valide);
  return r;
}

}  // namespace

bool est_jmm(const std::filesystem::path& chemin) {
  std::string octets;
  try {
    octets = fichiers::lire_octets_bornes(chemin.native(), fichiers::LIMITE_DOCUMENT);
  } catch (const fichiers::ErreurFichier&) {
    return false;  // a folder, a pipe, a huge or unreadable file: never a map
  }
  return est_jmm_octets(octets);
}

namespace {

// The kind an extension names; "jmt" stands for both matching kinds until the file is read.
std::optional<std::string> type_de_l_extension(const std::filesystem::path& chemin) {
  auto ext = extension(chemin);
  if (!ext) return std::nullopt;
  struct Paire {
    const char* ext;
    const char* type;
  };
  static constexpr std::array<Paire, 9> table{{{"jqz", "jquiz"},
                                               {"jcl", "jcloze"},
                                               {"jmx", "jmix"},
                                               {"jcw", "jcross"},
                                               {"jtl", "jtl"},
                                               {"jsk", "jspeak"},
                                               {"vmu", "quellan"},
                                               {"jms", "quellan"},
                                               {"jmt", "jmt"}}};
  for (const auto& p : table)
    if (*ext == p.ext) return p.type;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> type_du_chemin(const std::filesystem::path& chemin) {
  auto type = type_de_l_extension(chemin);
  // An empty optional never equals "jmt", so an unknown extension falls through to the return
  // below. A .jmt that cannot be read makes est_jmm answer false and so counts as "jmatch".
  if (type == "jmt") return est_jmm(chemin) ? "jmm" : "jmatch";
  return type;
}

bool a_un_type(const std::filesystem::path& chemin) { return type_de_l_extension(chemin).has_value(); }

std::optional<std::string> page_de(std::string_view type) {
  static constexpr std::array<std::string_view, 9> types{
      "jquiz", "jcloze", "jmix", "jcross", "jmatch", "jmm", "jtl", "jspeak", "quellan"};
  for (auto t : types)
    if (t == type) return "editeur-" + std::string(t) + ".html";
  return std::nullopt;
}

}  // namespace vm::types
