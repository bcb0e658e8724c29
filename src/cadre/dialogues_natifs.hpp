#pragma once
// The program's own native dialogs open over each of its windows (a file chooser, a question
// of a command): the window's page then waits on the teacher, not stuck, and its watch
// reports no silence. Main thread only.
#include <gtk/gtk.h>

namespace vm::cadre {

// Held while one dialog is open over `dessous` (none when null).
class DialogueNatifOuvert {
 public:
  explicit DialogueNatifOuvert(GtkWindow* dessous);
  ~DialogueNatifOuvert();
  DialogueNatifOuvert(const DialogueNatifOuvert&) = delete;
  DialogueNatifOuvert& operator=(const DialogueNatifOuvert&) = delete;

 private:
  GtkWindow* dessous_;
};

bool dialogue_natif_sur(GtkWindow* fenetre);

}  // namespace vm::cadre
