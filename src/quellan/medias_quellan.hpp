#pragma once
// quellan_medias_cites: which of the files a unit's pages cite the unit may take, found by the
// same finder as a single page and an exercise package, with the same report lines.
#include <string>
#include <vector>

#include "hote/dispatcher.hpp"

namespace vm::quellan {

// `relatifs` are the cited addresses as paths relative to the unit folder `racine`, which the
// unit tool must have granted. Answers {"noms": the files to take, relative to `racine`;
// "lignes": one line in the interface language for each cited file left out and why}. A
// file the unit may not read (beside no exercise of the unit) is left out as outside the
// exercise's folder.
hote::json quellan_medias_cites(hote::Etat& etat, const std::string& racine, const std::vector<std::string>& relatifs);

void enregistrer_medias_quellan(hote::Dispatcher& d);

}  // namespace vm::quellan
