#pragma once
// Names a save dialog proposes: the teacher's own words (accents, spaces, apostrophes) kept,
// only what no desktop system accepts in a file name replaced.
#include <string>
#include <string_view>

namespace vm::fichiers {

// The title as a file-name stem: each control character and each of <>:"/\|?* becomes "_",
// trailing dots and blanks go, the rest is trimmed; "exercice" when nothing is left.
std::string titre_sur(std::string_view titre);

// A proposed file name: its last path segment only, made safe as titre_sur does, without
// leading dots (no hidden file, no "." or ".."), cut to 255 bytes with its extension kept.
std::string nom_propose_sur(std::string_view nom);

}  // namespace vm::fichiers
