#pragma once
// The worksheet as an ODF 1.3 text document or slide show, packed by the stored ZIP writer.
// Both share the escaping, the font sizes, the pictures, the manifest and the key lines.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "export_print/model.hpp"

namespace vm::export_print {

// Text placed in XML: "&", "<", ">" escaped, characters XML 1.0 forbids dropped.
std::string esc(std::string_view texte);

// "10" for 100 tenths, "11.5" for 115.
std::string dixiemes(std::uint64_t t);

// A picture as one package member: a hotspot item's own, or one a text shows.
inline constexpr std::size_t IMAGE_DE_TEXTE = std::size_t(1) << 40;
struct ImageOdf {
  std::size_t item;     // its index in the item list, or IMAGE_DE_TEXTE + its index in the pictures
  std::string membre;   // "Pictures/<safe name>"
  std::string octets;
};

// Every hotspot item whose data address decodes, in item order; member names are the safe
// bare file names, an image extension added when missing, a counter when already taken.
std::vector<ImageOdf> images_hotspot(const std::vector<Item>& items);
// The same, then the version's pictures that decode, under names not taken yet.
std::vector<ImageOdf> images_paquet(const std::vector<Item>& items, const std::vector<ImageDoc>& images,
                                    std::set<std::string>& pris);

// Media type of a picture by its name's ending.
std::string hs_mime(std::string_view nom);

// Printed size in tenths of a centimetre, ratio kept, as large as fits the box (16 cm wide);
// 16 x 10 cm when the picture's size is unknown.
struct TailleImage {
  std::uint64_t largeur, hauteur;
  bool operator==(const TailleImage&) const = default;
};
TailleImage taille_image(std::uint32_t w, std::uint32_t h, std::uint64_t hauteur_max);
// The same within a box of `largeur_max` by `hauteur_max`; the box itself when the size is unknown.
TailleImage taille_image_dans(std::uint32_t w, std::uint32_t h, std::uint64_t largeur_max, std::uint64_t hauteur_max);

// The answer-key lines, unescaped (pictures still marked).
std::vector<std::string> lignes_cle(const std::vector<Item>& items);

// The packages; they throw zip_store::ErreurZip when the archive would break the format.
std::string render_odt(const PrintModel& modele, const PrintOptions& options, bool cle_seule);
std::string contenu_odp(const PrintModel& modele, const PrintOptions& options, bool cle_seule);

}  // namespace vm::export_print
