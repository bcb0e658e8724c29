#pragma once
// The three open dialogs of the documents: any exercise or unit file, a file of one editor
// kind, and a web page to link to. The first two grant the chosen file; the third answers
// only text for an address field.
#include <optional>
#include <string>

#include "hote/etat.hpp"

namespace vm::documents {

// The extension the open dialog of an editor kind filters on ("jmt" for any unknown kind).
std::string extension_du_type(const std::string& type_exo);

// The chosen path, now permitted and first in the recent files; none when cancelled.
std::optional<std::string> choisir_fichier_exercice(hote::Etat& etat);
std::optional<std::string> ouvrir_dialogue(hote::Etat& etat, const std::string& type_exo);

// The chosen page relative to the exercise's folder when there is such a path, else its
// file name; none when cancelled. Grants nothing.
std::optional<std::string> parcourir_page(const std::optional<std::string>& chemin_exercice);

}  // namespace vm::documents
