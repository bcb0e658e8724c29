#pragma once
// The assistant's settings record (service, address, model, key, recent requests): its two
// JSON forms as the page and the file give them, and the file's own layout.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm::ia {

struct IaDemande {
  std::string module;
  std::string niveau;
  std::string theme;
  std::uint32_t nombre = 0;
  std::string date;
  bool operator==(const IaDemande&) const = default;
};

struct IaConfig {
  std::string mode;
  std::string endpoint;
  std::string modele;
  std::string cle;
  std::vector<IaDemande> historique;
  bool operator==(const IaConfig&) const = default;
};

// Object form (every key optional, others ignored) or array form (members in order, at most
// five). Throws hote::ErreurType with the reader's text.
IaConfig lire_ia_config(const nlohmann::json& v);
IaDemande lire_ia_demande(const nlohmann::json& v);

// The whole text of ia.json as one record: none for a byte-order mark, trailing text, a key
// given twice, invalid UTF-8 or any fault of the form.
std::optional<IaConfig> analyser_ia_json(std::string_view texte);

// The file's bytes: two-space indentation, keys in the record's order, raw UTF-8, no final
// line feed.
std::string texte_ia_json(const IaConfig& c);

// The record as the page receives it (the key included).
nlohmann::json en_json(const IaConfig& c);

}  // namespace vm::ia
