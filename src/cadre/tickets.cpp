/*
 * Spells kernel random bytes as lowercase hex; the matching check tests length and alphabet alone,
 * not whether a ticket was ever issued.
 */
#include "cadre/tickets.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace vm::cadre {

std::string nouveau_ticket() {
  std::array<unsigned char, LONGUEUR_TICKET / 2> alea{};
  std::size_t lu = 0;
  while (lu < alea.size()) {
    // A call may return fewer bytes than asked, so each pass resumes at lu until all 16 are
    // filled.
    ssize_t n = ::getrandom(alea.data() + lu, alea.size() - lu, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("source aléatoire indisponible");
    }
    lu += static_cast<std::size_t>(n);
  }
  std::string texte;
  for (unsigned char c : alea) {
    char h[3];
    std::snprintf(h, sizeof h, "%02x", c);
    texte += h;
  }
  return texte;
}

bool ticket_valide(std::string_view t) {
  if (t.size() != LONGUEUR_TICKET) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace vm::cadre
