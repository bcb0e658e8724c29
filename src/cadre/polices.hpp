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

// The user style sheet that takes the three faces out of the pages' stack, or nullopt when
// one of them is known. Worked out once per process.
const std::optional<std::string>& feuille_polices_absentes();

}  // namespace vm::cadre
