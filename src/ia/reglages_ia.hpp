#pragma once
// ia.json in the settings folder, with the API key kept in the desktop keyring whenever one
// answers. Reading never fails (any problem gives the defaults) and never creates anything.
#include <optional>
#include <string>

#include "ia/config_ia.hpp"
#include "ia/trousseau.hpp"
#include "reglages/acces_dossier.hpp"

namespace vm::ia {

inline constexpr const char* FICHIER_IA = "ia.json";
// The file may hold the key when no keyring answers: only its owner reads it.
inline constexpr unsigned MODE_FICHIER_IA = 0600;

// The file's record as it stands, or the defaults.
IaConfig lire_fichier_ia(const reglages::Dossier& dossier);

struct LectureIa {
  IaConfig config;       // the key taken from the keyring when the file holds none
  bool trousseau = false;  // a keyring answered: the key is (or will be at the next write) kept there
  // The name a damaged file was kept aside under by this very read ("ia.json.illisible").
  std::optional<std::string> mis_de_cote;
};

// ia_lire: the record with its key wherever it is kept. A file that cannot be read (damaged,
// truncated, of an older shape) is kept aside first, so the teacher can be told once.
LectureIa lire_reglages_ia(const reglages::Dossier& dossier, Trousseau& trousseau);

// Before a call: the record, its key looked up only for a service that sends one.
IaConfig reglages_pour_appel(const reglages::Dossier& dossier, Trousseau& trousseau);

// ia_ecrire: the key goes to the keyring (removed from it when empty) and the file keeps an
// empty `cle`; with no keyring the key stays in the file. The file is replaced atomically,
// owner-only; a damaged one is kept aside first, and when that fails it is not replaced.
// Writes are one at a time. Throws reglages::ErreurReglages.
void ecrire_reglages_ia(const reglages::Dossier& dossier, const IaConfig& config, Trousseau& trousseau);

}  // namespace vm::ia
