#pragma once
// Whole-file reads and atomic writes. No permission check here: callers decide first.
// Failures throw ErreurFichier whose text is meant for the user.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vm::fichiers {

struct ErreurFichier : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The bytes of a regular file, opened without blocking; failure text "<file name> :
// <system's description>" (or a French one for a pipe or a device).
std::string lire_octets(const std::string& chemin);

// Writes through ecrire_sur (document addresses of mobile systems cannot be opened here and
// fail with their own text).
void ecrire_octets(const std::string& chemin, std::string_view octets);

// Atomic write: the bytes go to a temporary file beside the target, "<target>.vm-tmp-" and a
// suffix of its own, created exclusively, then that file is renamed over the target, so the
// target always holds either the old or the new bytes, even with two instances writing it.
// Stale temporary files of earlier writes to the target are removed first.
void ecrire_sur(const std::filesystem::path& cible, std::string_view octets);

// The same atomic write for a private file: the target ends with exactly `mode` (0600 for a
// file that may hold a secret), set before any byte is written.
void ecrire_sur(const std::filesystem::path& cible, std::string_view octets, unsigned mode);

// The same atomic write, fed from an open file read to its end (large media are streamed).
void ecrire_sur_depuis(const std::filesystem::path& cible, int source);

// The same atomic write, filled by `remplir` on the open temporary file (answers 0 or an
// errno). When `remplir` throws, the temporary file goes and the exception passes on.
void ecrire_sur_par(const std::filesystem::path& cible, const std::function<int(int fd)>& remplir);

// True for the name of a temporary file of an atomic write of this program.
bool est_temporaire(std::string_view nom);

// Removes the temporary files of atomic writes in `dossier` that no write of any running
// instance holds (those a killed process left behind); answers how many went.
std::size_t retirer_temporaires_abandonnes(const std::filesystem::path& dossier);

// The path's final component (invalid UTF-8 replaced), or "fichier" when there is none.
std::string extraire_nom(const std::filesystem::path& chemin);

}  // namespace vm::fichiers
