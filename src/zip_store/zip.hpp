#pragma once
// Stored (uncompressed) ZIP archives: built in memory (ODF worksheets) or streamed into a file
// (SCORM packages, whose media may be large). The archive depends only on the entries: every
// header carries 1980-01-01 00:00:00, so the same entries always give the same bytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fichiers/descripteur.hpp"

namespace vm::zip_store {

// One entry: its path inside the archive (UTF-8, "/" between folders) and its bytes.
struct Fichier {
  std::string nom;
  std::string donnees;
};

// An entry as the checks see it: only its name and size matter there.
struct DescriptionEntree {
  std::string_view nom;
  std::uint64_t taille;
};

// The archive is refused before any byte is copied; the text is for the user.
struct ErreurZip : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr const char* TEXTE_LIMITES_ZIP =
    "L'archive dépasserait les limites du format ZIP (65 535 fichiers, 4 Go) : elle n'est pas créée.";
// {0} is the refused name.
inline constexpr const char* TEXTE_NOM_REFUSE_ZIP = "Nom refusé dans l'archive : {0}";

// One entry of a streamed archive: bytes held by the caller, or a file opened when its turn
// comes and copied in chunks. `taille` is the size the file had when it was checked: the copy
// must find exactly that many bytes.
struct EntreeFlux {
  std::string nom;
  std::uint64_t taille = 0;
  std::string_view donnees;
  std::function<fichiers::Descripteur()> ouvrir;  // may throw
};

// Bytes copied so far and the total of the entries' sizes.
using Progression = std::function<void(std::uint64_t fait, std::uint64_t total)>;

// Where an archive goes: bytes added at the end, and a few rewritten in place (a CRC is only
// known once its entry has been copied).
class Sortie {
 public:
  virtual ~Sortie() = default;
  virtual void ajouter(std::string_view octets) = 0;
  virtual void reecrire(std::uint64_t position, std::string_view octets) = 0;
};

// {0} is the entry's name.
inline constexpr const char* TEXTE_TAILLE_CHANGEE =
    "{0} a changé pendant l'exportation : l'archive n'est pas créée. Recommencez quand le fichier ne change plus.";

// A file that no longer has the size it had when checked; the text is TEXTE_TAILLE_CHANGEE.
struct ErreurTailleChangee : ErreurZip {
  explicit ErreurTailleChangee(std::string nom_entree);
  std::string entree;
};

// CRC-32 of the ZIP format (reflected 0xEDB88320, initial and final XOR 0xFFFFFFFF).
std::uint32_t crc32(std::string_view octets);
// The same, continued over one more chunk: start from 0.
std::uint32_t crc32_suite(std::uint32_t crc, std::string_view octets);

// True for a name the archive accepts on its own: not empty, no leading "/", no "\" nor
// control character, no empty, "." or ".." segment.
bool nom_entree_sur(std::string_view nom);

// Why these entries cannot make an archive, or none. Checked in this order: the entry count;
// then entry by entry, its name (refused or already used), its name length and its size; then
// where the local parts and the central directory end.
std::optional<std::string> refus_zip(std::span<const DescriptionEntree> entrees);

// The archive of the entries, in the order given; throws ErreurZip with refus_zip's text.
std::string fabriquer_zip(std::span<const Fichier> fichiers);

// Writes the archive of the entries to `sortie`, checking refus_zip from the sizes first. A
// file whose bytes do not match its `taille` throws ErreurZip (TEXTE_TAILLE_CHANGEE).
void ecrire_archive(Sortie& sortie, std::span<const EntreeFlux> entrees, const Progression& progression = {});

// The archive written to `cible` through the atomic writer: nothing is left behind when a
// check or a copy fails. Throws ErreurZip, or fichiers::ErreurFichier for the write itself.
void ecrire_zip(const std::filesystem::path& cible, std::span<const EntreeFlux> entrees,
                const Progression& progression = {});

}  // namespace vm::zip_store
