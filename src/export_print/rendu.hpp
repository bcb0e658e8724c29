#pragma once
// One worksheet version to the bytes of one file, by the writer its format names.
#include <string>
#include <string_view>

#include "export_print/model.hpp"

namespace vm::export_print {

// "odt", "odp", "txt", "markdown" byte for byte; anything else is the HTML page. The ODF
// writers may throw zip_store::ErreurZip; the text writers never fail.
std::string rendu_papier_octets(const PrintModel& modele, const PrintOptions& options, bool cle_seule);

// The file extension of the format ("html" for every other value).
std::string_view extension_papier(std::string_view format);

}  // namespace vm::export_print
