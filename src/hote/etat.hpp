#pragma once
// The host's single shared state. Each member has its own lock; nothing here is ever
// removed or reset, and no code holds two of these locks at once.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "quellan/droits.hpp"

namespace vm::hote {

// What a window last saw of a file on disk: its modification time and size.
struct VersionDisque {
  std::int64_t mtime_ns = 0;
  std::uintmax_t taille = 0;
  bool operator==(const VersionDisque&) const = default;
};

// A value behind its own lock; access only through avec(), which holds the lock for the
// duration of one short look-up or update.
template <typename T>
class Garde {
 public:
  template <typename F>
  auto avec(F&& f) {
    std::lock_guard verrou(mutex_);
    return f(valeur_);
  }
  template <typename F>
  auto avec(F&& f) const {
    std::lock_guard verrou(mutex_);
    return f(static_cast<const T&>(valeur_));
  }

 private:
  mutable std::mutex mutex_;
  T valeur_{};
};

struct Etat {
  Garde<std::map<std::string, bool>> modifies;
  Garde<std::map<std::string, bool>> fermetures_permises;
  std::atomic<std::uint64_t> compteur_fenetres{0};
  Garde<std::set<std::filesystem::path>> fichiers_permis;
  // Keys of permitted files the teacher did not pick in a dialog (the start-up file named
  // on the command line): such a file never widens the unit tool's rights to its home.
  Garde<std::set<std::filesystem::path>> permis_hors_dialogue;
  Garde<quellan::QuellanDroits> droits_quellan;
  // Keys of the pupil pages ecrire_page wrote in this run: the oral recogniser is copied
  // beside those only.
  Garde<std::set<std::filesystem::path>> pages_ecrites;
  // By window label and path: the file as the window read or last wrote it.
  Garde<std::map<std::pair<std::string, std::string>, VersionDisque>> versions_vues;
  // By window label: the exercise file an editor holds now (none for an untitled one). A
  // reload or a restore acts on it, not on the file the window was opened with.
  Garde<std::map<std::string, std::optional<std::string>>> documents;
  // By window label: the interface language its page was built in, as its last command said.
  Garde<std::map<std::string, std::string>> langues;

  // Label for the next window the host creates: "vm-0", "vm-1", ...
  std::string prochaine_etiquette();
  void noter_modifie(const std::string& etiquette, bool modifie);
  bool est_modifie(const std::string& etiquette) const;
  bool une_fenetre_modifiee() const;
  void permettre_fermeture(const std::string& etiquette);
  bool fermeture_permise(const std::string& etiquette) const;
  void noter_document(const std::string& etiquette, std::optional<std::string> chemin);
  // Outer none: the window never held an exercise file nor said it held none.
  std::optional<std::optional<std::string>> document(const std::string& etiquette) const;
  void noter_langue(const std::string& etiquette, const std::string& code);
  std::string langue(const std::string& etiquette) const;  // "" when none was said
};

}  // namespace vm::hote
