#pragma once
// The host's own dialog texts (buttons, questions, lead-in lines, file filters, titles) in
// the seven interface languages. French is the key; a text without a row stays French.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vm::reglages {

// Codes in the order of the languages' columns: en, es, de, it, pt, nl.
inline constexpr std::array<std::string_view, 6> LANGUES_TRADUITES{"en", "es", "de", "it", "pt", "nl"};

struct TexteDialogue {
  std::string_view fr;
  std::array<std::string_view, 6> traductions;  // in the order of LANGUES_TRADUITES
};

std::span<const TexteDialogue> textes_dialogues();

// The translation of `texte` into `code`; the text itself for "fr", for an unknown code and
// for a text without a row (matched byte for byte).
std::string traduire_dialogue(std::string_view code, std::string_view texte);

}  // namespace vm::reglages
