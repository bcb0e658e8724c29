#pragma once
// quellan_copier: a medium the unit cites, copied by the host from the unit folder to a
// granted output folder. The bytes never cross the page, and a large video is streamed, not
// held whole, so building a unit keeps the windows responsive and the memory flat.
#include <string>

#include "hote/dispatcher.hpp"

namespace vm::quellan {

// True once copied; false when something already exists at `destination` (kept untouched, as
// quellan_ecrire keeps a medium). The source must be readable as quellan_lire reads, the
// destination writable as quellan_ecrire writes a medium; the copy is an atomic write.
bool quellan_copier(hote::Etat& etat, const std::string& source, const std::string& destination);

void enregistrer_copie_quellan(hote::Dispatcher& d);

}  // namespace vm::quellan
