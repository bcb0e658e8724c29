#pragma once
#include <span>
#include <string>
#include <string_view>

namespace vm::embarques {

// The oral kind's preview page, loaded in an editor's frame.
inline constexpr std::string_view PAGE_APERCU_ORAL = "/oral/apercu.html";

// The policy sent with one embedded page: the configured text with script-src extended by
// the global script hashes and the page's own inline-script hashes.
std::string politique_de_page(std::string_view cle);

// The policy of a previewed pupil page: sandboxed like its frame (scripts and alert boxes,
// opaque origin), with no hash listed, its inline scripts allowed, and no connection at all.
std::string politique_apercu();

// `politique` with the directive `nom` given `sources` instead of its own (added when absent).
std::string remplacer_directive(std::string_view politique, std::string_view nom, std::string_view sources);

// `politique` without the source `source` in any directive; a directive left with none
// allows nothing ('none').
std::string retirer_source(std::string_view politique, std::string_view source);

// Same rule over explicit inputs (for the tests).
std::string former_politique(std::string_view configuree,
                             std::span<const std::string_view> intactes,
                             std::span<const std::string_view> globales,
                             std::span<const std::string_view> de_la_page);

}  // namespace vm::embarques
