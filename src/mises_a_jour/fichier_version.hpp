#pragma once
// The update check's one download: the version file on the program's web site, read by the
// host so that its limits hold whatever the site sends (the page's own fetch would go on
// receiving an endless answer it no longer reads).
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace vm::mises_a_jour {

// A version file is a few hundred bytes: a longer answer is not one.
inline constexpr std::size_t LIMITE_VERSION = 64 * 1024;
inline constexpr std::chrono::milliseconds DELAI_VERSION{8000};

// The version file's address on `site`, made new by `instant` (milliseconds) so that no cache
// answers in the site's place.
std::string adresse_fichier_version(std::string_view site, long long instant);

// The body at `adresse`: no redirect followed, at most LIMITE_VERSION bytes, the transfer
// stopped at `delai`. Throws hote::ErreurCommande with the technical reason (for the journal).
std::string lire_fichier_version(const std::string& adresse, std::chrono::milliseconds delai = DELAI_VERSION);

}  // namespace vm::mises_a_jour
