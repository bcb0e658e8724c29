#pragma once
// Lookup of an embedded front-end file by page address, with its media type and policy.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vm::embarques {

struct FichierEmbarque {
  std::string octets;
  std::string type_media;
  std::optional<std::string> politique;  // HTML pages only
};

// A file, or the failure text "asset not found: <path>".
using ResultatFichier = std::variant<FichierEmbarque, std::string>;

ResultatFichier fichier_embarque(std::string_view chemin);

// Compressed size up to which a file is decompressed on the event loop as it is asked for
// (a fraction of a millisecond): the pages' own files, not the engine's table or the models.
inline constexpr std::size_t TAILLE_LEGERE = 32 * 1024;

// Whether the file fichier_embarque serves for `chemin` is stored in at most TAILLE_LEGERE
// bytes; false when there is none.
bool fichier_embarque_leger(std::string_view chemin);

// The raw path of a full request address: cut at "?" or "#", then what follows the origin.
std::string chemin_de_requete(std::string_view adresse);

// Media type by content signature, then by the path's extension.
std::string type_media(std::string_view octets, std::string_view chemin);

// Decompresses one stream of the table; nullopt when the stream is damaged.
std::optional<std::string> decompresser(std::string_view flux);

}  // namespace vm::embarques
