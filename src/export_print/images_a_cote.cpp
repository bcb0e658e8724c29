/*
 * Sorts a version's pictures into those that can be written beside the sheet and those to report
 * as missing. Both lists come from images_paquet, and a picture is matched by its item number,
 * never by its name.
 */
#include "export_print/images_a_cote.hpp"

#include <algorithm>
#include <set>

#include "export_print/render_odf.hpp"

namespace vm::export_print {

std::vector<ImageACote> images_a_cote(const PrintModel& m, const PrintOptions& o) {
  std::set<std::string> pris;
  std::vector<ImageACote> r;
  for (auto& i : images_paquet(m.items, m.images, pris)) {
    // Only what follows the first slash of the package member is kept: with the prefix "fiche-",
    // "dossier/1.png" becomes "fiche-1.png".
    const auto sep = i.membre.find('/');
    r.push_back({i.item, o.prefixeImages + (sep == std::string::npos ? i.membre : i.membre.substr(sep + 1)), std::move(i.octets)});
  }
  return r;
}

std::optional<std::string> nom_a_cote(const std::vector<ImageACote>& images, std::size_t item) {
  const auto i = std::find_if(images.begin(), images.end(), [item](const ImageACote& x) { return x.item == item; });
  if (i == images.end()) return std::nullopt;
  return i->nom;
}

std::vector<std::string> images_manquantes(const PrintModel& m) {
  std::set<std::string> pris;
  const auto lues = images_paquet(m.items, m.images, pris);
  const auto lue = [&](std::size_t item) {
    return std::any_of(lues.begin(), lues.end(), [item](const ImageOdf& x) { return x.item == item; });
  };
  std::vector<std::string> r;
  const auto ajouter = [&](const std::string& nom) {
    if (std::find(r.begin(), r.end(), nom) == r.end()) r.push_back(nom);
  };
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    const auto* h = std::get_if<Hotspot>(&m.items[i]);
    if (h && !lue(i)) ajouter(h->image.fichier);
  }
  // Text pictures are looked up at IMAGE_DE_TEXTE + i, so picture 0 is not mistaken for item 0.
  for (std::size_t i = 0; i < m.images.size(); ++i)
    if (!lue(IMAGE_DE_TEXTE + i)) ajouter(m.images[i].fichier);
  return r;
}

}  // namespace vm::export_print
