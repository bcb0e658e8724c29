/*
 * Decides which language the host speaks and translates its texts. A window language set on the
 * thread by LangueDeFenetre comes first, then langue.txt, then "fr"; the tr functions hand the
 * result to traduire_dialogue, and the tr_avec ones then fill the marks. choisir_langue_dans
 * writes the file that langue_dans reads at each use.
 */
#include "reglages/langue.hpp"

#include <glib.h>

#include <algorithm>

#include "fichiers/lecture_bornee.hpp"
#include "reglages/marques.hpp"
#include "reglages/textes_dialogues.hpp"

namespace vm::reglages {

namespace {

constexpr const char* FICHIER_LANGUE = "langue.txt";

// Trims Unicode white space at both ends of valid UTF-8 text.
std::string rogner(const std::string& texte) {
  const char* debut = texte.c_str();
  const char* fin = debut + texte.size();
  while (debut < fin && g_unichar_isspace(g_utf8_get_char(debut))) debut = g_utf8_next_char(debut);
  const char* dernier = fin;
  // Walks back one whole character at a time, since a UTF-8 character may span several bytes: "
  // en\n" becomes "en", and a text of white space only becomes empty.
  while (dernier > debut) {
    const char* precedent = g_utf8_find_prev_char(debut, dernier);
    if (!precedent || !g_unichar_isspace(g_utf8_get_char(precedent))) break;
    dernier = precedent;
  }
  return std::string(debut, dernier);
}

}  // namespace

bool code_langue_valide(std::string_view code) {
  return std::find(CODES_LANGUES.begin(), CODES_LANGUES.end(), code) != CODES_LANGUES.end();
}

std::string langue_dans(const Dossier& dossier) {
  if (!dossier) return "fr";
  std::string texte;
  try {
    texte = fichiers::lire_octets_bornes((*dossier / FICHIER_LANGUE).string(), fichiers::LIMITE_REGLAGES);
  } catch (const fichiers::ErreurFichier&) {
    return "fr";
  }
  // rogner steps through the bytes as UTF-8 and relies on this check.
  if (!g_utf8_validate(texte.data(), static_cast<gssize>(texte.size()), nullptr)) return "fr";
  std::string code = rogner(texte);
  return code_langue_valide(code) ? code : "fr";
}

namespace {
// Empty means that no window language is set; each thread has its own value.
thread_local std::string langue_de_fenetre;
}  // namespace

// The previous value is kept even when the code is refused, so nested objects restore it correctly
// as long as they end in reverse order on the same thread.
LangueDeFenetre::LangueDeFenetre(const std::string& code) : avant_(langue_de_fenetre) {
  if (code_langue_valide(code)) langue_de_fenetre = code;
}

LangueDeFenetre::~LangueDeFenetre() { langue_de_fenetre = avant_; }

std::string langue() { return langue_de_fenetre.empty() ? langue_dans(dossier_reglages()) : langue_de_fenetre; }

std::string tr_dans(const Dossier& dossier, std::string_view texte) {
  return traduire_dialogue(langue_de_fenetre.empty() ? langue_dans(dossier) : langue_de_fenetre, texte);
}

std::string tr(std::string_view texte) { return traduire_dialogue(langue(), texte); }

std::string tr_avec_dans(const Dossier& dossier, std::string_view texte, std::initializer_list<std::string_view> valeurs) {
  return remplir_marques(tr_dans(dossier, texte), valeurs);
}

std::string tr_avec(std::string_view texte, std::initializer_list<std::string_view> valeurs) {
  return remplir_marques(tr(texte), valeurs);
}

void choisir_langue_dans(const Dossier& dossier, const std::string& code) {
  if (!code_langue_valide(code)) throw ErreurReglages("langue inconnue");
  const auto d = dossier_requis(dossier);
  // The home page tells the language at every start: a file that holds it already is left as
  // it is, rather than written and flushed to disk on the event loop each time.
  try {
    // The comparison is exact: a file holding "en" and a line break reads as "en" in langue_dans,
    // yet is rewritten here.
    if (fichiers::lire_octets_bornes((d / FICHIER_LANGUE).string(), fichiers::LIMITE_REGLAGES) == code) return;
  } catch (const fichiers::ErreurFichier&) {
    // Absent or unreadable: written below.
  }
  creer_dossier(d);
  remplacer_fichier(d / FICHIER_LANGUE, code);
}

}  // namespace vm::reglages
