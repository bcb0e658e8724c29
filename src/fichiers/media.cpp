/*
 * Builds Media records from JSON, accepting either an array in field order or an object with named
 * keys. A list is read through the single-record reader, so the first bad element throws and no
 * partial list comes back.
 */
#include "fichiers/media.hpp"

#include "hote/arguments.hpp"

namespace vm::fichiers {

using hote::ErreurType;
using nlohmann::json;

namespace {

std::string champ_texte(const json& v, const char* cle) {
  if (!v.is_string()) throw ErreurType(hote::detail_type(v, "a string") + " (`" + cle + "`)");
  return v.get<std::string>();
}

std::optional<std::string> champ_dossier(const json& v) {
  // JSON null reads like a missing key, while an empty string stays a value: Media gives the two
  // different meanings.
  if (v.is_null()) return std::nullopt;
  return champ_texte(v, "dossier");
}

}  // namespace

Media lire_media(const json& v) {
  if (v.is_array()) {
    // The length is checked before any indexing, because reading a const JSON array past its end
    // is undefined behaviour.
    if (v.size() < 2 || v.size() > 3)
      throw ErreurType("invalid length " + std::to_string(v.size()) + ", expected struct Media with 3 elements");
    Media m{champ_texte(v[0], "source"), champ_texte(v[1], "nom"), std::nullopt};
    if (v.size() == 3) m.dossier = champ_dossier(v[2]);
    return m;
  }
  if (!v.is_object()) throw ErreurType(hote::detail_type(v, "struct Media"));
  auto source = v.find("source");
  if (source == v.end()) throw ErreurType("missing field `source`");
  auto nom = v.find("nom");
  if (nom == v.end()) throw ErreurType("missing field `nom`");
  Media m{champ_texte(*source, "source"), champ_texte(*nom, "nom"), std::nullopt};
  if (auto d = v.find("dossier"); d != v.end()) m.dossier = champ_dossier(*d);
  return m;
}

std::vector<Media> lire_liste_medias(const json& v) {
  if (!v.is_array()) throw ErreurType(hote::detail_type(v, "a sequence"));
  std::vector<Media> r;
  r.reserve(v.size());
  for (const auto& e : v) r.push_back(lire_media(e));
  return r;
}

}  // namespace vm::fichiers
