#pragma once
// ecrire_page: saves a generated pupil page where the user chooses, puts its media beside
// it, reports the copies that failed and opens the page in the default browser.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fichiers/media.hpp"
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

// Hands a file address to the desktop's default application; its failures are ignored.
using OuvreurPage = std::function<void(const std::string& adresse)>;

inline constexpr const char* ENTETE_PAGE =
    "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :";

// The written page's path (as valid UTF-8), or none when the save dialog was cancelled.
// Throws hote::ErreurCommande with the write's own text when the page cannot be written;
// nothing else can make it fail. Runs on a worker: it waits for dialogs.
std::optional<std::string> ecrire_page(const hote::Etat& etat, const DemandePage& demande, const OuvreurPage& ouvrir);

}  // namespace vm::moteur
