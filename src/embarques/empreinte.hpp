#pragma once
// Script hashes for the page policy: shared by the build step and the host's tests.
#include <string>
#include <string_view>
#include <vector>

namespace vm::embarques {

// "'sha256-<base64>'" of a script text, line ends normalised as the HTML parser does.
std::string source_empreinte(std::string_view texte);

// Texts of the inline script elements of a page, in document order (empty ones skipped).
std::vector<std::string> scripts_en_ligne(std::string_view html);

}  // namespace vm::embarques
