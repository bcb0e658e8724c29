/*
 * A test builds a `Banc`, registers commands on its dispatcher, sends them with `appeler`, then
 * checks the returned `Reponse` and reads back what reached the disk with `lire`.
 */
#pragma once
// Helpers shared by the settings tests: a private temporary folder, whole-file access and an
// in-process dispatcher whose tasks run at once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "hote/dispatcher.hpp"
#include "hote/etat.hpp"

namespace reglages_essais {

namespace fs = std::filesystem;

class DossierTemporaire {
 public:
  DossierTemporaire() {
    std::string modele = (fs::temp_directory_path() / "vm-reglages-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `modele` holds the real folder name only after this
    // call.
    if (!::mkdtemp(modele.data())) throw std::runtime_error("mkdtemp");
    racine_ = modele;
  }
  ~DossierTemporaire() {
    std::error_code err;
    // A test may have taken away rights on the root, which would block its removal; the error code
    // keeps the destructor from throwing.
    fs::permissions(racine_, fs::perms::owner_all, fs::perm_options::add, err);
    fs::remove_all(racine_, err);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  const fs::path& chemin() const { return racine_; }
  fs::path operator/(const fs::path& p) const { return racine_ / p; }

 private:
  fs::path racine_;
};

// A file that cannot be opened gives nullopt, an empty one gives "", so tests can tell them apart.
inline std::optional<std::string> lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void ecrire(const fs::path& p, const std::string& octets) {
  // ofstream does not create missing parent folders.
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << octets;
}

struct Reponse {
  bool ok = false;
  std::string texte;
  bool recue = false;
};

// Runs one command to completion and gives its answer (JSON text or rejection text).
inline Reponse appeler(vm::hote::Dispatcher& d, const std::string& nom, vm::hote::json args) {
  // The callback writes to this local by reference, so the answer must come before `traiter`
  // returns; `Banc` ensures that by running tasks inline.
  Reponse r;
  bool connue = d.traiter(vm::hote::Requete{nom, std::move(args), "vm-0", [&](bool ok, std::string t) {
                                             r.ok = ok;
                                             r.texte = std::move(t);
                                             r.recue = true;
                                           }});
  EXPECT_TRUE(connue) << nom;
  EXPECT_TRUE(r.recue) << nom;
  return r;
}

struct Banc {
  // Declared before `d`, whose initializer uses it: members are built in declaration order.
  vm::hote::Etat etat;
  vm::hote::Dispatcher d{etat, nullptr, [](std::function<void()> t) { t(); }};
};

}  // namespace reglages_essais
