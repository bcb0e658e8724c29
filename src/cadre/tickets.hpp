#pragma once
// One-time tickets naming bytes held for a window: 32 hexadecimal digits from the system's
// random source, the only key to what they name.
#include <cstddef>
#include <string>
#include <string_view>

namespace vm::cadre {

inline constexpr std::size_t LONGUEUR_TICKET = 32;

// Throws std::runtime_error when the system's random source cannot be read.
std::string nouveau_ticket();

bool ticket_valide(std::string_view ticket);

}  // namespace vm::cadre
