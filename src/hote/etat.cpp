/*
 * Keeps facts about each window in maps keyed by its label, each read or changed under that map's
 * lock, so that workers and the event loop can share them.
 */
#include "hote/etat.hpp"

#include <algorithm>

namespace vm::hote {

std::string Etat::prochaine_etiquette() {
  // The atomic step answers the old count, so windows created at once on two threads get different
  // labels.
  return "vm-" + std::to_string(compteur_fenetres.fetch_add(1));
}

void Etat::noter_modifie(const std::string& etiquette, bool modifie) {
  modifies.avec([&](auto& m) { m[etiquette] = modifie; });
}

bool Etat::est_modifie(const std::string& etiquette) const {
  return modifies.avec([&](const auto& m) {
    auto it = m.find(etiquette);
    return it != m.end() && it->second;
  });
}

// Entries outlive their windows: a closed window's flag still counts here unless
// fermeture_a_annuler has cleared it.
bool Etat::une_fenetre_modifiee() const {
  return modifies.avec([](const auto& m) {
    return std::any_of(m.begin(), m.end(), [](const auto& e) { return e.second; });
  });
}

void Etat::permettre_fermeture(const std::string& etiquette) {
  fermetures_permises.avec([&](auto& m) { m[etiquette] = true; });
}

bool Etat::fermeture_permise(const std::string& etiquette) const {
  // The label's presence is the permission; later edits do not withdraw it.
  return fermetures_permises.avec([&](const auto& m) { return m.count(etiquette) > 0; });
}

void Etat::noter_document(const std::string& etiquette, std::optional<std::string> chemin) {
  documents.avec([&](auto& m) { m[etiquette] = std::move(chemin); });
}

std::optional<std::optional<std::string>> Etat::document(const std::string& etiquette) const {
  return documents.avec([&](const auto& m) -> std::optional<std::optional<std::string>> {
    auto it = m.find(etiquette);
    if (it == m.end()) return std::nullopt;
    // A noted untitled exercise gives a filled outer optional holding none.
    return it->second;
  });
}

void Etat::noter_langue(const std::string& etiquette, const std::string& code) {
  // An empty code keeps the language noted earlier.
  if (code.empty()) return;
  langues.avec([&](auto& m) { m[etiquette] = code; });
}

std::string Etat::langue(const std::string& etiquette) const {
  return langues.avec([&](const auto& m) {
    auto it = m.find(etiquette);
    return it == m.end() ? std::string() : it->second;
  });
}

}  // namespace vm::hote
