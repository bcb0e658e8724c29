#pragma once
// Bytes a page sends the host past the command bridge: an exercise to save or its autosave
// copy. The editor's worker sends them as the body of a POST to /envoi (depot_envoi.hpp) and
// gets a ticket back, which the command that writes them then names: megabytes never cross
// the bridge as base64 in JSON, and the editor's thread never writes them.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "cadre/guichet.hpp"

namespace vm::cadre {

class Envois {
 public:
  using Horloge = std::chrono::steady_clock;
  // The command follows at once; bytes left untaken this long are dropped.
  static constexpr std::chrono::seconds DUREE{120};
  // Bytes held per window at most: a further sending drops the oldest.
  static constexpr std::size_t PAR_FENETRE = 4;
  // As large as an exercise file the program reads back.
  static constexpr std::size_t TAILLE_MAX = std::size_t{64} << 20;

  // Keeps the bytes for the window and answers their ticket (tickets.hpp).
  std::string deposer(const std::string& fenetre, std::string octets, Horloge::time_point maintenant = Horloge::now()) {
    return guichet_.deposer(fenetre, std::move(octets), maintenant);
  }
  // The bytes at that window's ticket, removed as they are taken; none when unknown, taken
  // already or expired.
  std::optional<std::string> prendre(const std::string& fenetre, const std::string& ticket,
                                     Horloge::time_point maintenant = Horloge::now()) {
    return guichet_.prendre(fenetre, ticket, maintenant);
  }
  // A closed window's bytes go with it.
  void oublier(const std::string& fenetre) { guichet_.oublier(fenetre); }

 private:
  Guichet<std::string> guichet_{DUREE, PAR_FENETRE};
};

}  // namespace vm::cadre
