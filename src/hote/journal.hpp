#pragma once
// The pages' error journal: one cleaned line per report in Velmora-logs/velmora-errors.log
// under the temporary folder, rotated once above 1,000,000 bytes. Nothing reads it back and
// no failure of it ever reaches the page.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "hote/dispatcher.hpp"

namespace vm::hote {

inline constexpr const char* DOSSIER_JOURNAL = "Velmora-logs";
inline constexpr const char* FICHIER_JOURNAL = "velmora-errors.log";
inline constexpr const char* ANCIEN_JOURNAL = "velmora-errors.old.log";
inline constexpr std::uintmax_t SEUIL_ROTATION = 1000000;
inline constexpr std::size_t CARACTERES_MAX = 500;

// Control characters (U+0000-U+001F, U+007F-U+009F), the line and paragraph separators and the
// bidirectional controls (U+2028-U+202E, U+2066-U+2069) become spaces; the first 500 code
// points are kept. Bytes that are not UTF-8 count as one character each and stay as they are.
std::string nettoyer_journal(std::string_view texte);

// Appends one line to the journal under `temporaire`, with `secondes` as its time stamp.
// The folder is made private to the user; a folder or journal that is not the user's own
// (another owner, a symbolic link, not a directory or regular file) is left alone.
void journaliser_dans(const std::filesystem::path& temporaire, std::int64_t secondes,
                      std::string_view module, std::string_view message, std::string_view erreur);

// log_erreur
void enregistrer_commandes_journal(Dispatcher& d);

}  // namespace vm::hote
