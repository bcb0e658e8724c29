#pragma once
// Safe file names for media, and the test a media record passes before anything is copied.
// The page's noms-medias module applies the very same rules.
#include <string>
#include <string_view>

#include "fichiers/media.hpp"

namespace vm::fichiers {

// ASCII file name: common accented letters transliterated, every run of other characters
// (a dot in first place included) turned into one "_"; never empty ("fichier" for an empty
// text), never starting with a dot.
std::string nom_fichier_sur(std::string_view texte);

// The text after the name's last dot, lowered (ASCII); empty when the name has none or when
// its only dot is its first character.
std::string extension_minuscule(std::string_view chemin);

bool a_extension_image(std::string_view chemin);
// Image, sound or video extension.
bool a_extension_media(std::string_view chemin);

// A bare media file name: not empty, no separator, ":" or control character, no leading
// dot, and a media extension.
bool nom_media_sur(std::string_view nom);

// nom_media_sur for `nom`, and `dossier` absent, empty, "sounds", "images" or "videos".
bool media_sur(const Media& media);

}  // namespace vm::fichiers
