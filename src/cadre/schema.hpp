#pragma once
// The application scheme: every page and file comes from the embedded table, except the
// editors' previews (see apercus.hpp), the files handed to pages (see remises.hpp) and the
// bytes pages send to be written (see depot_envoi.hpp).
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cadre/apercus.hpp"
#include "cadre/envois.hpp"
#include "cadre/remises.hpp"

namespace vm::cadre {

// The label of the window whose view this is, when it shows one of the application's pages.
using FenetreDeVue = std::function<std::optional<std::string>(WebKitWebView*)>;

void enregistrer_schema(WebKitWebContext* contexte, const std::string& schema,
                        std::shared_ptr<Apercus> apercus, std::shared_ptr<Remises> remises,
                        std::shared_ptr<Envois> envois, FenetreDeVue fenetre_de_vue);

}  // namespace vm::cadre
