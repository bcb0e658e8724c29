#pragma once
// The body of a request to the application scheme, read to its end (blocking: never on the
// event loop).
#include <gio/gio.h>

#include <cstddef>
#include <limits>
#include <string>
#include <variant>

namespace vm::cadre {

enum class EchecCorps { illisible, trop_grand };

// The whole body (empty without one), or why not: cut short, or longer than `limite` bytes,
// in which case no more than about a megabyte past the limit is read.
std::variant<std::string, EchecCorps> lire_corps(GInputStream* flux,
                                                 std::size_t limite = std::numeric_limits<std::size_t>::max());

}  // namespace vm::cadre
