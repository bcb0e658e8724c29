// The release probe of the host's tests, loaded into the program with LD_PRELOAD: it counts
// the releases of JSC and WebKit objects made off the main thread and prints them at exit.
//   cmake --build build --target sonde_liberations
//   LD_PRELOAD=build/libsonde_liberations.so build/velmora
#include <cstdio>
#include <cerrno>
#include <cstdlib>

#include "../tests/hote_webkit/sonde_liberations.hpp"

namespace {

// Loaded before the program starts its threads: the loading thread is the main thread. The
// web processes it starts are not probed: their objects live by other rules.
__attribute__((constructor)) void marquer() {
  vm::essai::sonde_marquer_fil_principal();
  unsetenv("LD_PRELOAD");
}

__attribute__((destructor)) void dire() {
  std::fprintf(stderr, "[sonde %s] libérations hors du fil principal : %zu objets JSC ou WebKit, %zu réponses de page (%s)\n",
               program_invocation_short_name, vm::essai::sonde_liberations_hors_fil(), vm::essai::sonde_reponses_hors_fil(),
               vm::essai::sonde_types_hors_fil().c_str());
}

}  // namespace
