#pragma once
// The one place where the settings modules learn where the settings folder is. Everything
// else in src/reglages takes the folder as a parameter, so tests can pass their own.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace vm::reglages {

using Dossier = std::optional<std::filesystem::path>;

// A failure meant for the page, its text in French or the system's own words.
struct ErreurReglages : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr const char* DOSSIER_INTROUVABLE = "dossier de données introuvable";
// A key of the dialog-text table; {0} is the file's name.
inline constexpr const char* TEXTE_NON_MIS_DE_COTE =
    "le fichier endommagé « {0} » n'a pas pu être mis de côté ; il n'est pas remplacé.";

// The settings folder, resolved anew on every call; absent when the platform gives no
// user configuration folder. Never creates it.
Dossier dossier_reglages();

// The folder itself, or ErreurReglages(DOSSIER_INTROUVABLE) when absent.
std::filesystem::path dossier_requis(const Dossier& dossier);

// Creates the folder and its missing parents; ErreurReglages with the system's text.
void creer_dossier(const std::filesystem::path& dossier);

// Replaces the file's whole content through an atomic write, so that a crash mid-write
// never leaves the teacher's settings half written; ErreurReglages with the write's text.
// A damaged file in its place (a pipe, a device, a file over the settings' size limit) is
// first kept aside by mettre_de_cote, never silently replaced (else TEXTE_NON_MIS_DE_COTE, in
// the interface language).
void remplacer_fichier(const std::filesystem::path& fichier, std::string_view octets);

// Renames the file to "<name>.illisible" (or "<name>.illisible-2", ... when taken) so that
// the teacher's data can be recovered. The new path, or none when it could not be done.
std::optional<std::filesystem::path> mettre_de_cote(const std::filesystem::path& fichier);

}  // namespace vm::reglages
