#pragma once
// copier_moteur_oral: puts the speech recogniser's embedded files into a folder "oral" beside
// an oral pupil page, so that the page works once put on a web site.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hote/etat.hpp"

namespace vm::oral {

// An embedded front-end file's bytes by its path ("oral/manifeste.json"), or none.
using Embarques = std::function<std::optional<std::string>(std::string_view chemin)>;

inline constexpr const char* MANIFESTE = "oral/manifeste.json";
// The refusals below are keys of the dialog-text table: sent in the interface language.
inline constexpr const char* PAGE_INTROUVABLE = "page VSpeak introuvable";
inline constexpr const char* DOSSIER_INTROUVABLE = "dossier introuvable";
inline constexpr const char* MOTEUR_ABSENT = "moteur de reconnaissance absent du programme";
inline constexpr const char* FICHIER_ABSENT = "fichier du moteur absent : ";
inline constexpr const char* LIEN_REFUSE = "lien symbolique refusé dans le dossier « oral » : ";
inline constexpr const char* PAGE_NON_UTF8 = "la page n'est pas un texte UTF-8 valable";

// True when a manifest path stays inside the recogniser folder: no empty or ".." part, no
// backslash, no colon.
bool chemin_manifeste_sur(std::string_view chemin);

// Copies every file the manifest lists beside `chemin_page`, a page written by ecrire_page in
// this run, and answers the number of files written (files already there with the same bytes
// are left alone; the speech model's files, under "modeles/", when the program has none). Throws hote::ErreurCommande with the user's text; files written before a
// failure stay. Blocking file work: runs on a worker.
std::uint32_t copier_moteur_oral(const hote::Etat& etat, const std::string& chemin_page, const Embarques& embarques);

}  // namespace vm::oral
