#pragma once
// The dialog texts of this module, in French. Every text shown in a dialog goes through this
// one function, so the interface-language lookup can take its place in one spot.
#include <string>
#include <string_view>

namespace vm::fichiers {

inline std::string tr_fr(std::string_view cle) { return std::string(cle); }

}  // namespace vm::fichiers
