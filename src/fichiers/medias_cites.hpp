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
inline constexpr const char* RAISON_DOSSIER = "c'est un dossier, pas un fichier";
inline constexpr const char* RAISON_PAS_ORDINAIRE = "ce n'est pas un fichier ordinaire (tube ou périphérique)";
inline constexpr const char* RAISON_LECTURE_REFUSEE = "vous n'avez pas le droit de lire ce fichier";
inline constexpr const char* RAISON_DESTINATION_HORS = "le dossier de destination mène hors du dossier choisi";
inline constexpr const char* RAISON_NOM_PRIS = "un autre fichier du même nom existe déjà";
inline constexpr const char* RAISON_ECRITURE = "impossible de l'écrire dans le dossier de destination";

// The name as one line shows it: a line break or other control character becomes "↵" or "?",
// so a name never splits a message's lines.
std::string nom_sur_une_ligne(const std::string& nom);

// "<nom> : <raison in the interface language>", and " (<detail>)" when a detail is given.
std::string ligne_echec(const std::string& nom, const char* raison, const std::string& detail = "");

// The same with a reason already in the interface language.
std::string ligne_echec_texte(const std::string& nom, const std::string& raison);

// Why a medium could not be read, for the system's error `err`, in the interface language;
// the system's own words follow in parentheses only when no reason of the table fits.
std::string raison_lecture_media(int err);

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
