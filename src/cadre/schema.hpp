#pragma once
// The application scheme: every page and file comes from the embedded table, except the
// editors' previews (see apercus.hpp).
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "cadre/apercus.hpp"

namespace vm::cadre {

void enregistrer_schema(WebKitWebContext* contexte, const std::string& schema,
                        std::shared_ptr<const Apercus> apercus);

}  // namespace vm::cadre
