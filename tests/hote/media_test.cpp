/*
 * Checks how a JSON list becomes Media values and with what text a malformed list is refused. Each
 * case passes through lire_medias, which wraps the list as a command argument, reads it back with
 * lire_liste_medias and hands over either the values or the caught error's text.
 */
#include <gtest/gtest.h>

#include "fichiers/media.hpp"
#include "hote/arguments.hpp"

using namespace vm::fichiers;
using vm::hote::Arguments;
using vm::hote::ErreurArgument;
using vm::hote::json;

namespace {

// An empty rejet means the list was read; after a refusal medias is empty.
struct Lu {
  std::vector<Media> medias;
  std::string rejet;
};

Lu lire_medias(json medias) {
  Arguments args("copier_medias", {{"cheminFichier", "/x.jqz"}, {"medias", std::move(medias)}});
  try {
    return {args.lire<std::vector<Media>>("medias", lire_liste_medias), ""};
  } catch (const ErreurArgument& e) {
    return {{}, e.what()};
  }
}

// dossier is an optional, so a missing folder and an empty one count as different.
bool egaux(const Media& a, const Media& b) { return a.source == b.source && a.nom == b.nom && a.dossier == b.dossier; }

}  // namespace

TEST(LireMedia, ObjetsEtTableaux) {
  // A missing dossier and a null one both give nullopt, "" is kept as an empty string, and the
  // unknown key `autre` is ignored. In the array form the order is source, nom, dossier, and the
  // third may be left out.
  Lu lu = lire_medias(json::array({
      {{"source", "/a.mp3"}, {"nom", "a.mp3"}},
      {{"source", "/b.png"}, {"nom", "b.png"}, {"dossier", "images"}, {"autre", 1}},
      {{"source", "/c.png"}, {"nom", "c.png"}, {"dossier", nullptr}},
      {{"source", "/d.png"}, {"nom", "d.png"}, {"dossier", ""}},
      json::array({"/e.ogg", "e.ogg"}),
      json::array({"/f.mp4", "f.mp4", "videos"}),
  }));
  ASSERT_EQ(lu.rejet, "");
  const Media attendu[] = {{"/a.mp3", "a.mp3", std::nullopt}, {"/b.png", "b.png", "images"},
                           {"/c.png", "c.png", std::nullopt}, {"/d.png", "d.png", ""},
                           {"/e.ogg", "e.ogg", std::nullopt}, {"/f.mp4", "f.mp4", "videos"}};
  // Stops the test here on a wrong count, because the loop below indexes lu.medias by the expected
  // positions.
  ASSERT_EQ(lu.medias.size(), std::size(attendu));
  for (std::size_t i = 0; i < std::size(attendu); ++i) EXPECT_TRUE(egaux(lu.medias[i], attendu[i])) << i;
}

TEST(LireMedia, RefusAvecLeTexteDuPont) {
  const std::string debut = "invalid args `medias` for command `copier_medias`: ";
  struct Cas {
    json medias;
    std::string detail;
  } cas[] = {
      {json::array({{{"nom", "a.mp3"}}}), "missing field `source`"},
      {json::array({{{"source", "/a"}}}), "missing field `nom`"},
      {json::array({{{"source", 1}, {"nom", "a.mp3"}}}), "invalid type: integer `1`, expected a string (`source`)"},
      {json::array({{{"source", "/a"}, {"nom", "a.mp3"}, {"dossier", true}}}),
       "invalid type: boolean `true`, expected a string (`dossier`)"},
      {json::array({json::array({"/a"})}), "invalid length 1, expected struct Media with 3 elements"},
      {json::array({json::array({"/a", "b", "c", "d"})}), "invalid length 4, expected struct Media with 3 elements"},
      {json::array({"/a"}), "invalid type: string \"/a\", expected struct Media"},
      {json::object(), "invalid type: map, expected a sequence"},
      {nullptr, "invalid type: null, expected a sequence"},
  };
  // The whole message is compared. Arrays of 1 and 4 elements are refused with "3 elements" in the
  // text, although the test above shows that 2 are enough.
  for (const auto& c : cas) EXPECT_EQ(lire_medias(c.medias).rejet, debut + c.detail) << c.medias;
}
