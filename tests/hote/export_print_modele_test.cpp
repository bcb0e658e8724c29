/*
 * Pins down how JSON sheets and options become PrintModel and PrintOptions, and how the layout
 * helpers turn them into text. The reading tests are tables of one input and one exact refusal
 * message, where an empty message means accepted. They go through refus_modele and refus_options,
 * which turn the reader's exception into a string that can be compared. The layout tests call
 * par_ligne, lettre and the slide-line functions directly, mostly at the values where their result
 * changes.
 */
#include <gtest/gtest.h>

#include "export_print/commandes_papier.hpp"
#include "export_print/mise_en_page.hpp"
#include "hote/arguments.hpp"

namespace vm::export_print {
namespace {

using json = nlohmann::json;

// Holds just the required keys. The options tests derive their cases from it by removing or
// replacing one key, so it must stay acceptable by itself.
const json OPTIONS = {{"format", "pdf"}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}};

// Only ErreurType counts as a refusal; another exception escapes and fails the test. An accepted
// sheet gives an empty string, and what was read is discarded.
std::string refus_modele(const json& v) {
  try {
    lire_modele(v);
  } catch (const hote::ErreurType& e) {
    return e.what();
  }
  return "";
}
std::string refus_options(const json& v) {
  try {
    lire_options(v);
  } catch (const hote::ErreurType& e) {
    return e.what();
  }
  return "";
}

TEST(PapierModele, RefusEtAcceptationsDesModeles) {
  const json item_mc = {{"kind", "multipleChoice"}, {"number", 1}, {"question", "Q"}, {"options", {"a"}}, {"correct", {0}}};
  struct Cas {
    const char* quoi;
    json modele;
    std::string refus;  // empty: accepted
  };
  // A sheet may be an object or an array in field order: title, instructions, items, metadata,
  // audio, images, text. The array may stop after items, so two elements are too few and eight too
  // many. Absent and null differ: instructions, audio and text accept null, whereas metadata and
  // images may be left out but not be null. Unknown keys are ignored. The ecoutes row uses
  // 4294967296, one more than a u32 can hold.
  const std::vector<Cas> cas{
      {"sans instructions", {{"title", "T"}, {"items", json::array()}}, ""},
      {"instructions nulles", {{"title", "T"}, {"instructions", nullptr}, {"items", json::array()}}, ""},
      {"sans titre", {{"items", json::array()}}, "missing field `title`"},
      {"metadata nulle", {{"title", "T"}, {"items", json::array()}, {"metadata", nullptr}}, "invalid type: null, expected a map"},
      {"metadata non texte", {{"title", "T"}, {"items", json::array()}, {"metadata", {{"module", 3}}}},
       "invalid type: integer `3`, expected a string"},
      {"audio sans ecoutes", {{"title", "T"}, {"items", json::array()}, {"audio", {{"fichier", "a.mp3"}}}},
       "missing field `ecoutes`"},
      {"ecoutes trop grand", {{"title", "T"}, {"items", json::array()}, {"audio", {{"fichier", "a"}, {"ecoutes", 4294967296}}}},
       "invalid value: integer `4294967296`, expected u32"},
      {"audio nul", {{"title", "T"}, {"items", json::array()}, {"audio", nullptr}}, ""},
      {"cles inconnues", {{"title", "T"}, {"items", {item_mc}}, {"fixe", true}}, ""},
      {"forme tableau minimale", json::array({"T", nullptr, json::array()}), ""},
      {"forme tableau complète", json::array({"T", "c", json::array(), {{"module", "vquiz"}}, {"a.mp3", 2}}), ""},
      {"forme tableau courte", json::array({"T", nullptr}), "invalid length 2, expected struct PrintModel with 7 elements"},
      {"forme tableau avec images", json::array({"T", nullptr, json::array(), json::object(), nullptr, {{"a.png", 4, 3}}}), ""},
      {"forme tableau avec texte", json::array({"T", nullptr, json::array(), json::object(), nullptr, json::array(), "Le (1) ___"}), ""},
      {"texte non texte", json::array({"T", nullptr, json::array(), json::object(), nullptr, json::array(), 1}),
       "invalid type: integer `1`, expected a string"},
      {"texte nul", {{"title", "T"}, {"items", json::array()}, {"text", nullptr}}, ""},
      {"forme tableau longue", json::array({"T", nullptr, json::array(), json::object(), nullptr, json::array(), nullptr, 1}),
       "invalid length 8, expected struct PrintModel with 7 elements"},
      {"images nulles", {{"title", "T"}, {"items", json::array()}, {"images", nullptr}}, "invalid type: null, expected a sequence"},
      {"image sans nom", {{"title", "T"}, {"items", json::array()}, {"images", {{{"w", 3}}}}}, "missing field `fichier`"},
      {"titre nul", {{"title", nullptr}, {"items", json::array()}}, "invalid type: null, expected a string"},
  };
  for (const auto& c : cas) EXPECT_EQ(refus_modele(c.modele), c.refus) << c.quoi;
}

TEST(PapierModele, RefusDesItems) {
  // Wraps the item in a sheet that is otherwise valid, so the refusal can only come from the item.
  const auto avec = [](json item) { return json{{"title", "T"}, {"items", {std::move(item)}}}; };
  struct Cas {
    const char* quoi;
    json item;
    std::string refus;
  };
  // Key names are case-sensitive, so Kind counts as missing. Numbers must be JSON integers: 1.0 is
  // refused although its value is whole, and 2147483648 is one past the largest i32.
  const std::vector<Cas> cas{
      {"sans kind", {{"number", 1}}, "missing field `kind`"},
      {"Kind en capitale", {{"Kind", "shortAnswer"}, {"number", 1}, {"question", "q"}}, "missing field `kind`"},
      {"kind inconnu", {{"kind", "essay"}},
       "unknown variant `essay`, expected one of `multipleChoice`, `shortAnswer`, `matching`, `hotspot`, `jct`"},
      {"qcm sans number", {{"kind", "multipleChoice"}, {"question", "q"}, {"options", json::array()}, {"correct", json::array()}},
       "missing field `number`"},
      {"réponse courte sans number", {{"kind", "shortAnswer"}, {"question", "q"}}, "missing field `number`"},
      {"number flottant", {{"kind", "shortAnswer"}, {"number", 1.0}, {"question", "q"}},
       "invalid type: floating point `1.0`, expected u64"},
      {"number négatif", {{"kind", "shortAnswer"}, {"number", -1}, {"question", "q"}},
       "invalid value: integer `-1`, expected u64"},
      {"reponses nulles", {{"kind", "shortAnswer"}, {"number", 0}, {"question", "q"}, {"reponses", nullptr}},
       "invalid type: null, expected a sequence"},
      {"gauche en objets",
       {{"kind", "matching"}, {"leftTitle", ""}, {"rightTitle", ""}, {"left", {{{"text", "a"}, {"fixed", false}}}}, {"right", json::array()}},
       "invalid type: map, expected a string"},
      {"correct coché",
       {{"kind", "matching"}, {"leftTitle", ""}, {"rightTitle", ""}, {"left", json::array()}, {"right", {{{"text", "a"}, {"correct", "✓"}}}}},
       "invalid type: string \"✓\", expected u64"},
      {"zone hors i32", {{"kind", "hotspot"}, {"image", {{"fichier", "c.png"}}}, {"zones", {{{"x1", 2147483648}}}}},
       "invalid value: integer `2147483648`, expected i32"},
      {"image sans fichier", {{"kind", "jct"}, {"image", json::object()}, {"zones", json::array()}}, "missing field `fichier`"},
  };
  for (const auto& c : cas) EXPECT_EQ(refus_modele(avec(c.item)), c.refus) << c.quoi;
}

TEST(PapierModele, ItemsLusDansLeursVariantes) {
  // Covers what the reader tolerates: zones with some or all fields absent, a negative coordinate,
  // an options key that shortAnswer does not have, and an item in array form, where the kind comes
  // first and the fields follow in order.
  const json items = {
      {{"kind", "jct"}, {"image", {{"fichier", "carte.png"}}}, {"zones", {json::object(), {{"label", "Lyon"}, {"x2", -3}}}}},
      {{"kind", "shortAnswer"}, {"number", 0}, {"question", "q"}, {"options", {"ignoré"}}},
      json::array({"multipleChoice", 7, "Q", {"x", "y"}, {1}}),
      {{"number", 2}, {"question", "q"}, {"kind", "shortAnswer"}, {"reponses", {"Paris", "paris"}}},
  };
  const PrintModel m = lire_modele({{"title", "T"}, {"items", items}});
  ASSERT_EQ(m.items.size(), 4u);
  const auto& h = std::get<Hotspot>(m.items[0]);
  // An absent width reads as 0, while absent picture data stays distinguishable as an empty
  // optional.
  EXPECT_EQ(h.image.w, 0u);
  EXPECT_FALSE(h.image.data);
  ASSERT_EQ(h.zones.size(), 2u);
  EXPECT_EQ(h.zones[0].label, "");
  EXPECT_EQ(h.zones[1].x2, -3);
  // Leaving reponses out gives an empty list; the item tests above show that an explicit null is
  // refused.
  EXPECT_TRUE(std::get<ShortAnswer>(m.items[1]).reponses.empty());
  const auto& q = std::get<MultipleChoice>(m.items[2]);
  EXPECT_EQ(q.number, 7u);
  EXPECT_EQ(q.options, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(std::get<ShortAnswer>(m.items[3]).reponses, (std::vector<std::string>{"Paris", "paris"}));
}

TEST(PapierOptions, RefusEtValeursParDefaut) {
  struct Cas {
    const char* quoi;
    json options;
    std::string refus;
  };
  auto sans = [](const char* cle) {
    // Works on a copy, so that one case cannot affect the next.
    json o = OPTIONS;
    o.erase(cle);
    return o;
  };
  auto avec = [](const char* cle, json v) {
    json o = OPTIONS;
    o[cle] = std::move(v);
    return o;
  };
  // The count of versions must fit in a u8: 255 passes, 256 and -1 do not. optionsParLigne may be
  // absent but not null. In array form the first five fields are required, so four elements are
  // refused and six accepted.
  const std::vector<Cas> cas{
      {"sans header", sans("header"), "missing field `header`"},
      {"sans dys", sans("dys"), "missing field `dys`"},
      {"sans fontSize", sans("fontSize"), "missing field `fontSize`"},
      {"sans answerKey", sans("answerKey"), "missing field `answerKey`"},
      {"sans format", sans("format"), "missing field `format`"},
      {"header texte", avec("header", "true"), "invalid type: string \"true\", expected a boolean"},
      {"optionsParLigne nul", avec("optionsParLigne", nullptr), "invalid type: null, expected a string"},
      {"versions 256", avec("versions", 256), "invalid value: integer `256`, expected u8"},
      {"versions -1", avec("versions", -1), "invalid value: integer `-1`, expected u8"},
      {"versions 255", avec("versions", 255), ""},
      {"clé de trop", avec("fixes", true), ""},
      {"forme tableau courte", json::array({"pdf", "none", true, "normal"}),
       "invalid length 4, expected struct PrintOptions with 8 elements"},
      {"forme tableau", json::array({"odt", "none", true, "normal", false, "2"}), ""},
  };
  for (const auto& c : cas) EXPECT_EQ(refus_options(c.options), c.refus) << c.quoi;
  const PrintOptions o = lire_options(OPTIONS);
  // These three keys are missing from OPTIONS, so the values are the reader's defaults.
  EXPECT_EQ(o.optionsParLigne, "");
  EXPECT_FALSE(o.apercu);
  EXPECT_EQ(o.versions, 0);
}

TEST(PapierMiseEnPage, OptionsParLigne) {
  // Repeats a pattern n times. With a multi-byte pattern such as "é", n counts characters and not
  // bytes.
  const auto de = [](std::size_t n, const char* motif = "x") {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += motif;
    return s;
  };
  struct Cas {
    std::string reglage;
    std::vector<std::string> options;
    unsigned attendu;
  };
  // Settings 1, 2 and 4 are obeyed whatever the text. Other values, such as 3, 8 or auto, let the
  // longest option decide: up to 25 characters gives 4 per line, 26 to 60 gives 2, and more gives
  // 1. Length is counted in characters: 25 "é" take 50 bytes in UTF-8 and still give 4.
  const std::vector<Cas> cas{
      {"2", {de(100)}, 2},          {"1", {"a", "b"}, 1},          {"4", {de(70)}, 4},
      {"", {}, 4},                  {"auto", {"Oui", "Non"}, 4},   {"8", {de(40)}, 2},
      {"12", {de(25)}, 4},          {"", {de(26)}, 2},             {"", {de(60)}, 2},
      {"", {"a", de(61)}, 1},       {"3", {de(25)}, 4},            {"", {de(30, "é")}, 2},
      {"", {de(25, "é")}, 4},       {"", {de(60, "€")}, 2},        {"", {de(61, "€")}, 1},
  };
  for (const auto& c : cas) EXPECT_EQ(par_ligne(c.reglage, c.options), c.attendu) << c.reglage << " " << c.options.size();
}

TEST(PapierMiseEnPage, LettresSansCaractereDeControle) {
  struct Cas {
    std::uint64_t position;
    std::string lettre;
  };
  // Positions start at 0 and follow ASCII from a, so 29 gives "~", the last printable character.
  // From 30 on the label is the position plus one in decimal, since the next code would be a
  // control character. The last row needs a result beyond 64 bits: adding one must not wrap round
  // to 0.
  const std::vector<Cas> cas{{0, "a"},   {25, "z"},  {26, "{"},  {27, "|"},    {28, "}"},  {29, "~"},
                             {30, "31"}, {31, "32"}, {99, "100"}, {18446744073709551614u, "18446744073709551615"},
                             {18446744073709551615u, "18446744073709551616"}};
  for (const auto& c : cas) EXPECT_EQ(lettre(c.position), c.lettre) << c.position;
  // Order and repetitions are kept as given; nothing is sorted or merged.
  EXPECT_EQ(lettres_correctes({2, 0, 2}), "c, a, c");
  EXPECT_EQ(lettres_correctes({}), "");
}

TEST(PapierMiseEnPage, LignesDeDiapo) {
  EXPECT_EQ(lignes_options({"Paris", "Lyon"}, 0),
            (std::vector<LigneDiapo>{{"☐ a) Paris", 0}, {"☐ b) Lyon", 0}}));
  // Zones without a label still get a line each, numbered from 1, with dots to write on.
  const auto zones = lignes_zones(std::vector<Zone>(3), 0);
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(zones[2].texte, "3. " + std::string(55, '.'));
  EXPECT_EQ(lignes_cle_diapo({"1. x"}), (std::vector<LigneDiapo>{{"1. x", 0}}));
}

}  // namespace
}  // namespace vm::export_print
