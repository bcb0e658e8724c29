#pragma once
// Everything the framework needs to start, built once before the event loop and read-only after.
#include <string>
#include <vector>

#include "config_application.hpp"

namespace vm::cadre {

struct ContexteApplication {
  manifest::ConfigApplication config;
  manifest::FichePaquet fiche;
  const manifest::PixelsIcone* icone = nullptr;
};

// Builds the context from the compiled-in configuration (throws only on exhausted memory
// or a malformed constant).
ContexteApplication construire_contexte();

}  // namespace vm::cadre
