#pragma once
// One HTTP exchange of the assistant through libcurl: a fresh handle per call, http and https
// only, redirects never followed, certificates checked against the system's roots, the reply
// read whole up to a size limit, one overall time limit.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <curl/curl.h>

namespace vm::ia {

// Replies larger than this are refused rather than held in memory.
inline constexpr std::size_t TAILLE_REPONSE_MAX = std::size_t{4} << 20;

struct DemandeHttp {
  std::string adresse;                 // absolute http:// or https:// address
  std::optional<std::string> corps;    // POST with this body, else GET
  std::vector<std::string> entetes;    // "Name: value"
  std::chrono::milliseconds delai{60000};
  std::size_t taille_max = TAILLE_REPONSE_MAX;
  // A root certificate (PEM file) trusted in place of the system's store; tests only.
  std::optional<std::filesystem::path> racine;
};

enum class Issue {
  Reponse,       // a status below 300 and its whole body
  Statut,        // a status of 300 or more; the body was not read
  SansEchange,   // no status line: address, name, connection, TLS or time-out
  Corps,         // the status came but the body could not be read
  TropLongue,    // the body passed the demand's taille_max
};

struct ReponseHttp {
  Issue issue = Issue::SansEchange;
  long statut = 0;
  std::string corps;
  std::string description;  // the client's own words for a failure
  bool delai_depasse = false;  // ended by the demand's time limit
};

ReponseHttp echanger(const DemandeHttp& demande);

}  // namespace vm::ia
