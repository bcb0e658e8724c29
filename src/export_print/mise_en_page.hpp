#pragma once
// Layout rules every worksheet writer shares: options per line, option letters and the
// lines of a slide.
#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "export_print/model.hpp"

namespace vm::export_print {

// 1, 2 or 4: "1", "2" or "4" force it; otherwise from the longest option in code points
// (over 60: 1, under 26: 4, else 2); 4 without options.
unsigned par_ligne(std::string_view reglage, const std::vector<std::string>& options);

// The option at `position`: "a" to "z", "{", "|", "}", "~" for the first 30, then the
// position plus one in decimal, so that no letter is ever a control character.
std::string lettre(std::uint64_t position);

// The letters of a multiple-choice item's correct positions, in list order, joined with ", ".
std::string lettres_correctes(const std::vector<std::uint64_t>& correct);

// The options in order, in groups of `n` (the last one may be shorter).
std::vector<std::vector<std::string>> grouper(const std::vector<std::string>& options, unsigned n);

// One line of a slide; level 0 is a plain body line, another level an indented one.
struct LigneDiapo {
  std::string texte;  // not escaped: the slide writer escapes
  std::uint32_t niveau = 0;
  bool operator==(const LigneDiapo&) const = default;
};

std::vector<LigneDiapo> lignes_options(const std::vector<std::string>& options, std::uint64_t premiere);
std::vector<LigneDiapo> lignes_zones(const std::vector<Zone>& zones, std::uint64_t premier);

// The labels a map sheet gives the pupil to place, blank ones left out, in alphabetical order
// (case and accents aside, then byte order): an order independent of the zone numbers, so
// it tells nothing of the answer, and the same on every export and in both versions. None
// for a map whose page has the names typed.
std::vector<std::string> etiquettes_a_placer(const Hotspot& q);
std::vector<LigneDiapo> lignes_cle_diapo(const std::vector<std::string>& lignes);

// Texts shared by the writers.
inline constexpr std::string_view FLECHE = " \xE2\x86\x92 ";  // " → "
inline constexpr std::string_view CASE = "\xE2\x98\x90";      // ☐
inline constexpr std::string_view TIRET_CADRATIN = " \xE2\x80\x94 ";  // " — "
inline constexpr std::string_view LIGNE_NOM_TEXTE =
    "Nom : ______________________  Classe : ________  Date : ____________";

// One lambda per item kind, for std::visit.
template <class... F>
struct Selon : F... {
  using F::operator()...;
};

std::string joindre(const std::vector<std::string>& textes, std::string_view separateur);
// " {n} fois" when the count is stated, else nothing.
std::string nombre_ecoutes(std::uint32_t ecoutes);
// Instructions are printed when they hold something other than white space.
// True when the item is printed on the sheet: a short answer under the model's text is one of
// its numbered gaps, which only the key lists.
bool sur_la_fiche(const PrintModel& m, const Item& item);

bool consigne_visible(const std::optional<std::string>& instructions);

// One line of an answer key: the item's start, then its answer, after an arrow except for a
// picture zone, whose label is the answer itself. Each writer decorates the answer its way.
struct LigneCle {
  std::string debut;
  std::string reponse;
  bool fleche = true;
};

std::vector<LigneCle> cle_des_items(const std::vector<Item>& items);

// A sheet text of the host in the options' interface language, {0} and {1} filled.
std::string tf(const PrintOptions& o, std::string_view fr, std::string_view v0 = {}, std::string_view v1 = {});

// The pupil's name line with underscores, as the text, Markdown and slide sheets print it.
std::string ligne_nom_texte(const PrintOptions& o);

// The listening line, without its headphone sign.
std::string ligne_audio_texte(const PrintOptions& o, const AudioDoc& audio);

// How many lines a short answer gets to be written on: one per 35 characters of its longest
// accepted answer (a handwritten line holds about that many), from 1 to 8.
std::size_t lignes_reponse(const ShortAnswer& q);

// What stands for a picture a sheet cannot show: its file, as the exercise names it, in the
// sheet and its key alike, so that the teacher knows which picture to put back.
std::string remplacant_image(const PrintOptions& o, const ImageDoc& image);

// How a writer writes the pieces of a text: each run escaped, each line break as `saut`,
// each picture as `image` writes it, or by its stand-in (escaped) where `image` answers none.
struct FormeTexte {
  std::string (*echapper)(std::string_view);
  std::string saut;
  std::function<std::optional<std::string>(std::size_t index)> image;
};
std::string ecrire_texte(const std::string& texte, const PrintModel& m, const PrintOptions& o,
                         const FormeTexte& forme);

// An option short enough to stand beside others, its blanks made no-break so that a line
// only wraps between two options; a longer one unchanged, so that it can wrap.
std::string option_collee(std::string_view option);

}  // namespace vm::export_print
