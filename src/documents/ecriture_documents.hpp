#pragma once
// Saving a document: in place for a file the user already chose (or the next new file of a
// series beside one), through the save dialog otherwise.
#include <optional>
#include <string>
#include <string_view>

#include "fichiers/media.hpp"
#include "hote/etat.hpp"

namespace vm::documents {

// What to write: the bytes themselves, or base64 text.
struct Contenu {
  std::string base64;
  std::optional<std::string> octets;
};

// The bytes; throws hote::ErreurCommande for base64 text that cannot be decoded.
std::string octets_de(const Contenu& c);

struct DemandeEcriture {
  std::optional<std::string> chemin;
  Contenu contenu;
  std::string defaut_nom;
  std::string filtre;
  std::string ext;
  bool sous = false;  // "save as": always ask
  // A map exercise's picture: the exercise is only written together with the picture
  // beside it that its sizes and zones belong to.
  std::optional<fichiers::Media> image_jmm;
  std::string fenetre;  // the calling window: what it saw of the file is checked before writing
};

inline constexpr const char* MESSAGE_CHANGE_SUR_DISQUE =
    "« {0} » a été modifié sur le disque depuis que cette fenêtre l'a ouvert ou enregistré.\nL'écraser avec "
    "cet exercice, ou enregistrer sous un autre nom ?";
inline constexpr const char* BOUTON_ECRASER = "Écraser";
inline constexpr const char* BOUTON_ENREGISTRER_SOUS = "Enregistrer sous…";

// The extensions a page may save under: the exercise kinds', units' and unit packages'.
bool extension_ecrivable(std::string_view ext);

// A file that does not exist yet, ends in `ext` and sits beside a permitted file.
bool nouveau_de_serie(const hote::Etat& etat, const std::string& chemin, std::string_view ext);

// The written path, or none when the dialog was cancelled, or when a map's picture would
// replace another of the same name beside it and the teacher answered Annuler. Throws hote::ErreurCommande,
// before any dialog for a refused extension or undecodable content, or with the write error.
std::optional<std::string> ecrire_fichier(hote::Etat& etat, const DemandeEcriture& demande);

}  // namespace vm::documents
