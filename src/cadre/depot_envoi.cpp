/*
 * Turns a POST body into bytes held by Envois and answers with their ticket. refus_envoi can turn
 * a request down before its body is read; recevoir_envoi reads, inflates and stores on a blocking
 * thread, then posts the answer to the event loop. Unreadable or damaged content gives 400,
 * oversized content 413.
 */
#include "cadre/depot_envoi.hpp"

#include <stdexcept>

#include "cadre/corps_requete.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/gzip.hpp"
#include "cadre/garde_principale.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/reponse_schema.hpp"
#include "cadre/runtime.hpp"

namespace vm::cadre {

namespace {

constexpr const char* TEXTE = "text/plain; charset=utf-8";
constexpr const char* TROP_GRAND = "envoi : contenu trop volumineux";
constexpr const char* ILLISIBLE = "envoi : contenu illisible";

}  // namespace

bool route_envoi(std::string_view chemin) { return chemin == "/envoi"; }

std::optional<std::string> refus_envoi(std::string_view methode, bool reconnu, std::optional<std::uint64_t> annonce) {
  if (methode != "POST") return "envoi : méthode refusée";
  if (!reconnu) return "envoi : expéditeur refusé";
  // Only an early exit: a request that declares no length passes here, and lire_corps counts the
  // real bytes against the same limit.
  if (annonce && *annonce > Envois::TAILLE_MAX) return TROP_GRAND;
  return std::nullopt;
}

std::optional<std::string> octets_envoyes(std::string corps, bool gzip) {
  if (!gzip) return corps;
  try {
    return decompresser_gzip(corps, Envois::TAILLE_MAX);
  } catch (const std::length_error&) {
    // length_error is itself a std::exception: without this clause first, oversized content would
    // come back as none and be answered 400 instead of 413.
    throw;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void recevoir_envoi(WebKitURISchemeRequest* requete, std::shared_ptr<Envois> envois, std::string fenetre, bool gzip) {
  auto garde = garde_principale(Ref<WebKitURISchemeRequest>::partager(requete));
  auto corps = garde_principale(
      Ref<GInputStream>::prendre(webkit_uri_scheme_request_get_http_body(requete)));
  // An exercise of megabytes is read away from the event loop, which draws the windows.
  Runtime::global().bloquant([garde, corps, envois, fenetre = std::move(fenetre), gzip] {
    // This limit bears on the bytes as sent; for a gzip body, octets_envoyes applies it again to
    // the inflated size.
    auto lu = lire_corps(corps->get(), Envois::TAILLE_MAX);
    ReponseSchema issue{400, TEXTE, std::nullopt, ILLISIBLE};
    try {
      if (auto* texte = std::get_if<std::string>(&lu)) {
        if (auto octets = octets_envoyes(std::move(*texte), gzip))
          issue = {200, TEXTE, std::nullopt, envois->deposer(fenetre, std::move(*octets)), true};
      } else if (std::get<EchecCorps>(lu) == EchecCorps::trop_grand) {
        issue = {413, TEXTE, std::nullopt, TROP_GRAND};
      }
    } catch (const std::length_error&) {
      issue = {413, TEXTE, std::nullopt, TROP_GRAND};
    }
    poster([garde, corps, issue = std::move(issue)] {
      corps->reset();
      finir_requete(garde->get(), issue);
    });
  });
}

}  // namespace vm::cadre
