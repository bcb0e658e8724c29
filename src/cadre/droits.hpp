#pragma once
// What pages may ask of the framework itself, besides the program's own commands: the set is
// plain data, resolved once, and every framework operation from a page passes through
// verifier_operation and nowhere else.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm::cadre {

// The one framework operation our pages use: a clicked outside link opened by the desktop.
inline constexpr std::string_view OPERATION_OUVRIR_ADRESSE = "ouvreur:ouvrir_adresse";

struct EntreeDroit {
  std::vector<std::string> fenetres;  // window label patterns, '*' matching any run
  bool pages_locales = true;          // only pages of the application's own origin
};

struct DroitsPages {
  std::map<std::string, std::vector<EntreeDroit>, std::less<>> permises;
  std::map<std::string, std::vector<EntreeDroit>, std::less<>> refusees;
  // Addresses the opener may be asked to open (patterns on the whole address).
  std::vector<std::string> portee_ouvreur;
};

// The resolved set of this program.
const DroitsPages& droits_pages();

bool correspond(std::string_view motif, std::string_view texte);

// Nothing when the call may run; otherwise the refusal text.
std::optional<std::string> verifier_operation(const DroitsPages& droits, std::string_view operation,
                                              std::string_view etiquette, bool page_locale,
                                              const nlohmann::json& args);

}  // namespace vm::cadre
