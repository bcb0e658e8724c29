#pragma once
// ecrire_page: saves a generated pupil page where the user chooses, puts its media beside
// it, reports the copies that failed and opens the page in the default browser.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fichiers/media.hpp"
#include "hote/arguments.hpp"
#include "hote/etat.hpp"

namespace vm::moteur {

struct DemandePage {
  std::string html;
  std::optional<std::string> chemin_exercice;
  std::string defaut_nom;
  std::vector<fichiers::Media> medias;
  std::optional<fichiers::Media> image_jmm;
  std::optional<std::vector<std::string>> relatifs;
};

// The page and what goes with it, as ecrire_page and exporter_scorm receive them: html,
// cheminExercice, defautNom, medias, imageJmm and relatifs. Throws the bridge's refusal.
DemandePage lire_demande_page(const hote::Arguments& args);

// The folder of the exercise, only when its path is a file the user chose here: an exercise
// path the user never chose gives no folder to start in or copy from.
std::optional<std::filesystem::path> dossier_exercice(const hote::Etat& etat, const std::optional<std::string>& chemin);

// A chosen path as the page shows it (valid UTF-8).
std::string texte_valide(const std::string& octets);

// Hands a file address to the desktop's default application; its failures are ignored.
using OuvreurPage = std::function<void(const std::string& adresse)>;

inline constexpr const char* ENTETE_PAGE =
    "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :";

// The written page's path (as valid UTF-8), or none when the save dialog was cancelled.
// Throws hote::ErreurCommande with the write's own text when the page cannot be written;
// nothing else can make it fail. The written page is noted in `etat` (pages_ecrites.hpp).
// Runs on a worker: it waits for dialogs.
std::optional<std::string> ecrire_page(hote::Etat& etat, const DemandePage& demande, const OuvreurPage& ouvrir);

}  // namespace vm::moteur
