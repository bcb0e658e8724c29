#pragma once
// The host's interface language, kept in langue.txt of the settings folder and read again on
// every use, so a change made in one window shows in the next dialog of every window.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "reglages/acces_dossier.hpp"

namespace vm::reglages {

inline constexpr std::array<std::string_view, 7> CODES_LANGUES{"fr", "en", "es", "de", "it", "pt", "nl"};

bool code_langue_valide(std::string_view code);

// The language written in langue.txt of `dossier`; "fr" for anything else. Never fails.
std::string langue_dans(const Dossier& dossier);
// The language of the window this thread works for (see LangueDeFenetre), else langue.txt's.
std::string langue();

// While it lives, `langue` and `tr` on this thread answer in `code`, the language the asking
// window was built in: a window open while the teacher picks another language keeps its own
// in the boxes and dialogs it raises too. An empty or unknown code changes nothing.
class LangueDeFenetre {
 public:
  explicit LangueDeFenetre(const std::string& code);
  ~LangueDeFenetre();
  LangueDeFenetre(const LangueDeFenetre&) = delete;
  LangueDeFenetre& operator=(const LangueDeFenetre&) = delete;

 private:
  std::string avant_;
};

// `texte` in the interface language when the dialog-text table has it, else unchanged.
std::string tr_dans(const Dossier& dossier, std::string_view texte);
std::string tr(std::string_view texte);

// tr(texte) with {0}, {1}… replaced by `valeurs` in one pass: a value holding "{1}" stays as it is.
std::string tr_avec(std::string_view texte, std::initializer_list<std::string_view> valeurs);
std::string tr_avec_dans(const Dossier& dossier, std::string_view texte, std::initializer_list<std::string_view> valeurs);

// Stores the two letters of `code` in langue.txt. ErreurReglages: "langue inconnue" (checked
// first), DOSSIER_INTROUVABLE, or the system's text.
void choisir_langue_dans(const Dossier& dossier, const std::string& code);

}  // namespace vm::reglages
