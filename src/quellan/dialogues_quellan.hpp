#pragma once
// The unit tool's four dialogs: each records what the teacher picks where the later unit
// commands look for it (the rights record, the permitted files, the recent files).
#include <optional>
#include <string>
#include <vector>

#include "hote/dispatcher.hpp"

namespace vm::quellan {

inline constexpr const char* TEXTE_EXTENSION_NON_PERMISE = "extension non permise";

// Exercise files only, each noted as readable; empty when cancelled.
std::vector<std::string> quellan_choisir_exercices(hote::Etat& etat);
// A .vmu or .jms file, permitted and put first in the recent files.
std::optional<std::string> quellan_choisir_unite(hote::Etat& etat);
// Where to save the unit file ("vmu") or its package ("zip"); the path is permitted, not written.
std::optional<std::string> quellan_choisir_sortie(hote::Etat& etat, const std::string& defaut_nom,
                                                  const std::optional<std::string>& dossier, const std::string& ext,
                                                  const std::string& filtre);
// A new folder, named after the suggestion's last component, in the folder the teacher picks;
// granted for writing, created by the first write.
std::optional<std::string> quellan_choisir_dossier(hote::Etat& etat, const std::string& suggestion);

void enregistrer_dialogues_quellan(hote::Dispatcher& d);

}  // namespace vm::quellan
