#pragma once
// Which version of a file on disk a window holds: noted when the window reads or writes the
// file, compared before it saves in place, so that a save never silently replaces what another
// window or program wrote meanwhile.
#include <optional>
#include <string>

#include "hote/etat.hpp"

namespace vm::documents {

// Modification time and size of the regular file at `chemin`; none when there is none.
std::optional<hote::VersionDisque> version_sur_disque(const std::string& chemin);

void noter_version(hote::Etat& etat, const std::string& fenetre, const std::string& chemin,
                   std::optional<hote::VersionDisque> version);

// True when the window has seen this file and the file on disk is now another one (a file
// since deleted has nothing left to lose).
bool change_depuis_vue(const hote::Etat& etat, const std::string& fenetre, const std::string& chemin);

}  // namespace vm::documents
