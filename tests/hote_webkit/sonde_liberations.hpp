#pragma once
// Test-build probe: counts releases of JSC and WebKit objects made off the event-loop thread.
#include <cstddef>

namespace vm::essai {

// The thread that runs the event loop; releases from any other thread are counted.
void sonde_marquer_fil_principal();
// JSC or WebKit objects unreferenced off that thread, and page replies released there.
std::size_t sonde_liberations_hors_fil();
std::size_t sonde_reponses_hors_fil();

}  // namespace vm::essai
