#pragma once
// Stored (uncompressed) ZIP archives built in memory: ODF worksheets and SCORM packages.
// The archive depends only on the entries: every header carries 1980-01-01 00:00:00, so the
// same entries always give the same bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// CRC-32 of the ZIP format (reflected 0xEDB88320, initial and final XOR 0xFFFFFFFF).
std::uint32_t crc32(std::string_view octets);

// True for a name the archive accepts on its own: not empty, no leading "/", no "\" nor
// control character, no empty, "." or ".." segment.
bool nom_entree_sur(std::string_view nom);

// Why these entries cannot make an archive, or none. Checked in this order: the entry count;
// then entry by entry, its name (refused or already used), its name length and its size; then
// where the local parts and the central directory end.
std::optional<std::string> refus_zip(std::span<const DescriptionEntree> entrees);

// The archive of the entries, in the order given; throws ErreurZip with refus_zip's text.
std::string fabriquer_zip(std::span<const Fichier> fichiers);

}  // namespace vm::zip_store
