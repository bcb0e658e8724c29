#pragma once
// Reading the desktop clipboard's text without blocking the event loop.
#include <chrono>
#include <optional>
#include <string>

namespace vm::accueil {

// Asks the clipboard for its text on the event loop and waits here (a worker thread) for
// the answer. Throws ErreurCommande when the clipboard holds no text or does not answer.
std::string lire_presse_papiers(std::chrono::milliseconds delai = std::chrono::seconds(10));

}  // namespace vm::accueil
