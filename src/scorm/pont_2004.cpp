#include "scorm/pont_2004.hpp"

#include <algorithm>

// The bridge's source, built into the host as it is (the assembler finds it through the
// include folder the build gives this file).
extern "C" const char vm_pont_2004_debut[];
extern "C" const char vm_pont_2004_fin[];
asm(".section .rodata\n"
    ".global vm_pont_2004_debut\n"
    "vm_pont_2004_debut:\n"
    ".incbin \"pont-2004.js\"\n"
    ".global vm_pont_2004_fin\n"
    "vm_pont_2004_fin:\n"
    ".byte 0\n"
    ".previous");

namespace vm::scorm {

std::string_view texte_pont_2004() {
  std::string_view t(vm_pont_2004_debut, static_cast<std::size_t>(vm_pont_2004_fin - vm_pont_2004_debut));
  if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  return t;
}

std::string injecter_pont_2004(std::string_view page) {
  std::string element = "<script>";
  element += texte_pont_2004();
  element += "</script>";
  std::string minuscules(page);
  std::transform(minuscules.begin(), minuscules.end(), minuscules.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const std::size_t fin_corps = minuscules.rfind("</body>");
  std::string r(page);
  if (fin_corps == std::string::npos) return r + element;
  return r.insert(fin_corps, element);
}

}  // namespace vm::scorm
