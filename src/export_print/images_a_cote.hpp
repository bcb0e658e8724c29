#pragma once
// The pictures a text or Markdown sheet cannot hold: written beside it as files, each named
// after the sheet and its place (never after its own name, which may be the answer), and the
// pictures no sheet can print because the page could not read them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "export_print/model.hpp"

namespace vm::export_print {

struct ImageACote {
  std::size_t item;    // as ImageOdf: the hotspot item's index, or IMAGE_DE_TEXTE + the picture's
  std::string nom;     // bare file name beside the sheet: the options' prefix, then the picture's
  std::string octets;
};

// Every picture of the version that decodes, in the order of the ODF package.
std::vector<ImageACote> images_a_cote(const PrintModel& m, const PrintOptions& o);

// The file name beside the sheet of a hotspot item's picture or of a text's picture `item`
// (IMAGE_DE_TEXTE + index), none when it does not decode.
std::optional<std::string> nom_a_cote(const std::vector<ImageACote>& images, std::size_t item);

// The file names of the pictures of the version that did not decode, in order, each once.
std::vector<std::string> images_manquantes(const PrintModel& m);

}  // namespace vm::export_print
