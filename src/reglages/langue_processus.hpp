#pragma once
// The process's message language: GTK's own labels (its dialogs' "Cancel", "Save", "Other
// Locations") follow the interface language rather than the system's.
#include <string>
#include <vector>

namespace vm::reglages {

// What to set before GTK starts, for the interface language `code` and the environment read
// through `lire` (name -> value, or nullptr when unset): the variables to set, in order.
struct VariableLangue {
  std::string nom;
  std::string valeur;
};
std::vector<VariableLangue> variables_langue(const std::string& code, const char* (*lire)(const char*));

// Sets them in this process; called once at start, before any thread and before GTK.
void appliquer_langue_processus(const std::string& code);

// The same once GTK runs, on the event loop, when the teacher picks another language: the
// dialogs opened afterwards (GTK's own labels included) speak it at once.
void changer_langue_processus(const std::string& code);

}  // namespace vm::reglages
