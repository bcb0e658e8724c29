#pragma once
// The worksheet request as the host reads it from export_papier: one PrintModel per version
// and the PrintOptions of the paper dialog. Every record is read from its object form (keys in
// any order, unknown keys ignored) or its array form (values in declared order).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm::export_print {

struct MultipleChoice {
  std::uint64_t number = 0;
  std::string question;
  std::vector<std::string> options;
  std::vector<std::uint64_t> correct;
};

struct ShortAnswer {
  std::uint64_t number = 0;
  std::string question;
  std::vector<std::string> reponses;
};

struct MatchRight {
  std::string text;
  std::uint64_t correct = 0;
};

struct Matching {
  std::string leftTitle;
  std::string rightTitle;
  std::vector<std::string> left;
  std::vector<MatchRight> right;
};

struct ImageDoc {
  std::string fichier;
  std::uint32_t w = 0;
  std::uint32_t h = 0;
  std::optional<std::string> data;
};

struct Zone {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string label;
};

// Read from the tags "hotspot" and "jct" alike; "jct" pages show no labels, the pupil types
// each name.
struct Hotspot {
  ImageDoc image;
  std::vector<Zone> zones;
  bool a_taper = false;
};

using Item = std::variant<MultipleChoice, ShortAnswer, Matching, Hotspot>;

struct AudioDoc {
  std::string fichier;
  std::uint32_t ecoutes = 0;  // 0: not stated
};

struct PrintModel {
  std::string title;
  std::optional<std::string> instructions;
  std::vector<Item> items;
  std::map<std::string, std::string> metadata;
  std::optional<AudioDoc> audio;
  // The pictures the texts show, each marked in a text by its index (see texte_riche).
  std::vector<ImageDoc> images;
  // A text the pupil works in (a gap-fill's text with its gaps numbered), printed as body
  // text; its short answers are the numbered gaps, which only the key lists.
  std::optional<std::string> texte;
};

struct PrintOptions {
  std::string format;
  std::string answerKey;
  bool header = false;
  std::string fontSize;
  bool dys = false;
  std::string optionsParLigne;
  bool apercu = false;
  std::uint8_t versions = 0;
  // The interface language the host's own sheet texts are written in; set by the export
  // command, never read from the request.
  std::string langue = "fr";
  // The folder the save dialog opens in (the exercise's, when it is a file the teacher
  // opened or saved); set by the export command, never read from the request.
  std::optional<std::filesystem::path> dossier;
  // What the names of the pictures a text or Markdown sheet writes beside itself begin with
  // (the sheet's own name); set by the export command, never read from the request.
  std::string prefixeImages;
};

// Readers: the record, or hote::ErreurType with the JSON reader's message ("missing field
// `title`", "invalid type: null, expected a string", "unknown variant `x`, expected one of ...").
Item lire_item(const nlohmann::json& v);
PrintModel lire_modele(const nlohmann::json& v);
std::vector<PrintModel> lire_modeles(const nlohmann::json& v);
PrintOptions lire_options(const nlohmann::json& v);

}  // namespace vm::export_print
