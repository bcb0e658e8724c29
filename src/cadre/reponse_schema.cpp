/*
 * Builds a WebKit response from a ReponseSchema and finishes the request with it. The body goes
 * through an in-memory stream, and the optional headers are added only when the answer asks for
 * them.
 */
#include "cadre/reponse_schema.hpp"

#include <libsoup/soup.h>

#include "cadre/gobjet.hpp"
#include "config_application.hpp"

namespace vm::cadre {

void finir_requete(WebKitURISchemeRequest* requete, const ReponseSchema& r) {
  // g_bytes_new copies the body, so the caller may drop its answer as soon as this returns, even
  // if WebKit reads the stream later.
  GBytes* octets = g_bytes_new(r.corps.data(), r.corps.size());
  auto flux = Ref<GInputStream>::prendre(g_memory_input_stream_new_from_bytes(octets));
  // The stream keeps its own reference to the bytes.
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
  if (r.sans_cache) soup_message_headers_append(entetes, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(reponse.get(), entetes);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(requete, reponse.get());
}

}  // namespace vm::cadre
