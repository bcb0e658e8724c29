#pragma once
// The application scheme: every page and file comes from the embedded table.
#include <webkit2/webkit2.h>

#include <string>

namespace vm::cadre {

void enregistrer_schema(WebKitWebContext* contexte, const std::string& schema);

}  // namespace vm::cadre
