#pragma once
// Small path tests the document commands share.
#include <filesystem>
#include <string>
#include <string_view>

namespace vm::documents {

// A mobile platform's document address ("content://..."): never a file path here.
bool est_adresse_document(std::string_view chemin);

// The path as text, invalid UTF-8 replaced: how a path is answered to the page.
std::string texte_de_chemin(const std::filesystem::path& chemin);

// True when the file name's extension, lower-cased, is `ext` lower-cased.
bool a_pour_extension(const std::filesystem::path& chemin, std::string_view ext);

}  // namespace vm::documents
