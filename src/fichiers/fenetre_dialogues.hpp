#pragma once
// The window a command's dialogs belong to: the dispatcher names it for the thread running the
// command, and the dialog service reads it when the command asks for a dialog, so that the
// dialog holds that window (and that window only) until answered.
#include <string>

namespace vm::fichiers {

// The label of the window whose command runs on this thread ("" when none).
const std::string& fenetre_des_dialogues();

// Names `etiquette` for this thread while it lives, then gives the previous one back.
class DialoguesDeFenetre {
 public:
  explicit DialoguesDeFenetre(std::string etiquette);
  ~DialoguesDeFenetre();
  DialoguesDeFenetre(const DialoguesDeFenetre&) = delete;
  DialoguesDeFenetre& operator=(const DialoguesDeFenetre&) = delete;

 private:
  std::string precedente_;
};

}  // namespace vm::fichiers
