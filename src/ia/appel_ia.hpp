#pragma once
// The assistant's call to a language-model service: a prompt pair sent to the service chosen
// in the settings, the model's reply text back. No state: calls may run side by side.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ia/config_ia.hpp"

namespace vm::ia {

struct IaRequete {
  std::string systeme;
  std::string utilisateur;
};

// Object with both keys, or an array of the two texts. Throws hote::ErreurType.
IaRequete lire_ia_requete(const nlohmann::json& v);

// Host (and port) of each outside service's fixed https address.
struct HotesServices {
  std::string albert;
  std::string openai;
  std::string gemini;
  std::string mistral;
  std::string claude;
};

// The build's table of the five services.
const HotesServices& hotes_services();

struct OptionsAppel {
  HotesServices hotes = hotes_services();
  // A root certificate trusted in place of the system's store (tests only).
  std::optional<std::filesystem::path> racine;
};

struct IssueAppel {
  bool ok = false;
  std::string texte;  // the reply text, or the failure shown after the dialog's lead-in
};

// The "autre" address once trimmed, when it may be used: https to any host, plain http only
// to this computer (localhost, 127.0.0.0/8, [::1]).
std::optional<std::string> adresse_autre(const std::string& endpoint);

IssueAppel ia_appeler_avec(const IaConfig& reglages, const IaRequete& requete,
                           const OptionsAppel& options = {});

// The local Ollama server's model names, in its order.
struct IssueModeles {
  bool ok = false;
  std::vector<std::string> noms;
  std::string erreur;
};
IssueModeles ia_ollama_modeles();

}  // namespace vm::ia
