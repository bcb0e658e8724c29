#pragma once
// The permitted files: the files the user chose through the host in this run. A page may
// only have the host touch a file that is in this set (or, for some commands, beside one).
#include <filesystem>
#include <optional>
#include <string>

#include "hote/etat.hpp"

namespace vm::fichiers {

// Key of a path in the set: canonical when it exists; else canonical parent + file name;
// else the path unchanged (document addresses always stay as they are). Never fails.
std::filesystem::path cle_chemin(const std::filesystem::path& chemin);

// A file the teacher chose in a dialog (or an equivalent choice in the program).
void permettre(hote::Etat& etat, const std::filesystem::path& chemin);
// A file named outside any dialog (on the command line): permitted, but not chosen.
void permettre_hors_dialogue(hote::Etat& etat, const std::filesystem::path& chemin);
bool est_permis(const hote::Etat& etat, const std::filesystem::path& chemin);
// True when the file is permitted and the teacher chose it in a dialog.
bool choisi_dans_dialogue(const hote::Etat& etat, const std::filesystem::path& chemin);
// True when the path's folder is the folder of some permitted file.
bool dans_dossier_permis(const hote::Etat& etat, const std::filesystem::path& chemin);

// Why a media source may be copied.
enum class OrigineSource {
  refusee,
  choisie,     // the user picked this very file
  sous_dossier // taken from a document: a media file inside the exercise's folder
};

// A source taken from a document must be a media file lying, links resolved, under the
// exercise folder; it must then be read with ouvrir_source_media so that no link swapped in
// meanwhile leads the read out of that folder.
OrigineSource origine_source_media(const hote::Etat& etat, const std::string& source,
                                   const std::optional<std::filesystem::path>& dossier_exercice);
bool source_media_permise(const hote::Etat& etat, const std::string& source,
                          const std::optional<std::filesystem::path>& dossier_exercice);

// True when `chemin` is `dossier` or lies below it, compared component by component.
bool est_sous(const std::filesystem::path& chemin, const std::filesystem::path& dossier);

}  // namespace vm::fichiers
