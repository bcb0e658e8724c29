#pragma once
// The files a generated page cites by relative address (pictures, sounds, videos, CSS
// backgrounds, addresses in its script data): which of them an output can take from the
// exercise's folder, and a line saying why for each one it cannot. Every output (page, SCORM
// package) uses this one classification, so all report the same files in the same words.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fichiers/media.hpp"

namespace vm::fichiers {

struct FichierCite {
  std::string nom;                 // its place beside the page, "/"-separated ("images/a.png")
  std::filesystem::path source;    // inside the exercise's folder
};

// The reasons, French keys of the dialog-text table.
inline constexpr const char* RAISON_INTROUVABLE = "fichier introuvable";
inline constexpr const char* RAISON_HORS_DOSSIER = "fichier hors du dossier de l'exercice";
inline constexpr const char* RAISON_ILLISIBLE = "fichier illisible";
inline constexpr const char* RAISON_NOM_REFUSE = "nom de fichier refusé";
inline constexpr const char* RAISON_NON_CHOISI = "fichier non choisi dans Velmora (choisissez-le de nouveau)";

// "<nom> : <raison in the interface language>", and " (<detail>)" when a detail is given.
std::string ligne_echec(const std::string& nom, const char* raison, const std::string& detail = "");

// The places beside the page of the model's media ("images/a.png", "a.png" beside it).
std::set<std::string> noms_fournis(const std::vector<Media>& medias);

// The cited media files to take, in order, each once. References already provided by the
// model's own media list (`fournis`, "/"-separated) are left to it. Nothing outside
// `dossier_exercice` is ever taken: an absolute address, one leaving the folder or a link
// leading out is reported, as are missing and unreadable files and every cited file of an
// exercise without a folder.
std::vector<FichierCite> fichiers_cites(const std::vector<std::string>& relatifs,
                                        const std::optional<std::filesystem::path>& dossier_exercice,
                                        const std::set<std::string>& fournis, std::vector<std::string>& lignes);

}  // namespace vm::fichiers
