#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vm::hote {

// The start-up file: the first argument (program path excluded) whose extension names an
// exercise or unit kind. Later arguments are never looked at; no option is recognised.
// Only names are looked at: no file is opened before the first window.
std::optional<std::string> fichier_de_demarrage(const std::vector<std::string>& arguments);

}  // namespace vm::hote
