#pragma once
// Files handed to a page as bytes: a command reads the file, deposits its bytes here and
// answers a one-time address on the application scheme, which the page fetches and inflates
// (gzip) into an ArrayBuffer. Several megabytes then never cross the command bridge as
// base64 in JSON, and the scheme's transfer, in small chunks, carries a fraction of them.
//
// Address shape: velmora://localhost/remise/<window label>/<ticket>
//   ticket: 32 hexadecimal digits from the system's random source, served once.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cadre/guichet.hpp"

namespace vm::cadre {

// The window label and ticket of a request path "/remise/<label>/<ticket>", or none.
std::optional<std::pair<std::string, std::string>> route_remise(std::string_view chemin);

class Remises {
 public:
  using Horloge = std::chrono::steady_clock;
  // A page fetches its bytes at once; bytes left unfetched this long are dropped.
  static constexpr std::chrono::seconds DUREE{120};
  // Bytes held per window at most: a further deposit drops the oldest.
  static constexpr std::size_t PAR_FENETRE = 4;

  // Keeps the bytes, gzipped, for the window (a valid label, see nom_apercu_valide) and
  // answers their address.
  std::string deposer(const std::string& fenetre, std::string octets, Horloge::time_point maintenant = Horloge::now());
  // The gzipped bytes at that window's ticket, removed as they are taken; none when unknown,
  // taken already or expired.
  std::shared_ptr<const std::string> prendre(const std::string& fenetre, const std::string& ticket,
                                             Horloge::time_point maintenant = Horloge::now());
  // A closed window's bytes go with it.
  void oublier(const std::string& fenetre);

 private:
  Guichet<std::shared_ptr<const std::string>> guichet_{DUREE, PAR_FENETRE};
};

}  // namespace vm::cadre
