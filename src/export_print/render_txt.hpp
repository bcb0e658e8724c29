#pragma once
// The worksheet as plain text: upper-case title, indented options, dotted answer lines.
#include <string>
#include <vector>

#include "export_print/model.hpp"

namespace vm::export_print::render_txt {

std::string render(const PrintModel& modele, const PrintOptions& options, bool cle_seule);
void push_cle(std::string& sortie, const PrintModel& modele, const PrintOptions& options);

// Full Unicode upper case ("ß" gives "SS").
std::string majuscules(const std::string& texte);

}  // namespace vm::export_print::render_txt
