#pragma once
// One answer of the application scheme, with the headers every answer carries.
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace vm::cadre {

struct ReponseSchema {
  unsigned statut;
  std::string type;
  std::optional<std::string> politique;
  std::string corps;
  // Served once (a handed file): never kept by a cache.
  bool sans_cache = false;
};

// Main thread only.
void finir_requete(WebKitURISchemeRequest* requete, const ReponseSchema& r);

}  // namespace vm::cadre
