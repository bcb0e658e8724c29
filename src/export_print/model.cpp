/*
 * Turns the JSON of a worksheet request into the model and option records, or throws ErreurType at
 * the first value that does not fit. A record reader calls membres, which lines up pointers to the
 * members by index whichever JSON form came in, then takes them with requis or optionnel and
 * converts them. Lists go through liste, so lire_modeles reaches items, zones and pictures by
 * nested calls. Nothing is kept between calls, and the pointers aim into the caller's JSON, which
 * must stay alive while its record is read.
 */
#include "export_print/model.hpp"

#include <limits>
#include <span>
#include <utility>

#include "hote/arguments.hpp"

namespace vm::export_print {

using hote::detail_type;
using hote::ErreurType;
using json = nlohmann::json;

namespace {

// The values of a record's members in declared order, from either JSON form; null pointers
// for the members left out. `tete` is how many leading members the array form needs.
std::vector<const json*> membres(const json& v, std::span<const char* const> noms, std::size_t tete,
                                 const std::string& record) {
  // Slots start null, which is how requis and optionnel tell a member left out from one that is
  // there.
  std::vector<const json*> r(noms.size(), nullptr);
  if (v.is_array()) {
    // An ImageDoc takes 1 to 4 values: ["a.png", 800] fills `fichier` and `w` and leaves the other
    // two slots null. A fifth value is refused, whereas an extra key in the object form is passed
    // over.
    if (v.size() < tete || v.size() > noms.size())
      throw ErreurType("invalid length " + std::to_string(v.size()) + ", expected struct " + record + " with " +
                       std::to_string(noms.size()) + " elements");
    for (std::size_t i = 0; i < v.size(); ++i) r[i] = &v[i];
    return r;
  }
  if (!v.is_object()) throw ErreurType(detail_type(v, "struct " + record));
  // Looks up the declared names only, so the "kind" key that lire_item leaves in the object does
  // no harm. `tete` plays no part here: requis reports what is missing.
  for (std::size_t i = 0; i < noms.size(); ++i)
    if (auto it = v.find(noms[i]); it != v.end()) r[i] = &*it;
  return r;
}

// `noms` must be the table given to membres, since `i` selects both the slot and the name in the
// message. A JSON null counts as present and is left to the value's reader.
const json& requis(const std::vector<const json*>& m, std::size_t i, std::span<const char* const> noms) {
  if (!m[i]) throw ErreurType(std::string("missing field `") + noms[i] + "`");
  return *m[i];
}

// An optional member: absent (or null where null is allowed) gives none.
const json* optionnel(const std::vector<const json*>& m, std::size_t i, bool null_permis) {
  // Where null is not permitted it is handed on like any value: "data": null means no data, but
  // "w": null reaches u32 and is a type error.
  if (!m[i] || (null_permis && m[i]->is_null())) return nullptr;
  return m[i];
}

template <typename T>
T entier(const json& v, const char* type) {
  // A number written with a fraction is refused even when whole, such as 3.0.
  if (!v.is_number_integer()) throw ErreurType(detail_type(v, type));
  // The comparison follows how the number is stored: a u64 above the i64 range read as signed
  // would come out negative. So 256 is out of range for u8 and -1 for u32, and the final get never
  // truncates.
  const bool hors = v.is_number_unsigned() ? !std::in_range<T>(v.get<std::uint64_t>())
                                          : !std::in_range<T>(v.get<std::int64_t>());
  if (hors) throw ErreurType("invalid value: integer `" + v.dump() + "`, expected " + type);
  return v.get<T>();
}

std::uint64_t u64(const json& v) { return entier<std::uint64_t>(v, "u64"); }
std::uint32_t u32(const json& v) { return entier<std::uint32_t>(v, "u32"); }

// `lire` throws on a bad element and the whole list is dropped; no partial list is returned.
template <typename T, typename F>
std::vector<T> liste(const json& v, F lire) {
  if (!v.is_array()) throw ErreurType(detail_type(v, "a sequence"));
  std::vector<T> r;
  r.reserve(v.size());
  for (const auto& e : v) r.push_back(lire(e));
  return r;
}

// The order in these tables is the order of the array form and the source of the indexes used by
// the readers below. Inserting a name in the middle shifts both, so a new optional member goes at
// the end.
constexpr const char* MC[] = {"number", "question", "options", "correct"};
constexpr const char* SA[] = {"number", "question", "reponses"};
constexpr const char* MA[] = {"leftTitle", "rightTitle", "left", "right"};
constexpr const char* HS[] = {"image", "zones"};
constexpr const char* MR[] = {"text", "correct"};
constexpr const char* IM[] = {"fichier", "w", "h", "data"};
constexpr const char* ZO[] = {"x1", "y1", "x2", "y2", "label"};
constexpr const char* AU[] = {"fichier", "ecoutes"};
constexpr const char* PM[] = {"title", "instructions", "items", "metadata", "audio", "images", "text"};
constexpr const char* PO[] = {"format", "answerKey", "header", "fontSize", "dys", "optionsParLigne", "apercu", "versions"};

MatchRight lire_match_right(const json& v) {
  auto m = membres(v, MR, 2, "MatchRight");
  return {hote::lire_texte(requis(m, 0, MR)), u64(requis(m, 1, MR))};
}

ImageDoc lire_image(const json& v) {
  auto m = membres(v, IM, 1, "ImageDoc");
  ImageDoc i;
  i.fichier = hote::lire_texte(requis(m, 0, IM));
  if (auto p = optionnel(m, 1, false)) i.w = u32(*p);
  if (auto p = optionnel(m, 2, false)) i.h = u32(*p);
  if (auto p = optionnel(m, 3, true)) i.data = hote::lire_texte(*p);
  return i;
}

Zone lire_zone(const json& v) {
  auto m = membres(v, ZO, 0, "Zone");
  Zone z;
  // The corners follow the order of ZO, so one index serves both. No member is required: an empty
  // array gives a zone with zero corners and an empty label.
  std::int32_t* coins[] = {&z.x1, &z.y1, &z.x2, &z.y2};
  for (std::size_t i = 0; i < 4; ++i)
    if (auto p = optionnel(m, i, false)) *coins[i] = entier<std::int32_t>(*p, "i32");
  if (auto p = optionnel(m, 4, false)) z.label = hote::lire_texte(*p);
  return z;
}

// The variant's members: from the object itself, or from the array after its tag.
Item lire_variante(const std::string& tag, const json& champs) {
  if (tag == "multipleChoice") {
    auto m = membres(champs, MC, 4, "variant MultipleChoice");
    // Braces evaluate left to right, so the error reported is that of the first bad member in
    // declared order.
    return MultipleChoice{u64(requis(m, 0, MC)), hote::lire_texte(requis(m, 1, MC)),
                          hote::lire_liste_textes(requis(m, 2, MC)), liste<std::uint64_t>(requis(m, 3, MC), u64)};
  }
  if (tag == "shortAnswer") {
    auto m = membres(champs, SA, 2, "variant ShortAnswer");
    ShortAnswer s{u64(requis(m, 0, SA)), hote::lire_texte(requis(m, 1, SA)), {}};
    if (auto p = optionnel(m, 2, false)) s.reponses = hote::lire_liste_textes(*p);
    return s;
  }
  if (tag == "matching") {
    auto m = membres(champs, MA, 4, "variant Matching");
    return Matching{hote::lire_texte(requis(m, 0, MA)), hote::lire_texte(requis(m, 1, MA)),
                    hote::lire_liste_textes(requis(m, 2, MA)), liste<MatchRight>(requis(m, 3, MA), lire_match_right)};
  }
  if (tag == "hotspot" || tag == "jct") {
    auto m = membres(champs, HS, 2, "variant Hotspot");
    return Hotspot{lire_image(requis(m, 0, HS)), liste<Zone>(requis(m, 1, HS), lire_zone), tag == "jct"};
  }
  throw ErreurType("unknown variant `" + tag +
                   "`, expected one of `multipleChoice`, `shortAnswer`, `matching`, `hotspot`, `jct`");
}

AudioDoc lire_audio(const json& v) {
  auto m = membres(v, AU, 2, "AudioDoc");
  return {hote::lire_texte(requis(m, 0, AU)), u32(requis(m, 1, AU))};
}

}  // namespace

Item lire_item(const json& v) {
  if (v.is_array()) {
    // Must precede v[0], which has no element to refer to in an empty array.
    if (v.empty()) throw ErreurType("invalid length 0, expected tagged enum Item");
    // The tag is cut off so that index 0 is the variant's first member, as in the tables. The
    // temporary array lives until lire_variante has returned its own copy of the values.
    return lire_variante(hote::lire_texte(v[0]), json(v.begin() + 1, v.end()));
  }
  if (!v.is_object()) throw ErreurType(detail_type(v, "internally tagged enum Item"));
  auto kind = v.find("kind");
  if (kind == v.end()) throw ErreurType("missing field `kind`");
  return lire_variante(hote::lire_texte(*kind), v);
}

PrintModel lire_modele(const json& v) {
  auto m = membres(v, PM, 3, "PrintModel");
  PrintModel p;
  p.title = hote::lire_texte(requis(m, 0, PM));
  // The array form must hold the instructions' place, null or not.
  if (v.is_object()) {
    if (auto i = optionnel(m, 1, true)) p.instructions = hote::lire_texte(*i);
  } else if (!m[1]->is_null()) {
    p.instructions = hote::lire_texte(*m[1]);
  }
  p.items = liste<Item>(requis(m, 2, PM), lire_item);
  // Absent metadata leaves the map empty, but null or an array is refused.
  if (auto d = optionnel(m, 3, false)) {
    if (!d->is_object()) throw ErreurType(detail_type(*d, "a map"));
    for (const auto& [cle, valeur] : d->items()) p.metadata[cle] = hote::lire_texte(valeur);
  }
  if (auto a = optionnel(m, 4, true)) p.audio = lire_audio(*a);
  if (auto i = optionnel(m, 5, false)) p.images = liste<ImageDoc>(*i, lire_image);
  if (auto t = optionnel(m, 6, true)) p.texte = hote::lire_texte(*t);
  return p;
}

std::vector<PrintModel> lire_modeles(const json& v) { return liste<PrintModel>(v, lire_modele); }

PrintOptions lire_options(const json& v) {
  auto m = membres(v, PO, 5, "PrintOptions");
  PrintOptions o;
  o.format = hote::lire_texte(requis(m, 0, PO));
  o.answerKey = hote::lire_texte(requis(m, 1, PO));
  o.header = hote::lire_booleen(requis(m, 2, PO));
  o.fontSize = hote::lire_texte(requis(m, 3, PO));
  o.dys = hote::lire_booleen(requis(m, 4, PO));
  if (auto p = optionnel(m, 5, false)) o.optionsParLigne = hote::lire_texte(*p);
  if (auto p = optionnel(m, 6, false)) o.apercu = hote::lire_booleen(*p);
  // Read as eight bits: 255 is accepted, 256 is an error and does not wrap to 0.
  if (auto p = optionnel(m, 7, false)) o.versions = entier<std::uint8_t>(*p, "u8");
  return o;
}

}  // namespace vm::export_print
