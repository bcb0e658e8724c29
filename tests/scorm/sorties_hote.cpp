// Answers, through the host's own functions, the requests that the twin tests send on
// standard input (one JSON array), so that the page modules' answers can be compared with
// them. Bytes travel as base64.
//   {"zip": [[name, base64], ...]}            -> {"zip": base64} or {"refus": text}
//   {"manifeste": [version, title, page, [others]]} -> {"texte": manifest}
//   {"entete": [version, identifier]}          -> {"texte": lines 1 to 10}
//   {"pont": page}                             -> {"texte": page with the bridge}
//   {"identifiant": [a, b]}, {"echapper": text}, {"nomPage": defautNom} -> {"texte": ...}
#include <glib.h>

#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "scorm/export_scorm.hpp"
#include "scorm/manifeste.hpp"
#include "scorm/pont_2004.hpp"
#include "zip_store/zip.hpp"

using nlohmann::json;
using namespace vm;

namespace {

std::string b64(const std::string& octets) {
  gchar* t = g_base64_encode(reinterpret_cast<const guchar*>(octets.data()), octets.size());
  std::string r(t);
  g_free(t);
  return r;
}

std::string de_b64(const std::string& texte) {
  gsize n = 0;
  guchar* o = g_base64_decode(texte.c_str(), &n);
  std::string r(reinterpret_cast<char*>(o), n);
  g_free(o);
  return r;
}

json repondre(const json& q) {
  if (q.contains("zip")) {
    std::vector<zip_store::Fichier> f;
    for (const auto& e : q["zip"]) f.push_back({e[0].get<std::string>(), de_b64(e[1].get<std::string>())});
    try {
      return {{"zip", b64(zip_store::fabriquer_zip(f))}};
    } catch (const zip_store::ErreurZip& e) {
      return {{"refus", e.what()}};
    }
  }
  if (q.contains("manifeste")) {
    const auto& a = q["manifeste"];
    return {{"texte", scorm::manifeste_scorm(scorm::version_de(a[0].get<std::string>()), a[1].get<std::string>(),
                                             a[2].get<std::string>(), a[3].get<std::vector<std::string>>())}};
  }
  if (q.contains("entete"))
    return {{"texte", scorm::entete_manifeste(scorm::version_de(q["entete"][0].get<std::string>()),
                                              q["entete"][1].get<std::string>())}};
  if (q.contains("pont")) return {{"texte", scorm::injecter_pont_2004(q["pont"].get<std::string>())}};
  if (q.contains("identifiant"))
    return {{"texte", scorm::identifiant(q["identifiant"][0].get<std::string>(), q["identifiant"][1].get<std::string>())}};
  if (q.contains("echapper")) return {{"texte", scorm::echapper_xml(q["echapper"].get<std::string>())}};
  if (q.contains("nomPage")) return {{"texte", scorm::nom_page_package(q["nomPage"].get<std::string>())}};
  return {{"erreur", "requête inconnue"}};
}

}  // namespace

int main() {
  const std::string entree((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  json reponses = json::array();
  for (const auto& q : json::parse(entree)) reponses.push_back(repondre(q));
  std::cout << reponses.dump();
  return 0;
}
