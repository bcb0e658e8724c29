/*
 * Turns the JSON arguments of a page command into C++ values, or into the text of a refusal. The
 * free readers know only the value, so they throw ErreurType with the detail alone; lire and
 * lire_opt catch it and throw rejet's ErreurArgument, which adds the key and the command. The
 * typed accessors just pair a key with a reader.
 */
#include "hote/arguments.hpp"

namespace vm::hote {

// The number 5 read by lire_texte gives "invalid type: integer `5`, expected a string".
std::string detail_type(const json& v, std::string_view attendu) {
  std::string trouve;
  switch (v.type()) {
    case json::value_t::null: trouve = "null"; break;
    case json::value_t::boolean: trouve = std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`"; break;
    case json::value_t::number_integer: trouve = "integer `" + v.dump() + "`"; break;
    case json::value_t::number_unsigned: trouve = "integer `" + v.dump() + "`"; break;
    case json::value_t::number_float: trouve = "floating point `" + v.dump() + "`"; break;
    case json::value_t::string: trouve = "string " + v.dump(); break;
    case json::value_t::array: trouve = "sequence"; break;
    case json::value_t::object: trouve = "map"; break;
    default: trouve = "value"; break;
  }
  return "invalid type: " + trouve + ", expected " + std::string(attendu);
}

std::string lire_texte(const json& v) {
  if (!v.is_string()) throw ErreurType(detail_type(v, "a string"));
  return v.get<std::string>();
}

bool lire_booleen(const json& v) {
  if (!v.is_boolean()) throw ErreurType(detail_type(v, "a boolean"));
  return v.get<bool>();
}

std::vector<std::string> lire_liste_textes(const json& v) {
  if (!v.is_array()) throw ErreurType(detail_type(v, "a sequence"));
  std::vector<std::string> r;
  // The first wrong element fails the whole list, and the text describes that element without its
  // position: ["a", 3] reports integer `3`, expected a string.
  for (const auto& e : v) r.push_back(lire_texte(e));
  return r;
}

// Anything but an object, null or an array for instance, becomes an empty object: optional keys
// then read as absent and required ones are refused by name.
Arguments::Arguments(std::string commande, json objet)
    : commande_(std::move(commande)), objet_(objet.is_object() ? std::move(objet) : json::object()) {}

ErreurArgument Arguments::rejet(const std::string& cle, const std::string& detail) const {
  return ErreurArgument("invalid args `" + cle + "` for command `" + commande_ + "`: " + detail);
}

// The reference points into objet_, so it must not outlive this object. A key present with null is
// returned as found, and it is the reader that refuses it.
const json& Arguments::requis(const std::string& cle) const {
  auto it = objet_.find(cle);
  if (it == objet_.end())
    throw rejet(cle, "command " + commande_ + " missing required key " + cle);
  return *it;
}

const json* Arguments::optionnel(const std::string& cle) const {
  auto it = objet_.find(cle);
  // An explicit null counts as absent, so lire_opt never hands null to its reader.
  if (it == objet_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string Arguments::texte(const std::string& cle) const {
  return lire<std::string>(cle, lire_texte);
}

std::optional<std::string> Arguments::texte_opt(const std::string& cle) const {
  return lire_opt<std::string>(cle, lire_texte);
}

bool Arguments::booleen(const std::string& cle) const { return lire<bool>(cle, lire_booleen); }

std::uint64_t Arguments::entier(const std::string& cle) const {
  return lire<std::uint64_t>(cle, [](const json& v) -> std::uint64_t {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    // JSON built in code from a signed int is stored as signed even when positive, so 7 is
    // accepted in both forms. -1 and 2.0 fall through to the refusal.
    if (v.is_number_integer() && v.get<std::int64_t>() >= 0) return v.get<std::uint64_t>();
    throw ErreurType(detail_type(v, "u64"));
  });
}

std::vector<std::string> Arguments::liste_textes(const std::string& cle) const {
  return lire<std::vector<std::string>>(cle, lire_liste_textes);
}

std::optional<std::vector<std::string>> Arguments::liste_textes_opt(const std::string& cle) const {
  return lire_opt<std::vector<std::string>>(cle, lire_liste_textes);
}

}  // namespace vm::hote
