// The process's message language: GTK's own labels follow the interface language.
#include <gtest/gtest.h>
#include <glib.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reglages/langue_processus.hpp"

using vm::reglages::appliquer_langue_processus;
using vm::reglages::variables_langue;

namespace {

std::map<std::string, std::string> environnement;
const char* lire_variable(const char* nom) {
  auto it = environnement.find(nom);
  return it == environnement.end() ? nullptr : it->second.c_str();
}

std::string resume(const std::string& code) {
  std::string r;
  for (const auto& v : variables_langue(code, lire_variable)) r += v.nom + "=" + v.valeur + ";";
  return r;
}

const char* const VARIABLES[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// Puts back the language variables and the locale as they were: the tests after this one run
// in the same process and read system messages (strerror) in the C locale.
class EnvironnementGarde {
 public:
  EnvironnementGarde() : locale_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* nom : VARIABLES) {
      const char* v = std::getenv(nom);
      avant_.emplace_back(nom, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  ~EnvironnementGarde() {
    for (const auto& [nom, valeur] : avant_) {
      if (valeur) setenv(nom, valeur->c_str(), 1);
      else unsetenv(nom);
    }
    std::setlocale(LC_ALL, locale_.c_str());
  }
  EnvironnementGarde(const EnvironnementGarde&) = delete;
  EnvironnementGarde& operator=(const EnvironnementGarde&) = delete;

 private:
  std::string locale_;
  std::vector<std::pair<const char*, std::optional<std::string>>> avant_;
};

}  // namespace

TEST(LangueProcessus, VariablesSelonLEnvironnement) {
  struct Cas {
    std::map<std::string, std::string> env;
    std::string attendu;
  };
  const Cas cas[] = {
      // No locale at all (a bare session, CI): messages leave the C locale for C.UTF-8.
      {{}, "LANGUAGE=de;LC_MESSAGES=C.UTF-8;"},
      {{{"LANG", "C"}}, "LANGUAGE=de;LC_MESSAGES=C.UTF-8;"},
      {{{"LANG", "POSIX"}, {"LC_MESSAGES", ""}}, "LANGUAGE=de;LC_MESSAGES=C.UTF-8;"},
      // A real locale already lets LANGUAGE through.
      {{{"LANG", "fr_FR.UTF-8"}}, "LANGUAGE=de;"},
      {{{"LANG", "C"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "LANGUAGE=de;"},
      // LC_ALL wins over both, and a user who set it is left alone.
      {{{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, "LANGUAGE=de;"},
      {{{"LC_ALL", "de_DE.UTF-8"}}, "LANGUAGE=de;"},
  };
  for (const auto& c : cas) {
    environnement = c.env;
    std::string cles;
    for (const auto& [k, v] : c.env) cles += k + "=" + v + " ";
    EXPECT_EQ(resume("de"), c.attendu) << cles;
  }
}

// What GTK's dialogs show: its own message catalogue, looked up as GTK does after its start.
TEST(LangueProcessus, LesLibellesDeGtkSuiventLaLangue) {
  const EnvironnementGarde garde;
  for (const char* nom : VARIABLES) unsetenv(nom);
  setenv("LANG", "C", 1);
  bindtextdomain("gtk30", "/usr/share/locale");
  bind_textdomain_codeset("gtk30", "UTF-8");
  // LANGUAGE alone does nothing in the C locale: the trap the second variable avoids.
  setenv("LANGUAGE", "de", 1);
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
  EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "_Cancel");
  appliquer_langue_processus("de");
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
  EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "_Abbrechen");
  EXPECT_STREQ(g_dgettext("gtk30", "_Save"), "_Speichern");
  EXPECT_STREQ(g_dgettext("gtk30", "Other Locations"), "Andere Orte");
}
