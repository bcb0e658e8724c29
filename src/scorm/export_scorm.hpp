#pragma once
// exporter_scorm: packs one exercise's pupil page, its media and the files it cites into a
// SCORM 1.2 or 2004 package, saved where the user chooses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fichiers/media.hpp"
#include "hote/etat.hpp"

namespace vm::scorm {

struct DemandeScorm {
  std::string titre;
  std::string html;
  std::optional<std::string> chemin_exercice;
  std::string defaut_nom;
  std::vector<fichiers::Media> medias;
  std::optional<fichiers::Media> image_jmm;
  std::optional<std::vector<std::string>> relatifs;
  std::optional<std::string> version;
};

inline constexpr const char* ENTETE_SCORM =
    "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :";

// The page's name in the package: the last component of `defaut_nom` when it ends ".zip",
// without it, "#", "?" and "%" (which break the launch address) made "_", plus ".htm";
// otherwise, or when nothing is left, "index.htm".
std::string nom_page_package(std::string_view defaut_nom);

// The written package's path, or none when the save dialog was cancelled. Everything is read
// and the archive built before the dialog opens. Throws hote::ErreurCommande with the
// archive's refusal or the write's text. Runs on a worker: it waits for dialogs.
std::optional<std::string> exporter_scorm(const hote::Etat& etat, const DemandeScorm& demande);

}  // namespace vm::scorm
