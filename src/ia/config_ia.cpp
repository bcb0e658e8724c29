/*
 * Turns the assistant's settings record into JSON and back, strictly on the way in. File text
 * passes byte and depth checks, then a parse that watches for repeated keys, and ends in the same
 * reader that takes the page's value. That reader throws ErreurType on a bad shape; the file path
 * turns this into an empty optional. Two writers go the other way, one with ordered keys for the
 * file and one with a plain JSON value for the page.
 */
#include "ia/config_ia.hpp"

#include <glib.h>

#include <array>
#include <set>
#include <utility>

#include "hote/arguments.hpp"
#include "hote/json_borne.hpp"

namespace vm::ia {

using hote::detail_type;
using hote::ErreurType;
using json = nlohmann::json;
using json_ordonne = nlohmann::ordered_json;

namespace {

constexpr std::array<const char*, 5> CLES_CONFIG = {"mode", "endpoint", "modele", "cle", "historique"};
constexpr std::array<const char*, 5> CLES_DEMANDE = {"module", "niveau", "theme", "nombre", "date"};

// Range is tested in the number's own signedness before the cast, so nothing wraps: 4294967295
// passes, while 4294967296 and -1 give the "invalid value" text. A float such as 3.0 is refused
// earlier, as a wrong type.
std::uint32_t lire_u32(const json& v) {
  if (!v.is_number_integer()) throw ErreurType(detail_type(v, "u32"));
  const bool dans = v.is_number_unsigned() ? std::in_range<std::uint32_t>(v.get<std::uint64_t>())
                                           : std::in_range<std::uint32_t>(v.get<std::int64_t>());
  if (!dans) throw ErreurType("invalid value: integer `" + v.dump() + "`, expected u32");
  return static_cast<std::uint32_t>(v.get<std::int64_t>());
}

std::vector<IaDemande> lire_historique(const json& v) {
  if (!v.is_array()) throw ErreurType(detail_type(v, "a sequence"));
  std::vector<IaDemande> r;
  r.reserve(v.size());
  for (const auto& e : v) r.push_back(lire_ia_demande(e));
  return r;
}

// Sets the member at `i` of the record from its JSON value.
void poser(IaConfig& c, std::size_t i, const json& v) {
  // Same order as CLES_CONFIG, since both the array and the object form arrive here by index;
  // index 4 is the history.
  std::string* textes[] = {&c.mode, &c.endpoint, &c.modele, &c.cle};
  if (i < 4)
    *textes[i] = hote::lire_texte(v);
  else
    c.historique = lire_historique(v);
}

std::string longueur_invalide(std::size_t n, const char* record) {
  return "invalid length " + std::to_string(n) + ", expected struct " + record + " with 5 elements";
}

// A key given twice in any object of the text.
struct CleEnDouble {
  std::string cle;
};

}  // namespace

IaDemande lire_ia_demande(const json& v) {
  // Pointers into `v`, so both forms end in one construction without copying the values. Unlike
  // the settings record, all five members are required here.
  std::array<const json*, 5> m{};
  if (v.is_array()) {
    if (v.size() != 5) throw ErreurType(longueur_invalide(v.size(), "IaDemande"));
    for (std::size_t i = 0; i < 5; ++i) m[i] = &v[i];
  } else if (v.is_object()) {
    for (std::size_t i = 0; i < 5; ++i) {
      auto it = v.find(CLES_DEMANDE[i]);
      if (it == v.end()) throw ErreurType(std::string("missing field `") + CLES_DEMANDE[i] + "`");
      m[i] = &*it;
    }
  } else {
    throw ErreurType(detail_type(v, "struct IaDemande"));
  }
  return {hote::lire_texte(*m[0]), hote::lire_texte(*m[1]), hote::lire_texte(*m[2]), lire_u32(*m[3]),
          hote::lire_texte(*m[4])};
}

IaConfig lire_ia_config(const json& v) {
  IaConfig c;
  if (v.is_array()) {
    // A shorter array is accepted and the remaining members keep their defaults: ["openai", ""]
    // sets mode and endpoint and leaves model, key and history empty.
    if (v.size() > 5) throw ErreurType(longueur_invalide(v.size(), "IaConfig"));
    for (std::size_t i = 0; i < v.size(); ++i) poser(c, i, v[i]);
    return c;
  }
  if (!v.is_object()) throw ErreurType(detail_type(v, "struct IaConfig"));
  for (std::size_t i = 0; i < 5; ++i)
    if (auto it = v.find(CLES_CONFIG[i]); it != v.end()) poser(c, i, *it);
  return c;
}

std::optional<IaConfig> analyser_ia_json(std::string_view texte) {
  // Tested by hand because the JSON parser would silently skip a byte-order mark.
  if (texte.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  if (!g_utf8_validate_len(texte.data(), static_cast<gsize>(texte.size()), nullptr)) return std::nullopt;
  if (!hote::profondeur_json_admise(texte)) return std::nullopt;
  // One set of keys per open object (arrays push an empty one that is never filled).
  std::vector<std::set<std::string>> vus;
  auto rappel = [&vus](int, json::parse_event_t evenement, json& valeur) {
    switch (evenement) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start: vus.emplace_back(); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end: vus.pop_back(); break;
      case json::parse_event_t::key:
        // The parser would otherwise keep just one of two equal keys without a word. The top set
        // belongs to the innermost open object, so two history entries may each have "module",
        // while {"cle":"a","cle":"b"} throws at the second key, as do repeated keys the reader
        // would ignore.
        if (!vus.back().insert(valeur.get<std::string>()).second) throw CleEnDouble{valeur.get<std::string>()};
        break;
      default: break;
    }
    return true;
  };
  try {
    // Trailing text makes the parse throw too, so it ends in the empty result like the other
    // faults.
    return lire_ia_config(json::parse(texte, rappel));
  } catch (const CleEnDouble&) {
  } catch (const json::exception&) {
  } catch (const ErreurType&) {
  }
  return std::nullopt;
}

std::string texte_ia_json(const IaConfig& c) {
  json_ordonne historique = json_ordonne::array();
  for (const auto& d : c.historique)
    historique.push_back(json_ordonne{{"module", d.module}, {"niveau", d.niveau}, {"theme", d.theme},
                                      {"nombre", d.nombre}, {"date", d.date}});
  json_ordonne r{{"mode", c.mode}, {"endpoint", c.endpoint}, {"modele", c.modele}, {"cle", c.cle},
                 {"historique", std::move(historique)}};
  return r.dump(2, ' ', false, json_ordonne::error_handler_t::replace);
}

json en_json(const IaConfig& c) {
  json historique = json::array();
  for (const auto& d : c.historique)
    historique.push_back(
        {{"module", d.module}, {"niveau", d.niveau}, {"theme", d.theme}, {"nombre", d.nombre}, {"date", d.date}});
  return {{"mode", c.mode}, {"endpoint", c.endpoint}, {"modele", c.modele}, {"cle", c.cle},
          {"historique", std::move(historique)}};
}

}  // namespace vm::ia
