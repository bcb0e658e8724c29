#include "cadre/depot_envoi.hpp"

#include "cadre/corps_requete.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/reponse_schema.hpp"
#include "cadre/runtime.hpp"

namespace vm::cadre {

namespace {

constexpr const char* TEXTE = "text/plain; charset=utf-8";
constexpr const char* TROP_GRAND = "envoi : contenu trop volumineux";

}  // namespace

bool route_envoi(std::string_view chemin) { return chemin == "/envoi"; }

std::optional<std::string> refus_envoi(std::string_view methode, bool reconnu, std::optional<std::uint64_t> annonce) {
  if (methode != "POST") return "envoi : méthode refusée";
  if (!reconnu) return "envoi : expéditeur refusé";
  if (annonce && *annonce > Envois::TAILLE_MAX) return TROP_GRAND;
  return std::nullopt;
}

void recevoir_envoi(WebKitURISchemeRequest* requete, std::shared_ptr<Envois> envois, std::string fenetre) {
  auto garde = std::make_shared<Ref<WebKitURISchemeRequest>>(Ref<WebKitURISchemeRequest>::partager(requete));
  auto corps = std::make_shared<Ref<GInputStream>>(
      Ref<GInputStream>::prendre(webkit_uri_scheme_request_get_http_body(requete)));
  // An exercise of megabytes is read away from the event loop, which draws the windows.
  Runtime::global().bloquant([garde, corps, envois, fenetre = std::move(fenetre)] {
    auto lu = lire_corps(corps->get(), Envois::TAILLE_MAX);
    ReponseSchema issue{400, TEXTE, std::nullopt, "envoi : contenu illisible"};
    if (auto* octets = std::get_if<std::string>(&lu)) {
      issue = {200, TEXTE, std::nullopt, envois->deposer(fenetre, std::move(*octets)), true};
    } else if (std::get<EchecCorps>(lu) == EchecCorps::trop_grand) {
      issue = {413, TEXTE, std::nullopt, TROP_GRAND};
    }
    poster([garde, corps, issue = std::move(issue)] {
      corps->reset();
      finir_requete(garde->get(), issue);
    });
  });
}

}  // namespace vm::cadre
