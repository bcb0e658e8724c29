#pragma once
// The media pickers: an open-file dialog filtered on one medium; the chosen file becomes a
// permitted file and is answered as a small record naming it.
#include <nlohmann/json.hpp>

#include "hote/etat.hpp"

namespace vm::fichiers {

// {"nom", "source", "dataUrl"} or null when cancelled. For the map picture (pour_jmm) the
// name is the file's own; otherwise its safe form.
nlohmann::json choisir_image(hote::Etat& etat, bool pour_jmm);
// {"nom", "source"} or null.
nlohmann::json choisir_son(hote::Etat& etat);
nlohmann::json choisir_video(hote::Etat& etat);

}  // namespace vm::fichiers
