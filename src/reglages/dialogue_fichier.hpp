#pragma once
// What the settings commands ask of a native file dialog. The commands are written against
// these callbacks so they can be driven without a display; the application passes the real
// awaitable dialogs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm::reglages {

struct FiltreFichier {
  std::string libelle;
  std::vector<std::string> extensions;  // without the dot
};

struct DemandeFichier {
  std::vector<FiltreFichier> filtres;
  std::optional<std::string> nom_propose;
};

// Shows the dialog, waits for it and answers the chosen path, or nothing when cancelled.
using DialogueFichier = std::function<std::optional<std::string>(const DemandeFichier&)>;

}  // namespace vm::reglages
