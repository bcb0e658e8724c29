#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "export_print/model.hpp"
#include "export_print/rendu.hpp"
#include "hote/arguments.hpp"

namespace vm::export_print {
namespace {

using json = nlohmann::json;

// Every version the editors' worksheet builders give for their tables of cases, written by
// the page-side test (tests/web/papier-versions.test.js), which checks it is up to date.
json versions_des_editeurs() {
  std::ifstream f(std::string(VM_SOURCES) + "/tests/donnees/papier-versions.json");
  return json::parse(f);
}

TEST(PapierEditeurs, ChaqueVersionEstLueEtRendueDansChaqueFormat) {
  const json cas = versions_des_editeurs();
  ASSERT_GE(cas.size(), 20u);
  std::size_t lues = 0;
  for (const auto& c : cas) {
    const std::string nom = c["genre"].get<std::string>() + " / " + c["cas"].get<std::string>();
    std::vector<PrintModel> modeles;
    try {
      modeles = lire_modeles(c["versions"]);
    } catch (const hote::ErreurType& e) {
      ADD_FAILURE() << nom << " : " << e.what();
      continue;
    }
    ASSERT_EQ(modeles.size(), c["versions"].size()) << nom;
    lues += modeles.size();
    for (const char* format : {"pdf", "markdown", "txt", "odt", "odp"}) {
      const PrintOptions options = lire_options(
          {{"format", format}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false},
           {"optionsParLigne", "auto"}, {"apercu", false}, {"versions", 2}});
      for (const auto& m : modeles) {
        EXPECT_FALSE(rendu_papier_octets(m, options, false).empty()) << nom << " " << format;
        EXPECT_FALSE(rendu_papier_octets(m, options, true).empty()) << nom << " " << format;
      }
    }
  }
  // Some cases give no version at all (a gap-fill without gaps, an empty timeline).
  EXPECT_GT(lues, cas.size());
}

}  // namespace
}  // namespace vm::export_print
