#pragma once
// The media record: one image, sound or video to put beside a page, package or exercise.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm::fichiers {

struct Media {
  std::string source;                  // full path (base64 content for the map picture)
  std::string nom;                     // bare file name beside the page or exercise
  std::optional<std::string> dossier;  // absent: "sounds"; empty: the folder itself
};

// JSON readers for the command arguments; they throw hote::ErreurType with the detail.
// An object needs `source` and `nom` (other keys ignored); an array holds 2 or 3 values.
Media lire_media(const nlohmann::json& v);
std::vector<Media> lire_liste_medias(const nlohmann::json& v);

}  // namespace vm::fichiers
