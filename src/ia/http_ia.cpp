/*
 * Performs one blocking HTTP exchange with libcurl and sorts its outcome into an Issue. The write
 * callback collects the body and aborts the transfer on a refused status or an oversized body,
 * leaving a flag in Reception. Once the transfer ends, echanger reads those flags before curl's
 * own code, because an abort looks like a plain write error there. Handle, header list and buffers
 * belong to the call, so calls share just the one-time library setup.
 */
#include "ia/http_ia.hpp"

#include <memory>
#include <mutex>

#include "config_application.hpp"

namespace vm::ia {

namespace {

void initialiser_curl() {
  static std::once_flag une_fois;
  // Global setup is not thread-safe in every libcurl build, so concurrent first calls must wait
  // for a single run.
  std::call_once(une_fois, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct LibererCurl {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LibererEntetes {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Reception {
  CURL* curl = nullptr;
  std::size_t taille_max = TAILLE_REPONSE_MAX;
  std::string corps;
  bool trop_longue = false;
  bool statut_refuse = false;
};

// Stops reading as soon as the status refuses the reply or the body grows too large.
size_t recevoir(char* donnees, size_t taille, size_t nombre, void* utilisateur) {
  auto* r = static_cast<Reception*>(utilisateur);
  long statut = 0;
  // Headers come before the body, so the status is already known when the first bytes arrive.
  curl_easy_getinfo(r->curl, CURLINFO_RESPONSE_CODE, &statut);
  if (statut >= 300) {
    r->statut_refuse = true;
    return 0;
  }
  const size_t n = taille * nombre;
  // Checked before appending, so `corps` never exceeds the limit: with the default, 4194304 bytes
  // pass and one more stops the transfer.
  if (r->corps.size() + n > r->taille_max) {
    r->trop_longue = true;
    return 0;
  }
  r->corps.append(donnees, n);
  return n;
}

}  // namespace

ReponseHttp echanger(const DemandeHttp& demande) {
  initialiser_curl();
  ReponseHttp r;
  std::unique_ptr<CURL, LibererCurl> curl(curl_easy_init());
  if (!curl) {
    r.description = curl_easy_strerror(CURLE_FAILED_INIT);
    return r;
  }
  CURL* c = curl.get();
  char erreur[CURL_ERROR_SIZE] = {0};
  Reception reception{c, demande.taille_max, {}, false, false};

  std::unique_ptr<curl_slist, LibererEntetes> entetes;
  // Appending returns the list's head, so ownership is released to curl and taken back at each
  // step.
  for (const auto& e : demande.entetes) entetes.reset(curl_slist_append(entetes.release(), e.c_str()));
  // No "Expect: 100-continue" round trip before the body.
  entetes.reset(curl_slist_append(entetes.release(), "Expect:"));

  curl_easy_setopt(c, CURLOPT_URL, demande.adresse.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for time-outs, which would be unsafe with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(demande.delai.count()));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erreur);
  const std::string agent = "Velmora/" + std::string(manifest::VERSION);
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recevoir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reception);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Plain http goes only to this computer: never through a proxy that would carry it away.
  if (demande.adresse.starts_with("http://")) curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  if (demande.racine) {
    curl_easy_setopt(c, CURLOPT_CAINFO, demande.racine->c_str());
    // Without this, curl could still accept roots from its default certificate directory.
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  if (demande.corps) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying, so the demand's body must stay alive until the
    // transfer ends. The explicit size lets the body contain NUL bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, demande.corps->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(demande.corps->size()));
  }

  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.statut);
  r.description = erreur[0] ? erreur : curl_easy_strerror(code);
  r.delai_depasse = code == CURLE_OPERATION_TIMEDOUT;
  // The second test catches a refusal without a body, such as an empty 302, where the callback
  // never ran.
  if (reception.statut_refuse || (code == CURLE_OK && r.statut >= 300)) {
    r.issue = Issue::Statut;
  } else if (reception.trop_longue) {
    r.issue = Issue::TropLongue;
  } else if (code != CURLE_OK) {
    // A time-out before any status line gives SansEchange; one halfway through a 200 reply's body
    // gives Corps.
    r.issue = r.statut == 0 ? Issue::SansEchange : Issue::Corps;
  } else {
    r.issue = Issue::Reponse;
    r.corps = std::move(reception.corps);
  }
  return r;
}

}  // namespace vm::ia
