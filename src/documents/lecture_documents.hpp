#pragma once
// Reading a document for a page, and telling whether one exists, within the permitted files.
#include <optional>
#include <string>

#include "hote/etat.hpp"

namespace vm::documents {

inline constexpr const char* NON_CHOISI = "fichier non choisi dans Velmora";

// The whole file's bytes. Allowed for a permitted file, and for a picture lying directly (no
// link) in the folder of a permitted file: the map editor reloads its picture so. Only a
// regular file within the documents' limit is read, opened without blocking (a pipe or a
// device never stalls the caller); reading a permitted file first removes the temporary
// files killed writes left in its folder. Throws hote::ErreurCommande with NON_CHOISI or the
// read error "<name> : <reason>".
std::string lire_document(const hote::Etat& etat, const std::string& chemin);

// The same, as padded base64.
std::string lire_base64(const hote::Etat& etat, const std::string& chemin);

// A picture a permitted exercise cites by an address relative to its folder ("images/chat.png"),
// as padded base64. Links are resolved; the file read must lie below the exercise's folder,
// bear a picture's extension and be a regular file within the documents' limit. Throws
// hote::ErreurCommande with NON_CHOISI or "<name> : <reason>".
std::string lire_image_exercice(const hote::Etat& etat, const std::string& exercice, const std::string& nom);

// True or false for a path in the folder of a permitted file; none elsewhere and for a
// document address.
std::optional<bool> exo_existe(const hote::Etat& etat, const std::string& chemin);

}  // namespace vm::documents
