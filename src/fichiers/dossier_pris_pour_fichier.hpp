#pragma once
// A folder whose name ends like the files an open dialog asks for ("cours.jqz"): the dialog
// would only go into it, so the teacher is told why it cannot be opened instead.
#include <string>
#include <string_view>
#include <vector>

#include "fichiers/dialogues.hpp"

namespace vm::fichiers {

// True when the last name of `dossier` ends in "." and one of the filters' extensions,
// compared without case ("*" matches nothing here).
bool dossier_pris_pour_fichier(std::string_view dossier, const std::vector<FiltreFichiers>& filtres);

// Why it does not open, in the language `code`, naming the folder.
std::string texte_dossier_pris_pour_fichier(std::string_view code, std::string_view dossier);

}  // namespace vm::fichiers
