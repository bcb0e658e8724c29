#pragma once
// export_papier: writes each worksheet version (and its separate key when asked) where the
// user chooses, or one preview in the user's private folder, and opens each worksheet.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export_print/model.hpp"
#include "hote/dispatcher.hpp"
#include "zip_store/zip.hpp"

namespace vm::export_print {

// Hands a file address or path to the desktop; its failures are ignored.
using OuvreurFiche = std::function<void(const std::string&)>;

struct EnvironnementPapier {
  OuvreurFiche ouvrir;
  // The folder under which the private "velmora" preview folder lives.
  std::function<std::filesystem::path()> racine_apercus;
  // The progress of one request's work, told to the window that made it; may be empty.
  std::function<zip_store::Progression(const hote::Appel&)> progression;
};

inline constexpr const char* TROP_DE_VERSIONS = "trop de versions : 26 au plus";
// The lead-in of the one report of pictures no sheet could print.
inline constexpr const char* ENTETE_FICHE = "La fiche est créée, mais certaines images n'ont pas pu y être mises :";

// The private preview folder under `racine`, created mode 0700 when missing; throws
// hote::ErreurCommande when it is a link, not a folder, or someone else's.
std::filesystem::path dossier_apercus(const std::filesystem::path& racine);

// The path of the last worksheet written or of the preview, none for an empty request or a
// cancelled dialog. Throws hote::ErreurCommande with the text for the user. Runs on a worker.
// `suivre` gives the progress callback once the work starts (after the save dialog), which
// counts each document rendered and each written.
std::optional<std::string> export_papier(const std::vector<PrintModel>& modeles, const PrintOptions& options,
                                         const EnvironnementPapier& env,
                                         const std::function<zip_store::Progression()>& suivre = {});

}  // namespace vm::export_print
