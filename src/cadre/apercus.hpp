#pragma once
// The pupil-page previews of the editors. A preview frame loads its page from the
// application scheme rather than as an inline document, so that the page gets a policy of
// its own: its inline scripts run, yet it stays sandboxed (opaque origin: no host command,
// no editor page, no local storage of the application).
//
// Address shape: velmora://localhost/apercu/<window label>/<frame key>?v=<n>
//   window label: the editor window that deposited the page ("vm-3");
//   frame key:    which of its frames ("page", "live", "config", ...);
//   n:            a fresh number at each deposit, so that the frame reloads.
// Both names are 1 to 64 ASCII letters, digits, "-" or "_".
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vm::cadre {

bool nom_apercu_valide(std::string_view nom);

// The two names of a request path "<prefixe><first>/<second>", neither holding a "/", or none.
std::optional<std::pair<std::string_view, std::string_view>> deux_noms(std::string_view chemin,
                                                                      std::string_view prefixe);

// The window label and frame key of a request path "/apercu/<label>/<key>", or none when the
// path is not a preview route.
std::optional<std::pair<std::string, std::string>> route_apercu(std::string_view chemin);

// True when `adresse` is the address of one of the window `fenetre`'s preview pages, as
// Apercus::deposer answers it (query allowed, nothing after it).
bool adresse_apercu_de(std::string_view adresse, std::string_view fenetre);

// True when `adresse` is the program's own oral preview page (which takes the exercise as
// data in its query and fragment).
bool adresse_apercu_oral(std::string_view adresse);

// The latest page text per window and frame. Written on the event loop, read by the scheme
// from a worker.
class Apercus {
 public:
  // Keeps the text and answers the address to load; an empty text removes the page and
  // answers none. The names must be valid (nom_apercu_valide).
  std::optional<std::string> deposer(const std::string& fenetre, const std::string& cadre, std::string texte);
  std::shared_ptr<const std::string> lire(const std::string& fenetre, const std::string& cadre) const;
  // The window's secret for sending pages past the command bridge (depot_apercu.hpp): made at
  // the first call, the same until the window closes.
  std::string jeton_depot(const std::string& fenetre);
  bool jeton_valide(const std::string& fenetre, std::string_view jeton) const;
  // A closed window's pages and secret go with it.
  void oublier(const std::string& fenetre);

 private:
  mutable std::mutex verrou_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const std::string>> pages_;
  std::map<std::string, std::string> jetons_;
  std::atomic<std::uint64_t> numero_{0};
};

}  // namespace vm::cadre
