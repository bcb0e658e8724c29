// The process's message language: GTK's own labels follow the interface language.
#include <gtest/gtest.h>
#include <glib.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <string>

#include "reglages/langue_processus.hpp"

using vm::reglages::appliquer_langue_processus;
using vm::reglages::variables_langue;

namespace {

std::map<std::string, std::string> environnement;
const char* lire(const char* nom) {
  auto it = environnement.find(nom);
  return it == environnement.end() ? nullptr : it->second.c_str();
}

std::string resume(const std::string& code) {
  std::string r;
  for (const auto& v : variables_langue(code, lire)) r += v.nom + "=" + v.valeur + ";";
  return r;
}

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
  for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) unsetenv(nom);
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
