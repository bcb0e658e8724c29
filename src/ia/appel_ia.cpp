/*
 * Sends a teacher's request to the AI service chosen in the settings and returns either the reply
 * text or a message for the teacher. ia_appeler_avec finds the mode's row in SERVICES, which
 * decides the body's shape, the key header and what a blank model name means; it settles address,
 * model and key before anything is sent, then passes the request to echanger and picks the text
 * out of the JSON reply. ia_ollama_modeles follows a similar path to list the models of the local
 * server. A failed exchange is reported in the result, not thrown.
 */
#include "ia/appel_ia.hpp"

#include <arpa/inet.h>
#include <glib.h>

#include <cstring>
#include <memory>

#include "hote/arguments.hpp"
#include "hote/json_borne.hpp"
#include "ia/http_ia.hpp"
#include "reglages/langue.hpp"

namespace vm::ia {

using hote::ErreurType;
using json = nlohmann::json;

namespace {

// Keys of the dialog-text table: the teacher reads them in the interface language.
constexpr const char* TEXTE_COLLER =
    "Le mode « coller le prompt » n'appelle pas l'IA. Choisissez un service (Ollama, Albert, OpenAI, Claude, "
    "Gemini, Mistral ou Autre) dans les réglages.";
constexpr const char* EXEMPLE_AUTRE = "api.example.com";
constexpr const char* TEXTE_ADRESSE =
    "Adresse du service : elle doit commencer par https:// (exemple : https://{0}/v1/chat/completions).";
constexpr const char* TEXTE_MODELE_CLAUDE =
    "Indiquez le nom du modèle dans les réglages (exemple pour Claude : claude-haiku-5-5).";
constexpr const char* TEXTE_MODELE =
    "Indiquez le nom du modèle dans les réglages (exemple : gpt-4o-mini pour OpenAI, mistral-small-latest pour "
    "Mistral).";
constexpr const char* TEXTE_CONTROLE = "clé ou modèle invalide : caractère de contrôle";
constexpr const char* TEXTE_INATTENDU = "réponse du service vide ou inattendue";
constexpr const char* TEXTE_TROP_LONGUE = "réponse du service trop longue";
constexpr const char* TEXTE_STATUT = "le service a répondu {0} (vérifiez le modèle et la clé)";
constexpr const char* TEXTE_SANS_ECHANGE = "appel impossible : {0}";
constexpr const char* TEXTE_SANS_ECHANGE_CHAT = "appel impossible : {0} (le service est-il lancé ?)";
constexpr const char* TEXTE_JSON = "Failed to read JSON: {0}";
constexpr const char* TEXTE_OLLAMA = "Ollama ne répond pas : {0}";
constexpr const char* TEXTE_OLLAMA_STATUT = "Ollama ne répond pas : le service a répondu {0}";
constexpr const char* TEXTE_DELAI =
    "le service n'a pas répondu à temps : il est peut-être occupé, ou le modèle est trop lent pour cet ordinateur. "
    "Réessayez, ou choisissez un modèle plus léger.";
constexpr const char* MODELE_LOCAL = "llama3.1";
// The local server: the loopback host name, which curl answers itself without asking DNS.
constexpr const char* OLLAMA = "http://localhost:11434";

// Chat services take the system text as a first message and answer under
// /choices/0/message/content; Messages takes it as a separate field and answers under
// /content/0/text.
enum class Interface { Chat, Messages };
// Aucune drops a stored key, SiPresente sends a Bearer header only for a non-empty key, Toujours
// sends x-api-key even when the key is empty.
enum class Cle { Aucune, SiPresente, Toujours };
// What to do when the model name is blank: use MODELE_LOCAL, or stop with a message that gives an
// example name.
enum class SansModele { Local, Refuse, RefuseClaude };

struct Service {
  const char* mode;
  Interface interface;
  Cle cle;
  SansModele sans_modele;
};

// Modes are matched exactly. A mode not listed here, such as the one for pasting the prompt by
// hand, gets TEXTE_COLLER and nothing is sent.
constexpr Service SERVICES[] = {
    {"ollama", Interface::Chat, Cle::Aucune, SansModele::Local},
    {"albert", Interface::Chat, Cle::SiPresente, SansModele::Local},
    {"openai", Interface::Chat, Cle::SiPresente, SansModele::Refuse},
    {"gemini", Interface::Chat, Cle::SiPresente, SansModele::Refuse},
    {"mistral", Interface::Chat, Cle::SiPresente, SansModele::Refuse},
    {"autre", Interface::Chat, Cle::SiPresente, SansModele::Refuse},
    {"claude", Interface::Messages, Cle::Toujours, SansModele::RefuseClaude},
};

const Service* service_de(const std::string& mode) {
  for (const auto& s : SERVICES)
    if (mode == s.mode) return &s;
  return nullptr;
}

// These are the characters with Unicode's White_Space property, so a no-break space (U+00A0)
// pasted with an address goes too; the zero-width space is not among them.
bool espace_unicode(gunichar c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The text without Unicode white space at either end.
std::string rogner(const std::string& texte) {
  const char* debut = texte.data();
  const char* fin = texte.data() + texte.size();
  while (debut < fin) {
    // g_utf8_get_char_validated returns (gunichar)-1 or -2 for bad or cut-short bytes; both are
    // above 0x10FFFF, so trimming stops there and leaves the bytes alone.
    const gunichar c = g_utf8_get_char_validated(debut, fin - debut);
    if (c >= 0x110000 || !espace_unicode(c)) break;
    debut = g_utf8_next_char(debut);
  }
  while (fin > debut) {
    // Steps back one whole character, not one byte; when none is found, the rest is tested as one
    // piece from debut.
    const char* avant = g_utf8_find_prev_char(debut, fin);
    if (!avant) avant = debut;
    const gunichar c = g_utf8_get_char_validated(avant, fin - avant);
    if (c >= 0x110000 || !espace_unicode(c)) break;
    fin = avant;
  }
  return std::string(debut, fin);
}

// C0 controls, DEL and the C1 controls (U+0080-U+009F, encoded C2 80 - C2 9F).
bool a_caractere_controle(const std::string& texte) {
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const auto o = static_cast<unsigned char>(texte[i]);
    if (o < 0x20 || o == 0x7F) return true;
    // C2 is only a lead byte in UTF-8, so this pair cannot be the middle of another character. C2
    // 85 is reported, C2 A0 (no-break space) is not.
    if (o == 0xC2 && i + 1 < texte.size() && static_cast<unsigned char>(texte[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(texte[i + 1]) >= 0x80)
      return true;
  }
  return false;
}

bool hote_local(const std::string& hote) {
  if (hote == "localhost") return true;
  unsigned char octets[16];
  // The first octet decides, whatever the other three are, because the whole 127 block is
  // loopback. inet_pton takes only full dotted addresses, so a name that merely starts with 127
  // fails to parse and ends at the final false.
  if (inet_pton(AF_INET, hote.c_str(), octets) == 1) return octets[0] == 127;
  // curl returns an IPv6 host in its brackets, which inet_pton does not accept; only ::1 equals
  // in6addr_loopback.
  if (hote.size() > 2 && hote.front() == '[' && hote.back() == ']') {
    const std::string dedans = hote.substr(1, hote.size() - 2);
    in6_addr a{};
    return inet_pton(AF_INET6, dedans.c_str(), &a) == 1 && std::memcmp(&a, &in6addr_loopback, sizeof a) == 0;
  }
  return false;
}

struct LibererUrl {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::optional<std::string> partie(CURLU* u, CURLUPart quoi) {
  char* valeur = nullptr;
  // curl allocates the string, so it is copied and then released with curl_free; an absent part
  // gives nullopt.
  if (curl_url_get(u, quoi, &valeur, 0) != CURLUE_OK || !valeur) return std::nullopt;
  std::string r = valeur;
  curl_free(valeur);
  return r;
}

std::string sans_prefixe_json(const std::string& message) {
  // "[json.exception.parse_error.101] parse error at ...": the reader's words without its tag.
  if (message.starts_with("[json.exception.")) {
    const auto fin = message.find("] ");
    if (fin != std::string::npos) return message.substr(fin + 2);
  }
  return message;
}

// The reply body as JSON, or the reader's failure text.
std::optional<json> lire_json(const std::string& corps, std::string& erreur) {
  // Depth is tested on the raw text, before the parser builds anything. erreur is written only
  // when nullopt is returned.
  if (!hote::profondeur_json_admise(corps)) {
    erreur = reglages::tr_avec(TEXTE_JSON, {"nesting too deep"});
    return std::nullopt;
  }
  try {
    return json::parse(corps);
  } catch (const json::exception& e) {
    erreur = reglages::tr_avec(TEXTE_JSON, {sans_prefixe_json(e.what())});
    return std::nullopt;
  }
}

json corps_chat(const std::string& modele, const IaRequete& r) {
  return {{"messages", json::array({{{"content", r.systeme}, {"role", "system"}},
                                    {{"content", r.utilisateur}, {"role", "user"}}})},
          {"model", modele},
          {"stream", false},
          {"temperature", 0.4}};
}

json corps_messages(const std::string& modele, const IaRequete& r) {
  // The Messages interface requires max_tokens, so a reply is cut at 4096 tokens; corps_chat sets
  // no such limit.
  return {{"max_tokens", 4096},
          {"messages", json::array({{{"content", r.utilisateur}, {"role", "user"}}})},
          {"model", modele},
          {"system", r.systeme}};
}

std::string adresse_fixe(const std::string& mode, const HotesServices& h) {
  // Expects a listed mode other than autre: the last line serves claude and would also catch any
  // unknown mode. Only ollama goes over plain http, to this computer.
  if (mode == "ollama") return std::string(OLLAMA) + "/v1/chat/completions";
  if (mode == "albert") return "https://" + h.albert + "/api/v1/chat/completions";
  if (mode == "openai") return "https://" + h.openai + "/v1/chat/completions";
  if (mode == "gemini") return "https://" + h.gemini + "/v1beta/openai/chat/completions";
  if (mode == "mistral") return "https://" + h.mistral + "/v1/chat/completions";
  return "https://" + h.claude + "/v1/messages";
}

IssueAppel echec(std::string_view texte) { return {false, reglages::tr(texte)}; }

IssueAppel echec(std::string_view texte, std::string_view valeur) {
  return {false, reglages::tr_avec(texte, {valeur})};
}

}  // namespace

// Takes two forms: an array of exactly two texts, system first, or an object with both keys.
// Further keys are ignored, and with both missing the error names systeme, which is looked up
// first.
IaRequete lire_ia_requete(const json& v) {
  if (v.is_array()) {
    if (v.size() != 2)
      throw ErreurType("invalid length " + std::to_string(v.size()) + ", expected struct IaRequete with 2 elements");
    return {hote::lire_texte(v[0]), hote::lire_texte(v[1])};
  }
  if (!v.is_object()) throw ErreurType(hote::detail_type(v, "struct IaRequete"));
  const char* cles[] = {"systeme", "utilisateur"};
  std::string textes[2];
  for (int i = 0; i < 2; ++i) {
    auto it = v.find(cles[i]);
    if (it == v.end()) throw ErreurType(std::string("missing field `") + cles[i] + "`");
    textes[i] = hote::lire_texte(*it);
  }
  return {textes[0], textes[1]};
}

// Built on the first call and shared afterwards; it holds hosts only, as adresse_fixe adds scheme
// and path.
const HotesServices& hotes_services() {
  static const HotesServices h{
      "albert.api.etalab.gouv.fr",
      "api.openai.com",
      "generativelanguage.googleapis.com",
      "api.mistral.ai",
      "api.anthropic.com",
  };
  return h;
}

// Returns the address trimmed, or nullopt. https may go to any host in an address curl can parse;
// http must also pass the host test below.
std::optional<std::string> adresse_autre(const std::string& endpoint) {
  const std::string adresse = rogner(endpoint);
  // The scheme is compared as written: "HTTP://" is refused like any other text.
  const bool securisee = adresse.starts_with("https://");
  if (!securisee && !adresse.starts_with("http://")) return std::nullopt;
  std::unique_ptr<CURLU, LibererUrl> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, adresse.c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (securisee) return adresse;
  // The key may travel in the clear only to this computer; the host is the one curl will
  // connect to, not a prefix of the text (localhost.evil.example, localhost@evil.example).
  const auto hote = partie(url.get(), CURLUPART_HOST);
  if (!hote || !hote_local(*hote)) return std::nullopt;
  return adresse;
}

IssueAppel ia_appeler_avec(const IaConfig& reglages, const IaRequete& requete, const OptionsAppel& options) {
  const Service* service = service_de(reglages.mode);
  if (!service) return echec(TEXTE_COLLER);

  std::string adresse;
  if (reglages.mode == "autre") {
    auto a = adresse_autre(reglages.endpoint);
    if (!a) return echec(TEXTE_ADRESSE, EXEMPLE_AUTRE);
    adresse = *a;
  } else {
    adresse = adresse_fixe(reglages.mode, options.hotes);
  }

  std::string modele = reglages.modele;
  // A name made of spaces counts as missing, but a real name is sent as typed, outer spaces
  // included.
  if (rogner(modele).empty()) {
    switch (service->sans_modele) {
      case SansModele::Local: modele = MODELE_LOCAL; break;
      case SansModele::Refuse: return echec(TEXTE_MODELE);
      case SansModele::RefuseClaude: return echec(TEXTE_MODELE_CLAUDE);
    }
  }
  // Headers are built from the key: a line break in it would write headers of its own.
  const std::string cle = service->cle == Cle::Aucune ? std::string() : reglages.cle;
  // For ollama the key is already empty here, so a damaged stored key cannot block the local
  // service.
  if (a_caractere_controle(modele) || a_caractere_controle(cle)) return echec(TEXTE_CONTROLE);

  DemandeHttp demande;
  demande.adresse = adresse;
  demande.racine = options.racine;
  demande.entetes.push_back("Content-Type: application/json");
  json corps;
  if (service->interface == Interface::Chat) {
    corps = corps_chat(modele, requete);
    if (service->cle == Cle::SiPresente && !cle.empty()) demande.entetes.push_back("Authorization: Bearer " + cle);
  } else {
    corps = corps_messages(modele, requete);
    // "Name;" is how curl sends a header with an empty value.
    demande.entetes.push_back(cle.empty() ? std::string("x-api-key;") : "x-api-key: " + cle);
    demande.entetes.push_back("anthropic-version: 2023-06-01");
  }
  // With replace, bytes that are not UTF-8 become U+FFFD; the default handler would throw out of
  // this function instead.
  demande.corps = corps.dump(-1, ' ', false, json::error_handler_t::replace);

  const ReponseHttp reponse = echanger(demande);
  // Each case but Reponse returns, so past the switch there is a body to read.
  switch (reponse.issue) {
    case Issue::Statut: return echec(TEXTE_STATUT, std::to_string(reponse.statut));
    case Issue::TropLongue: return echec(TEXTE_TROP_LONGUE);
    case Issue::Corps: return {false, reponse.description};
    case Issue::SansEchange:
      // The library's own words follow in parentheses, for whoever helps the teacher.
      if (reponse.delai_depasse) return {false, reglages::tr(TEXTE_DELAI) + " (" + reponse.description + ")"};
      return echec(service->interface == Interface::Chat ? TEXTE_SANS_ECHANGE_CHAT : TEXTE_SANS_ECHANGE,
                   reponse.description);
    case Issue::Reponse: break;
  }
  std::string erreur;
  const auto valeur = lire_json(reponse.corps, erreur);
  if (!valeur) return {false, erreur};
  const json::json_pointer place(service->interface == Interface::Chat ? "/choices/0/message/content"
                                                                       : "/content/0/text");
  try {
    // at throws when a step of the path is missing, for example on an empty choices array; that,
    // like a value that is not a string, ends in TEXTE_INATTENDU.
    const json& texte = valeur->at(place);
    if (texte.is_string()) return {true, texte.get<std::string>()};
  } catch (const json::exception&) {
  }
  return echec(TEXTE_INATTENDU);
}

IssueModeles ia_ollama_modeles() {
  DemandeHttp demande;
  demande.adresse = std::string(OLLAMA) + "/api/tags";
  // The wait is limited to 3000 ms here, whereas ia_appeler_avec leaves demande.delai at its
  // default.
  demande.delai = std::chrono::milliseconds(3000);
  const ReponseHttp reponse = echanger(demande);
  IssueModeles r;
  switch (reponse.issue) {
    case Issue::Statut: r.erreur = reglages::tr_avec(TEXTE_OLLAMA_STATUT, {std::to_string(reponse.statut)}); return r;
    case Issue::SansEchange: r.erreur = reglages::tr_avec(TEXTE_OLLAMA, {reponse.description}); return r;
    case Issue::TropLongue: r.erreur = reglages::tr(TEXTE_TROP_LONGUE); return r;
    case Issue::Corps: r.erreur = reponse.description; return r;
    case Issue::Reponse: break;
  }
  const auto valeur = lire_json(reponse.corps, r.erreur);
  if (!valeur) return r;
  // From here on the call counts as a success: a reply without a usable models array gives ok with
  // an empty list, and entries without a text name are skipped.
  r.ok = true;
  if (!valeur->is_object()) return r;
  const auto modeles = valeur->find("models");
  if (modeles == valeur->end() || !modeles->is_array()) return r;
  for (const auto& m : *modeles) {
    if (!m.is_object()) continue;
    const auto nom = m.find("name");
    if (nom != m.end() && nom->is_string()) r.noms.push_back(nom->get<std::string>());
  }
  return r;
}

}  // namespace vm::ia
