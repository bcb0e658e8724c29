/*
 * Counts the native dialogs open over each window in one unlocked table, raised by the constructor
 * and lowered by the destructor.
 */
#include "cadre/dialogues_natifs.hpp"

#include <map>

namespace vm::cadre {

namespace {

std::map<GtkWindow*, int>& ouverts() {
  static std::map<GtkWindow*, int> table;
  return table;
}

}  // namespace

DialogueNatifOuvert::DialogueNatifOuvert(GtkWindow* dessous) : dessous_(dessous) {
  if (dessous_) ++ouverts()[dessous_];
}

DialogueNatifOuvert::~DialogueNatifOuvert() {
  if (!dessous_) return;
  auto it = ouverts().find(dessous_);
  // Erased at zero, because dialogue_natif_sur tests presence alone.
  if (it != ouverts().end() && --it->second <= 0) ouverts().erase(it);
}

bool dialogue_natif_sur(GtkWindow* fenetre) { return fenetre && ouverts().count(fenetre) > 0; }

}  // namespace vm::cadre
