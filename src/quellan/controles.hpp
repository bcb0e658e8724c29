#pragma once
// The rights questions every unit command asks before it touches a file, with the texts the
// page shows when the answer is no. They throw hote::ErreurCommande.
#include <string>

#include "hote/etat.hpp"

namespace vm::quellan {

// A noted exercise, a permitted file, or a medium below a noted exercise's folder;
// otherwise "fichier non autorisé : <name>".
void exiger_lecture(hote::Etat& etat, const std::string& chemin);

// Strictly below a folder granted for writing, with a medium's or a page's extension;
// otherwise "chemin refusé" (no deep key) or "écriture non autorisée : <name>".
void exiger_ecriture(hote::Etat& etat, const std::string& chemin, bool media);

}  // namespace vm::quellan
