#pragma once
// The page's message box (`info`) and yes/no question (`confirmer`).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vm::fichiers {

struct ConfOpts {
  std::optional<std::string> titre;  // absent: "Velmora"; empty: an empty title
  std::optional<bool> sans_icone;    // accepted; the box looks the same either way
  std::optional<bool> defaut_oui;    // true: "Oui" / "Non"; otherwise "Non" / "Oui"
};

// An object with the optional keys `titre`, `sansIcone`, `defautOui` (others ignored), or an
// array of up to three values in that order. Throws hote::ErreurType.
ConfOpts lire_conf_opts(const nlohmann::json& v);

// Shows the text in an information box with one OK button and waits until it is closed.
void info(const std::string& texte);

// Asks the question; true only when the button labelled "Oui" (translated) was clicked.
bool confirmer(const std::string& texte, const ConfOpts& opts);

}  // namespace vm::fichiers
