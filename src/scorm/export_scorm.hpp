#pragma once
// exporter_scorm: packs one exercise's pupil page, its media and the files it cites into a
// SCORM 1.2 or 2004 package, saved where the user chooses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hote/etat.hpp"
#include "moteur/ecriture_page.hpp"
#include "zip_store/zip.hpp"

namespace vm::scorm {

// The page and what goes with it, as for "Créer la page", plus the title and the version.
struct DemandeScorm {
  moteur::DemandePage page;
  std::string titre;
  std::optional<std::string> version;
};

inline constexpr const char* ENTETE_SCORM =
    "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :";

// The page's name in the package: the last component of `defaut_nom` when it ends ".zip",
// without it, "#", "?" and "%" (which break the launch address) made "_", plus ".htm";
// otherwise, or when nothing is left, "index.htm".
std::string nom_page_package(std::string_view defaut_nom);

// The written package's path, or none when the save dialog was cancelled. Before the dialog
// every medium is checked (readable regular file, size) and an archive the ZIP format cannot
// hold is refused from the sizes alone; after it the media are streamed into the package.
// Throws hote::ErreurCommande with the refusal, a medium changed since its check, or the
// write's text; nothing is left at the chosen path then. Runs on a worker: it waits for dialogs.
std::optional<std::string> exporter_scorm(const hote::Etat& etat, const DemandeScorm& demande,
                                          const zip_store::Progression& progression = {});

}  // namespace vm::scorm
