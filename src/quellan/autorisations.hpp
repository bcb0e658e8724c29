#pragma once
// The operations on the unit tool's rights in Etat: each takes the record's lock for one
// look-up or insertion and never holds it across another lock or a wait.
#include <filesystem>
#include <string>
#include <vector>

#include "hote/etat.hpp"

namespace vm::quellan {

inline constexpr const char* TEXTE_DOSSIER_REFUSE = "dossier refusé";

// Notes an existing exercise file (and its folder, for media) as readable. Never fails.
void noter_exercice(hote::Etat& etat, const std::filesystem::path& chemin);

// Grants a folder for writing; it need not exist. Throws hote::ErreurCommande "dossier
// refusé" when the path has no key, is the root, holds the home folder, or is the home folder
// itself and the teacher did not choose it in a dialog.
void accorder_dossier(hote::Etat& etat, const std::filesystem::path& chemin, bool choisi_dans_dialogue);

bool exercice_note(const hote::Etat& etat, const std::filesystem::path& cle);
bool media_lisible(const hote::Etat& etat, const std::filesystem::path& cle);
bool ecriture_permise(const hote::Etat& etat, const std::filesystem::path& cle);
bool page_permise(const hote::Etat& etat, const std::filesystem::path& cle);

// Keys of the folders of the permitted unit files (.vmu, .jms): exercises at or below one of
// them are the only ones a unit may have noted by merely naming them.
std::vector<std::filesystem::path> dossiers_unites_permises(const hote::Etat& etat);

}  // namespace vm::quellan
