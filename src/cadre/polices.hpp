#pragma once
// The visual identity's font stack opens with three faces that Linux systems rarely have.
// A web page pays a font look-up for each missing face, size and weight before its first
// frame; when fontconfig knows none of the three, the pages can skip them and look the same.
#include <optional>
#include <string>

namespace vm::cadre {

// Whether fontconfig has the face `famille` itself, or an alias bound to it: its best match
// is a font of that name, or another font than the one a pattern without any family gets.
bool famille_connue(const char* famille);

// The stack that stands in for the three faces, for the identity and for the root element:
// `visage` (a font family name) then sans-serif when given, else system-ui and sans-serif; a
// name with control characters is left out.
std::string feuille_pile(const std::optional<std::string>& visage);

// The family of the face that system-ui stands for (fontconfig's system-ui, as the pages
// resolve it), when naming it draws the very same face: for every size and weight, WebKit
// looks system-ui up on its own before the face it stands for.
std::optional<std::string> visage_interface();

// The user style sheet that takes the three faces out of the pages' stack and names the
// interface face first, or nullopt when one of the three is known. Worked out once per
// process.
const std::optional<std::string>& feuille_polices();

}  // namespace vm::cadre
