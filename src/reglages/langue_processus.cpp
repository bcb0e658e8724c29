#include "reglages/langue_processus.hpp"

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace vm::reglages {

namespace {

// The locale categories' own variables, most binding first, as setlocale reads them.
bool locale_c(const char* (*lire)(const char*)) {
  for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = lire(nom);
    if (v && *v) {
      const std::string_view s(v);
      return s == "C" || s == "POSIX";
    }
  }
  return true;
}

}  // namespace

std::vector<VariableLangue> variables_langue(const std::string& code, const char* (*lire)(const char*)) {
  std::vector<VariableLangue> r;
  // gettext looks LANGUAGE up first, whatever the locale says, unless messages are in the
  // plain C locale: there, it stays untranslated. C.UTF-8 changes nothing else.
  r.push_back({"LANGUAGE", code});
  const char* tout = lire("LC_ALL");
  if (locale_c(lire) && !(tout && *tout)) r.push_back({"LC_MESSAGES", "C.UTF-8"});
  return r;
}

void appliquer_langue_processus(const std::string& code) {
  for (const auto& v : variables_langue(code, [](const char* nom) -> const char* { return std::getenv(nom); })) {
    setenv(v.nom.c_str(), v.valeur.c_str(), 1);
  }
}

void changer_langue_processus(const std::string& code) {
  const char* avant = std::getenv("LANGUAGE");
  if (avant && code == avant) return;
  appliquer_langue_processus(code);
  // gettext keeps what it looked up until the locale is set again: a new setlocale makes it
  // look the messages up anew, in the new language.
  std::setlocale(LC_MESSAGES, "");
}

}  // namespace vm::reglages
