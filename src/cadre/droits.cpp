/*
 * Decides whether a page may run a built-in operation. droits_pages holds the fixed table;
 * verifier_operation looks the operation up, matches the window's label against the entries'
 * globs, and for opening an address also checks the url argument. An operation absent from
 * permises is refused.
 */
#include "cadre/droits.hpp"

#include <glib.h>

#include <algorithm>

namespace vm::cadre {

const DroitsPages& droits_pages() {
  static const DroitsPages droits{
      .permises = {{std::string(OPERATION_OUVRIR_ADRESSE), {EntreeDroit{{"*"}, true}}}},
      .refusees = {},
      .portee_ouvreur = {"mailto:*", "tel:*", "http://*", "https://*"},
  };
  return droits;
}

// A star stands for any run of characters, even an empty one, and the whole text must match:
// "tel:*" takes "tel:" but not "xtel:1".
bool correspond(std::string_view motif, std::string_view texte) {
  // Iterative glob on '*' alone, with the usual back-tracking to the last star.
  std::size_t m = 0, t = 0, etoile = std::string_view::npos, reprise = 0;
  while (t < texte.size()) {
    if (m < motif.size() && motif[m] == '*') {
      etoile = m++;
      reprise = t;
    } else if (m < motif.size() && motif[m] == texte[t]) {
      ++m;
      ++t;
    } else if (etoile != std::string_view::npos) {
      // The last star swallows one more character and the rest is retried. "*ab" on "aab": 'b'
      // fails at index 1, reprise goes from 0 to 1, and "ab" then matches.
      m = etoile + 1;
      t = ++reprise;
    } else {
      return false;
    }
  }
  while (m < motif.size() && motif[m] == '*') ++m;
  return m == motif.size();
}

namespace {

// A mail address asking the mail program to attach a file ("attach=", "attachment=", in any
// letter case, percent-encoded or not) would send one of the teacher's files with one click.
bool mail_avec_piece_jointe(std::string_view adresse) {
  // Exact case is enough with the scope of droits_pages: its globs match letter for letter, so
  // "MAILTO:" is refused before this call.
  if (adresse.substr(0, 7) != "mailto:") return false;
  const auto question = adresse.find('?');
  if (question == std::string_view::npos) return false;
  std::string_view reste = adresse.substr(question + 1);
  while (true) {
    const auto fin = reste.find('&');
    std::string_view parametre = reste.substr(0, fin);
    std::string cle;
    for (std::size_t i = 0; i < parametre.size() && parametre[i] != '='; ++i) {
      char c = parametre[i];
      // "%41ttach" gives 4 * 16 + 1 = 65, 'A', lowered to 'a', so the key reads "attach". A '%'
      // without two hex digits after it stays as it is.
      if (c == '%' && i + 2 < parametre.size() && g_ascii_isxdigit(parametre[i + 1]) &&
          g_ascii_isxdigit(parametre[i + 2])) {
        c = static_cast<char>(g_ascii_xdigit_value(parametre[i + 1]) * 16 + g_ascii_xdigit_value(parametre[i + 2]));
        i += 2;
      }
      cle += g_ascii_tolower(c);
    }
    // A prefix test, so one comparison covers both spellings, and any longer key beginning the
    // same way.
    if (cle.rfind("attach", 0) == 0) return true;
    if (fin == std::string_view::npos) return false;
    reste = reste.substr(fin + 1);
  }
}

bool entree_valable(const std::vector<EntreeDroit>& entrees, std::string_view etiquette, bool page_locale) {
  return std::any_of(entrees.begin(), entrees.end(), [&](const EntreeDroit& e) {
    if (e.pages_locales && !page_locale) return false;
    return std::any_of(e.fenetres.begin(), e.fenetres.end(),
                       [&](const std::string& motif) { return correspond(motif, etiquette); });
  });
}

}  // namespace

std::optional<std::string> verifier_operation(const DroitsPages& droits, std::string_view operation,
                                              std::string_view etiquette, bool page_locale,
                                              const nlohmann::json& args) {
  const std::string refus = "operation " + std::string(operation) + " not allowed";
  // Looked up before permises, so a refusal wins when an operation is in both tables.
  if (auto it = droits.refusees.find(operation);
      it != droits.refusees.end() && entree_valable(it->second, etiquette, page_locale))
    return refus;
  auto it = droits.permises.find(operation);
  if (it == droits.permises.end() || !entree_valable(it->second, etiquette, page_locale)) return refus;

  if (operation == OPERATION_OUVRIR_ADRESSE) {
    const auto url = args.find("url");
    if (url == args.end() || !url->is_string()) return "operation " + std::string(operation) + ": missing url";
    const std::string& adresse = url->get_ref<const std::string&>();
    const auto& portee = droits.portee_ouvreur;
    // With an empty scope none_of is true, so every address is refused.
    if (std::none_of(portee.begin(), portee.end(), [&](const std::string& m) { return correspond(m, adresse); }))
      return "url not allowed by the opener's scope: " + adresse;
    if (mail_avec_piece_jointe(adresse)) return "url not allowed: a mail address with an attachment";
  }
  return std::nullopt;
}

}  // namespace vm::cadre
