#pragma once
// The autosave copy beside an exercise: the exercise's path with ".bak" appended, written,
// offered back when newer than the file, and deleted after a real save. Only for permitted
// files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "documents/ecriture_documents.hpp"
#include "hote/etat.hpp"

namespace vm::documents {

std::filesystem::path chemin_bak(const std::string& chemin);

// False when the exercise is not permitted or is a document address. Throws
// hote::ErreurCommande with the decoding or write error.
bool secours_ecrire(const hote::Etat& etat, const std::string& chemin, const Contenu& contenu);

struct SecoursInfo {
  std::string chemin;  // the copy's path
  std::uint64_t ms;    // its modification time, milliseconds since 1970
};

// The copy when it is a regular file strictly newer than the exercise; it then becomes
// permitted so the page may read it. None on any file-system error.
std::optional<SecoursInfo> secours_info(hote::Etat& etat, const std::string& chemin);

// True when the copy is a regular file strictly newer than the exercise (what a reload with
// reprise=1 takes back); permits nothing.
bool copie_plus_recente(const std::string& chemin);

// Removes the copy, ignoring every error; answers whether the exercise is permitted.
bool secours_effacer(const hote::Etat& etat, const std::string& chemin);

}  // namespace vm::documents
