#pragma once
// The worksheet as Markdown; model texts are written unchanged.
#include <string>
#include <vector>

#include "export_print/model.hpp"

namespace vm::export_print::render_md {

std::string render(const PrintModel& modele, const PrintOptions& options, bool cle_seule);
void push_cle(std::string& sortie, const std::vector<Item>& items);

}  // namespace vm::export_print::render_md
