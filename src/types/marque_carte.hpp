#pragma once
// Tells a map file (.jmt with a map display variant) from a matching file, from its bytes
// alone. The page registry's estJmm applies the very same rule; both read one table of cases.
#include <string_view>

namespace vm::types {

// True when the file's first display-variant comment — "<!--", blanks, "variante-affichage:"
// or "format-affichage:", blanks, a word, blanks, "-->" — names jmm, jhs or jct. Blanks are
// space, tab, LF, VT, FF and CR; a word is a run of ASCII letters, digits and "_". That is
// the comment the .jmt reader takes its format from, so a file the map editor is sent is one
// it reads as a map.
bool est_jmm_octets(std::string_view octets);

}  // namespace vm::types
