#pragma once
// The end asked from outside (SIGTERM from a logout, a shutdown or a system monitor; SIGHUP
// from a closed terminal; SIGINT): each editor page writes its autosave copy, then the loop
// ends. Handled on the event loop through GLib's signal sources, never in a raw handler.
#include <chrono>

namespace vm::cadre {

class Application;

// How long the pages are given to write their copies before the program ends all the same
// (a page that loops, a process that died).
inline constexpr std::chrono::milliseconds DELAI_COPIES_DE_FIN{4000};

// The page-side call, awaited: true when the page wrote a copy.
inline constexpr const char* SCRIPT_COPIE_DE_FIN =
    "return typeof window.secoursAvantFin === 'function' ? await window.secoursAvantFin() : false;";

// Main thread, once the loop's context exists.
void ecouter_signaux_de_fin(Application& app);

}  // namespace vm::cadre
