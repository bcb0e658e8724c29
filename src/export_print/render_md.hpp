#pragma once
// The worksheet as CommonMark with tables: model texts escaped so that a reader shows them
// as written, a line break as a hard break, each option line and key line on its own.
#include <string>
#include <vector>

#include "export_print/model.hpp"

namespace vm::export_print::render_md {

std::string render(const PrintModel& modele, const PrintOptions& options, bool cle_seule);
void push_cle(std::string& sortie, const PrintModel& modele, const PrintOptions& options);

}  // namespace vm::export_print::render_md
