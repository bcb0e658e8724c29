/*
 * Answers three questions about a path from its text alone, without touching the disk; the
 * extension test uses the same UTF-8 repair as the text answered to the page.
 */
#include "documents/chemins_documents.hpp"

#include <glib.h>

#include "cadre/gobjet.hpp"

namespace vm::documents {

bool est_adresse_document(std::string_view chemin) {
  return chemin.size() >= 10 && chemin.substr(0, 10) == "content://";
}

std::string texte_de_chemin(const std::filesystem::path& chemin) {
  const std::string& octets = chemin.native();
  cadre::ChaineG valide(g_utf8_make_valid(octets.data(), static_cast<gssize>(octets.size())));
  return valide.get();
}

bool a_pour_extension(const std::filesystem::path& chemin, std::string_view ext) {
  std::string nom = chemin.filename().native();
  auto point = nom.rfind('.');
  // A leading dot marks a hidden name, not an extension: ".jqz" answers false, while "a.JQZ"
  // matches "jqz".
  if (point == std::string::npos || point == 0) return false;
  cadre::ChaineG a(g_utf8_strdown(texte_de_chemin(nom.substr(point + 1)).c_str(), -1));
  cadre::ChaineG b(g_utf8_strdown(std::string(ext).c_str(), -1));
  return std::string_view(a.get()) == std::string_view(b.get());
}

}  // namespace vm::documents
