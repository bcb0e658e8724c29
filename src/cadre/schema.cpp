#include "cadre/schema.hpp"

#include <libsoup/soup.h>

#include <variant>

#include "cadre/depot_apercu.hpp"
#include "cadre/depot_envoi.hpp"
#include "cadre/fil_principal.hpp"
#include "cadre/garde_principale.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/reponse_schema.hpp"
#include "cadre/runtime.hpp"
#include "config_application.hpp"
#include "embarques/fichier_embarque.hpp"
#include "embarques/politique.hpp"

namespace vm::cadre {

namespace {

ReponseSchema repondre(const Apercus& apercus, const std::string& adresse) {
  std::string chemin = embarques::chemin_de_requete(adresse);
  if (auto route = route_apercu(chemin)) {
    auto page = apercus.lire(route->first, route->second);
    // A preview's address serves each rebuild of it: never from a cache.
    if (!page) return {404, "text/plain", std::nullopt, "aperçu introuvable", true};
    return {200, "text/html; charset=utf-8", embarques::politique_apercu(), *page, true};
  }
  auto resultat = embarques::fichier_embarque(chemin);
  if (auto* f = std::get_if<embarques::FichierEmbarque>(&resultat))
    return {200, std::move(f->type_media), std::move(f->politique), std::move(f->octets)};
  // A missing file is not found: loaders (the speech library among them) tell that apart.
  return {404, "text/plain", std::nullopt, std::get<std::string>(resultat)};
}

void echouer(WebKitURISchemeRequest* requete, const char* texte) {
  GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, texte);
  webkit_uri_scheme_request_finish_error(requete, e);
  g_error_free(e);
}

struct Donnees {
  std::shared_ptr<Apercus> apercus;
  std::shared_ptr<Remises> remises;
  std::shared_ptr<Envois> envois;
  FenetreDeVue fenetre_de_vue;
};

// A handed file is served once, and only to the window it was handed to.
void remettre(WebKitURISchemeRequest* requete, const Donnees& d, const std::pair<std::string, std::string>& route) {
  WebKitWebView* vue = webkit_uri_scheme_request_get_web_view(requete);
  auto fenetre = vue && d.fenetre_de_vue ? d.fenetre_de_vue(vue) : std::nullopt;
  auto octets = fenetre == route.first ? d.remises->prendre(route.first, route.second) : nullptr;
  if (!octets) {
    finir_requete(requete, {404, "text/plain", std::nullopt, "remise introuvable"});
    return;
  }
  finir_requete(requete, {200, "application/gzip", std::nullopt, *octets, true});
}

// The window whose own view sent the request with that window's secret, or none.
std::optional<std::string> expediteur_reconnu(WebKitURISchemeRequest* requete, const Donnees& d) {
  SoupMessageHeaders* entetes = webkit_uri_scheme_request_get_http_headers(requete);
  const char* jeton = entetes ? soup_message_headers_get_one(entetes, ENTETE_JETON_DEPOT) : nullptr;
  WebKitWebView* vue = webkit_uri_scheme_request_get_web_view(requete);
  auto fenetre = vue && d.fenetre_de_vue ? d.fenetre_de_vue(vue) : std::nullopt;
  if (fenetre && nom_apercu_valide(*fenetre) && jeton && d.apercus->jeton_valide(*fenetre, jeton)) return fenetre;
  return std::nullopt;
}

const char* methode_de(WebKitURISchemeRequest* requete) {
  const gchar* methode = webkit_uri_scheme_request_get_http_method(requete);
  return methode ? methode : "";
}

// A deposit names no window: the page goes to the one whose view sent it.
void deposer(WebKitURISchemeRequest* requete, const Donnees& d, std::string cadre) {
  auto fenetre = expediteur_reconnu(requete, d);
  if (auto refus = refus_depot_apercu(methode_de(requete), fenetre.has_value())) {
    finir_requete(requete, {403, "text/plain; charset=utf-8", std::nullopt, *refus});
    return;
  }
  SoupMessageHeaders* entetes = webkit_uri_scheme_request_get_http_headers(requete);
  const char* codage = entetes ? soup_message_headers_get_one(entetes, "Content-Encoding") : nullptr;
  recevoir_depot_apercu(requete, d.apercus, *fenetre, std::move(cadre), codage && std::string_view(codage) == "gzip");
}

// Bytes sent to be written go, as a deposit does, to the window whose view sent them.
void recevoir_octets(WebKitURISchemeRequest* requete, const Donnees& d) {
  auto fenetre = expediteur_reconnu(requete, d);
  SoupMessageHeaders* entetes = webkit_uri_scheme_request_get_http_headers(requete);
  std::optional<std::uint64_t> annonce;
  if (entetes && soup_message_headers_get_encoding(entetes) == SOUP_ENCODING_CONTENT_LENGTH)
    annonce = static_cast<std::uint64_t>(soup_message_headers_get_content_length(entetes));
  if (auto refus = refus_envoi(methode_de(requete), fenetre.has_value(), annonce)) {
    bool autorise = fenetre && std::string_view(methode_de(requete)) == "POST";
    finir_requete(requete, {autorise ? 413u : 403u, "text/plain; charset=utf-8", std::nullopt, *refus});
    return;
  }
  const char* codage = entetes ? soup_message_headers_get_one(entetes, "Content-Encoding") : nullptr;
  recevoir_envoi(requete, d.envois, *fenetre, codage && std::string_view(codage) == "gzip");
}

}  // namespace

void enregistrer_schema(WebKitWebContext* contexte, const std::string& schema,
                        std::shared_ptr<Apercus> apercus, std::shared_ptr<Remises> remises,
                        std::shared_ptr<Envois> envois, FenetreDeVue fenetre_de_vue) {
  // The context holds the previews and handed files for as long as it serves the scheme.
  auto* donnees = new Donnees{std::move(apercus), std::move(remises), std::move(envois), std::move(fenetre_de_vue)};
  webkit_web_context_register_uri_scheme(
      contexte, schema.c_str(),
      [](WebKitURISchemeRequest* requete, gpointer donnees) {
        const auto& d = *static_cast<Donnees*>(donnees);
        std::shared_ptr<const Apercus> apercus = d.apercus;
        const gchar* uri = webkit_uri_scheme_request_get_uri(requete);
        if (!uri) {
          echouer(requete, "adresse illisible");
          return;
        }
        if (auto cadre = route_depot_apercu(embarques::chemin_de_requete(uri))) {
          deposer(requete, d, std::move(*cadre));
          return;
        }
        if (route_envoi(embarques::chemin_de_requete(uri))) {
          recevoir_octets(requete, d);
          return;
        }
        if (auto route = route_remise(embarques::chemin_de_requete(uri))) {
          remettre(requete, d, *route);
          return;
        }
        // A page's own small files are answered at once: through a worker and back they waited
        // behind the window's first frames, and the home page painted that much later.
        std::string chemin = embarques::chemin_de_requete(uri);
        if (!route_apercu(chemin) && embarques::fichier_embarque_leger(chemin)) {
          finir_requete(requete, repondre(*apercus, uri));
          return;
        }
        // Larger ones are looked up and decompressed off the event loop; the answer comes back to it.
        auto garde = garde_principale(
            Ref<WebKitURISchemeRequest>::partager(requete));
        Runtime::global().calcul([garde, apercus, adresse = std::string(uri)] {
          auto r = std::make_shared<ReponseSchema>(repondre(*apercus, adresse));
          poster([garde, r] { finir_requete(garde->get(), *r); });
        });
      },
      donnees, +[](gpointer d) { delete static_cast<Donnees*>(d); });
}

}  // namespace vm::cadre
