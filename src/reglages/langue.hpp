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
std::string langue();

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
