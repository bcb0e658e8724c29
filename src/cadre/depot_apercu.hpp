#pragma once
// A preview page sent by an editor's own script as the body of a POST to
// /apercu-depot/<frame key>, most often by its preview builder's worker: the page's text never
// crosses the command bridge, so no JSON is written or read for it, and neither the editor's
// thread nor the event loop copies it. The window is the one whose view sent the request; the
// answer is the address the frame then loads (apercus.hpp), or no content for an empty page.
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cadre/apercus.hpp"

namespace vm::cadre {

// The frame key of a deposit path "/apercu-depot/<key>", or none when the path is not one.
std::optional<std::string> route_depot_apercu(std::string_view chemin);

// The request header carrying the window's deposit secret (Apercus::jeton_depot), which the
// editor's page gets through the command bridge: a preview's page, with no bridge, never has it.
inline constexpr const char* ENTETE_JETON_DEPOT = "X-Velmora-Depot";

// Why a deposit is refused, or none: only a POST carrying the secret of the window that sent it,
// a window showing one of the application's pages (`reconnu`).
std::optional<std::string> refus_depot_apercu(std::string_view methode, bool reconnu);

// The page a deposit's body holds, inflated when it came gzipped; none when it does not inflate.
std::optional<std::string> page_deposee(std::string corps, bool gzip);

// Reads the body off the event loop, keeps it as the window's page for the frame and answers.
void recevoir_depot_apercu(WebKitURISchemeRequest* requete, std::shared_ptr<Apercus> apercus,
                           std::string fenetre, std::string cadre, bool gzip);

}  // namespace vm::cadre
