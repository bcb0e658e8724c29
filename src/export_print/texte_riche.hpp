#pragma once
// A text of the worksheet request as the writers read it: runs of text, line breaks and
// pictures. A picture is written U+FFFC, the index of the picture in the version's list
// of pictures, U+FFFC; a line break is "\n". Each writer writes its own form of both.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vm::export_print {

struct Morceau {
  enum class Genre { Texte, Saut, Image };
  Genre genre = Genre::Texte;
  std::string texte;      // Texte only
  std::size_t image = 0;  // Image only: index in the version's pictures
};

inline constexpr std::string_view OBJET = "\xEF\xBF\xBC";  // U+FFFC

// The pieces of `texte`. A picture mark whose index is not below `nb_images`, and a lone
// U+FFFC, are dropped; "\r\n" and "\r" count as one line break.
std::vector<Morceau> morceaux(std::string_view texte, std::size_t nb_images);

// The text on one line: breaks become a blank, pictures `image`.
std::string texte_plat(std::string_view texte, std::size_t nb_images, std::string_view image);

// True when the text holds a line break or a picture.
bool texte_riche(std::string_view texte, std::size_t nb_images);

// The picture mark of index `i`, as the pages write it.
std::string marque_image(std::size_t i);

}  // namespace vm::export_print
