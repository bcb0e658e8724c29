#pragma once
// The autosave copy of an exercise that has no file yet: kept in the program's own data
// folder (<XDG data>/velmora/secours), one copy per editor window, private (0600). A copy is
// named "<run>-<window>": <run> is the running program's own mark, held locked for its life,
// so that the home window of another program offers only the copies no running program
// writes any more. Beside each copy "<name>.copie" lies "<name>.json", its kind and title.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "documents/ecriture_documents.hpp"

namespace vm::documents {

// <XDG data>/velmora/secours, created (0700) on demand. Throws hote::ErreurCommande when it
// cannot be.
std::filesystem::path dossier_secours_sans_fichier();

// Writes the window's copy (the exercise's bytes in its own format) and its description.
// Throws hote::ErreurCommande on an unknown kind, a decoding or a write error.
void secours_sans_fichier_ecrire(const std::string& fenetre, const std::string& type, const std::string& titre,
                                 const Contenu& contenu);

// Removes the window's copy; every error is ignored (none is a copy that was never written).
void secours_sans_fichier_effacer(const std::string& fenetre);

struct CopieSansFichier {
  std::string nom;    // "<run>-<window>"
  std::string type;   // the exercise's kind
  std::string titre;  // its title when written, possibly empty
  std::uint64_t ms;   // when the copy was written, milliseconds since 1970
};

// The copies no running program writes any more, newest first.
std::vector<CopieSansFichier> secours_sans_fichier_liste();

// The copy `nom` becomes the window's own (the window's next copies replace it) and its path
// is answered, with its kind. None when `nom` is not such a copy.
struct CopiePrise {
  std::filesystem::path chemin;
  std::string type;
};
std::optional<CopiePrise> secours_sans_fichier_prendre(const std::string& fenetre, const std::string& nom);

// The kind of the copy `nom` no running program writes, or none.
std::optional<std::string> secours_sans_fichier_type(const std::string& nom);

// Removes the copy `nom` that no running program writes; answers whether there was one.
bool secours_sans_fichier_supprimer(const std::string& nom);

}  // namespace vm::documents
