/*
 * Takes a preview page from a POST body to the Apercus store. route_depot_apercu and
 * refus_depot_apercu judge the path and the sender without touching the body.
 * recevoir_depot_apercu then reads and inflates it on a blocking thread, stores it, and posts the
 * reply back to the event loop.
 */
#include "cadre/depot_apercu.hpp"

#include "cadre/corps_requete.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/garde_principale.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/gzip.hpp"
#include "cadre/reponse_schema.hpp"
#include "cadre/runtime.hpp"

namespace vm::cadre {

namespace {

constexpr std::string_view PREFIXE = "/apercu-depot/";
constexpr const char* TEXTE = "text/plain; charset=utf-8";

}  // namespace

std::optional<std::string> route_depot_apercu(std::string_view chemin) {
  // substr stops at the path's end, so a path shorter than the prefix compares unequal instead of
  // throwing. "/apercu-depot/k1" leaves "k1", which must still pass nom_apercu_valide.
  if (chemin.substr(0, PREFIXE.size()) != PREFIXE) return std::nullopt;
  chemin.remove_prefix(PREFIXE.size());
  if (!nom_apercu_valide(chemin)) return std::nullopt;
  return std::string(chemin);
}

std::optional<std::string> refus_depot_apercu(std::string_view methode, bool reconnu) {
  if (methode != "POST") return "dépôt d'aperçu : méthode refusée";
  if (!reconnu) return "dépôt d'aperçu : expéditeur refusé";
  return std::nullopt;
}

std::optional<std::string> page_deposee(std::string corps, bool gzip) {
  if (!gzip) return corps;
  try {
    return decompresser_gzip(corps);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void recevoir_depot_apercu(WebKitURISchemeRequest* requete, std::shared_ptr<Apercus> apercus,
                           std::string fenetre, std::string cadre, bool gzip) {
  auto garde = garde_principale(Ref<WebKitURISchemeRequest>::partager(requete));
  auto corps = garde_principale(
      Ref<GInputStream>::prendre(webkit_uri_scheme_request_get_http_body(requete)));
  // A page of megabytes is read and kept away from the event loop, which draws the windows.
  Runtime::global().bloquant([garde, corps, apercus, fenetre = std::move(fenetre), cadre = std::move(cadre), gzip] {
    auto lu = lire_corps(corps->get());
    // This 400 stands unless a page comes out below: a failed read and a gzip body that does not
    // inflate both leave it in place.
    auto issue = std::make_shared<ReponseSchema>(ReponseSchema{400, TEXTE, std::nullopt, "dépôt d'aperçu : page illisible"});
    auto* texte = std::get_if<std::string>(&lu);
    if (auto page = texte ? page_deposee(std::move(*texte), gzip) : std::nullopt) {
      auto adresse = apercus->deposer(fenetre, cadre, std::move(*page));
      *issue = adresse ? ReponseSchema{200, TEXTE, std::nullopt, std::move(*adresse)} : ReponseSchema{204, TEXTE, std::nullopt, ""};
    }
    poster([garde, corps, issue] {
      // The stream is let go here, in the posted step, not on the reading thread.
      corps->reset();
      finir_requete(garde->get(), *issue);
    });
  });
}

}  // namespace vm::cadre
