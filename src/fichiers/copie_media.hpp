#pragma once
// Putting media beside a page, package or exercise. Copies driven by document data are
// confined: sources stay inside the exercise's folder, targets inside the destination folder,
// and outside the media sub-folders an existing different file is never replaced.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fichiers/descripteur.hpp"
#include "fichiers/media.hpp"
#include "fichiers/medias_cites.hpp"
#include "fichiers/permis.hpp"
#include "hote/etat.hpp"

namespace vm::fichiers {

struct ResultatCopie {
  enum class Issue { fait, source_manquante, erreur } issue;
  std::string erreur;  // for Issue::erreur: the reason in the interface language, shown after "<nom> : "
};

// Copies `source` over `cible` unless they are already the same file or hold the same bytes;
// creates the target's folders. The copy itself is an atomic write.
ResultatCopie copier_si(const std::filesystem::path& source, const std::filesystem::path& cible);

// Puts one medium in `dossier_cible` (under its sub-folder), or appends one French line to
// `lignes` saying why it could not.
void copier_media(const Media& media, const std::filesystem::path& dossier_cible, std::vector<std::string>& lignes,
                  const hote::Etat& etat, const std::optional<std::filesystem::path>& dossier_exercice);

// Copies the cited files fichiers_cites took from the exercise's folder to the page's folder,
// confined to both; appends a line for each that could not be copied.
void copier_cites(const std::vector<FichierCite>& cites, const std::filesystem::path& dossier_source,
                  const std::filesystem::path& dossier_cible, std::vector<std::string>& lignes);

// A media source opened for reading the way its origin requires; the caller streams it.
// Throws ErreurFichier holding the reason alone, in the interface language.
Descripteur ouvrir_source_media(const std::string& source, OrigineSource origine,
                                const std::optional<std::filesystem::path>& dossier_exercice);

// The bytes of a media source, read the way its origin requires (a source taken from a
// document is opened without leaving the exercise's folder). Throws ErreurFichier holding
// the reason alone, in the interface language.
std::string lire_source_media(const std::string& source, OrigineSource origine,
                              const std::optional<std::filesystem::path>& dossier_exercice);

}  // namespace vm::fichiers
