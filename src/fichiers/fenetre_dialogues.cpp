/*
 * Keeps, separately for each thread, the window label and folder its dialogs start from; nested
 * DialoguesDeFenetre objects each hold the values they replaced.
 */
#include "fichiers/fenetre_dialogues.hpp"

#include <utility>

namespace vm::fichiers {

namespace {
thread_local std::string courante;
thread_local std::optional<std::filesystem::path> dossier_courant;
}  // namespace

const std::string& fenetre_des_dialogues() { return courante; }

const std::optional<std::filesystem::path>& dossier_des_dialogues() { return dossier_courant; }

DialoguesDeFenetre::DialoguesDeFenetre(std::string etiquette, std::optional<std::filesystem::path> dossier)
    : precedente_(std::exchange(courante, std::move(etiquette))),
      dossier_precedent_(std::exchange(dossier_courant, std::move(dossier))) {}

// Scopes must end in reverse order, on the thread that opened them, or stale values come back.
DialoguesDeFenetre::~DialoguesDeFenetre() {
  courante = std::move(precedente_);
  dossier_courant = std::move(dossier_precedent_);
}

}  // namespace vm::fichiers
