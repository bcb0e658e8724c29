#pragma once
// The worksheet command, registered from its own module.
#include "export_print/export_papier.hpp"
#include "hote/dispatcher.hpp"

namespace vm::export_print {

// `env` replaces the desktop opener and the preview folder's root in tests.
void enregistrer_commandes_export_print(hote::Dispatcher& d, EnvironnementPapier env);
void enregistrer_commandes_export_print(hote::Dispatcher& d);

}  // namespace vm::export_print
