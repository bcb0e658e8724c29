#include <gtest/gtest.h>
#include <glib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "dialogues_scriptes.hpp"
#include "fichiers/dialogues.hpp"
#include "hote/dispatcher.hpp"

using namespace vm;
using nlohmann::json;

namespace {

// A command of a window, run at once, that asks for an open, a save and a folder dialog; the
// folders they were asked to start in.
std::vector<std::optional<std::filesystem::path>> dossiers_demandes(const std::optional<std::string>& document,
                                                                     const std::optional<std::filesystem::path>& donne) {
  hote::Etat etat;
  hote::Dispatcher d{etat, nullptr, [](std::function<void()> t) { t(); }};
  if (document) etat.noter_document("vm-2", *document);
  d.enregistrer("info", [&](hote::Appel&) -> json {
    fichiers::DemandeFichier demande;
    demande.dossier = donne;
    fichiers::pick_file_str(demande);
    fichiers::save_file_str(demande);
    fichiers::pick_folder_str(demande);
    return nullptr;
  });
  auto dialogues = std::make_shared<essais::DialoguesScriptes>();
  fichiers::installer_service_dialogues(dialogues);
  d.traiter(hote::Requete{"info", json::object(), "vm-2", [](bool, std::string) {}});
  fichiers::installer_service_dialogues(nullptr);
  std::vector<std::optional<std::filesystem::path>> r;
  for (const auto& [enregistrer, demande] : dialogues->fichiers) r.push_back(demande.dossier);
  for (const auto& demande : dialogues->dossiers) r.push_back(demande.dossier);
  return r;
}

}  // namespace

// The dialogs of an exercise's window start in its folder, a folder given by the command
// staying first; a new exercise's open, save and folder dialogs start in the teacher's
// documents (never in GTK's recent files).
TEST(DialoguesDossier, LesDialoguesPartentDuDossierDeLExercice) {
  const std::filesystem::path classe = "/home/prof/Classe de 5e";
  const std::filesystem::path donne = "/home/prof/Images";
  using V = std::vector<std::optional<std::filesystem::path>>;
  EXPECT_EQ(dossiers_demandes((classe / "volcans.jqz").string(), std::nullopt), (V{classe, classe, classe}));
  EXPECT_EQ(dossiers_demandes((classe / "volcans.jqz").string(), donne), (V{donne, donne, donne}));
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  std::error_code ec;
  const std::filesystem::path attendu =
      documents && std::filesystem::is_directory(documents, ec) ? documents : g_get_home_dir();
  EXPECT_EQ(dossiers_demandes(std::nullopt, std::nullopt), (V{attendu, attendu, attendu}));
}
