#pragma once
// Taking a command's page arguments out of its JSON object, with the bridge's exact
// rejection texts. Every failure throws ErreurArgument before the command does anything.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm::hote {

using json = nlohmann::json;

struct ErreurArgument : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Raised by a record reader when a value does not fit; the text is the detail.
struct ErreurType : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "invalid type: <what was found>, expected <attendu>"
std::string detail_type(const json& trouve, std::string_view attendu);

class Arguments {
 public:
  Arguments(std::string commande, json objet);

  std::string texte(const std::string& cle) const;
  std::optional<std::string> texte_opt(const std::string& cle) const;
  bool booleen(const std::string& cle) const;
  std::uint64_t entier(const std::string& cle) const;
  std::vector<std::string> liste_textes(const std::string& cle) const;
  std::optional<std::vector<std::string>> liste_textes_opt(const std::string& cle) const;

  // A record (or list of records) read by the owner's reader, which throws ErreurType.
  template <typename T>
  T lire(const std::string& cle, const std::function<T(const json&)>& lecteur) const {
    const json& v = requis(cle);
    try {
      return lecteur(v);
    } catch (const ErreurType& e) {
      throw rejet(cle, e.what());
    }
  }
  template <typename T>
  std::optional<T> lire_opt(const std::string& cle,
                            const std::function<T(const json&)>& lecteur) const {
    const json* v = optionnel(cle);
    if (!v) return std::nullopt;
    try {
      return lecteur(*v);
    } catch (const ErreurType& e) {
      throw rejet(cle, e.what());
    }
  }

  const std::string& commande() const { return commande_; }

 private:
  const json& requis(const std::string& cle) const;
  const json* optionnel(const std::string& cle) const;
  ErreurArgument rejet(const std::string& cle, const std::string& detail) const;

  std::string commande_;
  json objet_;
};

// Readers shared by records: a JSON value of the expected type or ErreurType.
std::string lire_texte(const json& v);
bool lire_booleen(const json& v);
std::vector<std::string> lire_liste_textes(const json& v);

}  // namespace vm::hote
