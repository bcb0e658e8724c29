#pragma once
// The end asked from outside (SIGTERM from a logout, a shutdown or a system monitor; SIGHUP
// from a closed terminal; SIGINT; the desktop session's end, see session_bureau.hpp): each
// editor page writes its autosave copy, then the loop ends. Handled on the event loop through
// GLib's signal sources, never in a raw handler.
#include <chrono>

namespace vm::cadre {

class Application;

// How long the pages are given to write their copies before the program ends all the same
// (a page that loops, a process that died). The program waits only while copies are still
// being written, so this is a ceiling: the copy of a 20,000-question quiz takes seconds on a
// quiet machine and can take ten times that on a loaded one. At a logout or a shutdown,
// systemd sends SIGTERM and kills what is left 90 s later (its default stop timeout, shared
// with the rest of the session's programs): 60 s leaves the end of the program and the
// rest of the session a third of it.
inline constexpr std::chrono::milliseconds DELAI_COPIES_DE_FIN{60000};

// What asked for the end. A second signal while the copies are written ends the program at
// once (the teacher or the system insists); the signals that follow the desktop session's
// own end (systemd stopping the session) count from the first.
enum class DemandeDeFin { signal, session };

// The page-side call, awaited: true when the page wrote a copy.
inline constexpr const char* SCRIPT_COPIE_DE_FIN =
    "return typeof window.secoursAvantFin === 'function' ? await window.secoursAvantFin() : false;";

// Main thread, once the loop's context exists.
void ecouter_signaux_de_fin(Application& app);

}  // namespace vm::cadre
