#pragma once
// Reads of the files the program opens on its own, without the teacher picking them in a
// dialog at that moment (settings, recent list, language, the older settings copy, the
// command-line file, files named inside documents). Such a file may be a named pipe, a link
// to an endless device or a huge file: it is opened without blocking and read only when it is
// a regular file within the limit of its kind.
#include <cstddef>
#include <optional>
#include <string>

#include "fichiers/lecture_ecriture.hpp"

namespace vm::fichiers {

// Settings files and lists (english8.cfg, langue.txt, fichiers-recents.json, ia.json).
inline constexpr std::size_t LIMITE_REGLAGES = std::size_t{4} << 20;
// Exercise and unit documents.
inline constexpr std::size_t LIMITE_DOCUMENT = std::size_t{64} << 20;

// A French reason for the system's error `err` where the teacher can act on it (a missing
// file, a folder, no right to read), the system's own text otherwise.
std::string raison_systeme(int err);

// The bytes of a regular file of at most `limite` bytes. Otherwise ErreurFichier
// "<file name> : <reason>", the reason being raison_systeme's or raison_illisible's.
std::string lire_octets_bornes(const std::string& chemin, std::size_t limite);

// Why the file at `chemin` cannot be read within `limite`, as a French sentence ending with a
// full stop; none when it is a regular file within the limit or when nothing is there.
std::optional<std::string> raison_illisible(const std::string& chemin, std::size_t limite);

// True when something stands at `chemin` that is neither a folder nor a regular file within
// the limit (a pipe, a device, a link to one, a file too large): a damaged settings file.
bool endommage(const std::string& chemin, std::size_t limite);

}  // namespace vm::fichiers
