#pragma once
// The worksheet as a self-contained HTML page laid out for A4, printed from the browser.
#include <string>
#include <string_view>
#include <vector>

#include "export_print/model.hpp"

namespace vm::export_print::render_html {

// The worksheet (with its key on a last page when asked), or its key alone.
std::string render(const PrintModel& modele, const PrintOptions& options, bool cle_seule);

// Appends the answer-key paragraphs of the items.
void push_cle(std::string& sortie, const PrintModel& modele, const PrintOptions& options);

// Text content: "&", "<" and ">" escaped.
std::string esc(std::string_view texte);
// Attribute values: also the double quote and the apostrophe.
std::string esc_attribut(std::string_view texte);

// The picture's address: its data address when it is a base64 image one, else the file name
// percent-encoded as a relative address (so it can never name a scheme).
std::string adresse_image(const ImageDoc& image);

}  // namespace vm::export_print::render_html
