#include "cadre/schema.hpp"

#include <libsoup/soup.h>

#include <variant>

#include "cadre/fil_principal.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/runtime.hpp"
#include "config_application.hpp"
#include "embarques/fichier_embarque.hpp"
#include "embarques/politique.hpp"

namespace vm::cadre {

namespace {

struct Reponse {
  unsigned statut;
  std::string type;
  std::optional<std::string> politique;
  std::string corps;
};

Reponse repondre(const Apercus& apercus, const std::string& adresse) {
  std::string chemin = embarques::chemin_de_requete(adresse);
  if (auto route = route_apercu(chemin)) {
    auto page = apercus.lire(route->first, route->second);
    if (!page) return {404, "text/plain", std::nullopt, "aperçu introuvable"};
    return {200, "text/html; charset=utf-8", embarques::politique_apercu(), *page};
  }
  auto resultat = embarques::fichier_embarque(chemin);
  if (auto* f = std::get_if<embarques::FichierEmbarque>(&resultat))
    return {200, std::move(f->type_media), std::move(f->politique), std::move(f->octets)};
  // A missing file is not found: loaders (the speech library among them) tell that apart.
  return {404, "text/plain", std::nullopt, std::get<std::string>(resultat)};
}

void livrer(WebKitURISchemeRequest* requete, Reponse r) {
  GBytes* octets = g_bytes_new(r.corps.data(), r.corps.size());
  auto flux = Ref<GInputStream>::prendre(g_memory_input_stream_new_from_bytes(octets));
  g_bytes_unref(octets);
  auto reponse = Ref<WebKitURISchemeResponse>::prendre(
      webkit_uri_scheme_response_new(flux.get(), static_cast<gint64>(r.corps.size())));
  webkit_uri_scheme_response_set_status(reponse.get(), r.statut, nullptr);
  webkit_uri_scheme_response_set_content_type(reponse.get(), r.type.c_str());
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  std::string origine(manifest::ORIGINE);
  soup_message_headers_append(entetes, "Access-Control-Allow-Origin", origine.c_str());
  soup_message_headers_append(entetes, "content-type", r.type.c_str());
  if (r.politique) soup_message_headers_append(entetes, "Content-Security-Policy", r.politique->c_str());
  webkit_uri_scheme_response_set_http_headers(reponse.get(), entetes);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(requete, reponse.get());
}

}  // namespace

void enregistrer_schema(WebKitWebContext* contexte, const std::string& schema,
                        std::shared_ptr<const Apercus> apercus) {
  // The context holds the previews for as long as it serves the scheme.
  auto* donnees = new std::shared_ptr<const Apercus>(std::move(apercus));
  webkit_web_context_register_uri_scheme(
      contexte, schema.c_str(),
      [](WebKitURISchemeRequest* requete, gpointer donnees) {
        auto apercus = *static_cast<std::shared_ptr<const Apercus>*>(donnees);
        const gchar* uri = webkit_uri_scheme_request_get_uri(requete);
        if (!uri) {
          GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, "adresse illisible");
          webkit_uri_scheme_request_finish_error(requete, e);
          g_error_free(e);
          return;
        }
        // Look-up and decompression run off the event loop; the answer comes back to it.
        auto garde = std::make_shared<Ref<WebKitURISchemeRequest>>(
            Ref<WebKitURISchemeRequest>::partager(requete));
        Runtime::global().calcul([garde, apercus, adresse = std::string(uri)] {
          auto r = std::make_shared<Reponse>(repondre(*apercus, adresse));
          poster([garde, r] { livrer(garde->get(), std::move(*r)); });
        });
      },
      donnees, +[](gpointer d) { delete static_cast<std::shared_ptr<const Apercus>*>(d); });
}

}  // namespace vm::cadre
