#pragma once
// The updater's page commands: lire_version_maj and installer_maj.
#include "hote/dispatcher.hpp"

namespace vm::mises_a_jour {

// The only answer of this build once the address is accepted: the program is not an
// installed per-user copy that an installer could replace.
inline constexpr const char* PORTABLE = "portable";

void enregistrer_commandes_mises_a_jour(hote::Dispatcher& d);

}  // namespace vm::mises_a_jour
