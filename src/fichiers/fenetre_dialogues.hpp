#pragma once
// The window a command's dialogs belong to: the dispatcher names it for the thread running the
// command, and the dialog service reads it when the command asks for a dialog, so that the
// dialog holds that window (and that window only) until answered.
#include <filesystem>
#include <optional>
#include <string>

namespace vm::fichiers {

// The label of the window whose command runs on this thread ("" when none).
const std::string& fenetre_des_dialogues();
// The folder of the exercise that window holds, where its file dialogs start.
const std::optional<std::filesystem::path>& dossier_des_dialogues();

// Names `etiquette` (and its exercise's folder) for this thread while it lives, then gives
// the previous ones back.
class DialoguesDeFenetre {
 public:
  explicit DialoguesDeFenetre(std::string etiquette, std::optional<std::filesystem::path> dossier = std::nullopt);
  ~DialoguesDeFenetre();
  DialoguesDeFenetre(const DialoguesDeFenetre&) = delete;
  DialoguesDeFenetre& operator=(const DialoguesDeFenetre&) = delete;

 private:
  std::string precedente_;
  std::optional<std::filesystem::path> dossier_precedent_;
};

}  // namespace vm::fichiers
