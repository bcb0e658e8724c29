#pragma once
// Test-build probe: counts releases of JSC and WebKit objects made off the event-loop thread.
#include <cstddef>
#include <string>

namespace vm::essai {

// Starts counting: releases from any thread but the process's first one, which runs the event
// loop, are counted from then on.
void sonde_marquer_fil_principal();
// JSC or WebKit objects unreferenced off that thread, and page replies released there.
std::size_t sonde_liberations_hors_fil();
std::size_t sonde_reponses_hors_fil();
// The types released off that thread, with their counts ("JSCContext 3, ...").
std::string sonde_types_hors_fil();

}  // namespace vm::essai
