#pragma once
// The page command of SCORM packaging.
#include "hote/dispatcher.hpp"

namespace vm::scorm {

// exporter_scorm.
void enregistrer_commandes_scorm(hote::Dispatcher& d);

}  // namespace vm::scorm
