/*
 * Decides the permission requests of a web view. The signal handler turns each request into a
 * plain DemandePermission, and a separate rule, which needs no WebKit object, grants or denies it.
 */
#include "cadre/permissions.hpp"

#include <string>

#include "cadre/apercus.hpp"
#include "config_application.hpp"

namespace vm::cadre {

bool permission_accordee(const DemandePermission& d) {
  // The closing slash makes the comparison cover the whole origin: without it, an address whose
  // host merely begins with the same letters would match.
  const std::string prefixe = std::string(manifest::ORIGINE) + "/";
  bool page_permise = d.pages == PagesPermises::apercu_oral
                          ? adresse_apercu_oral(d.adresse_page)
                          : d.adresse_page.substr(0, prefixe.size()) == prefixe;
  // A request for microphone and camera together is refused whole, not cut down to the microphone.
  return d.media && d.micro && !d.camera && !d.ecran && page_permise;
}

void brancher_permissions(WebKitWebView* vue, bool capture_factice, PagesPermises pages) {
  WebKitSettings* reglages = webkit_web_view_get_settings(vue);
  webkit_settings_set_enable_media_stream(reglages, TRUE);
  webkit_settings_set_enable_mock_capture_devices(reglages, capture_factice ? TRUE : FALSE);
  g_signal_connect(vue, "permission-request",
                   G_CALLBACK(+[](WebKitWebView* v, WebKitPermissionRequest* requete, gpointer donnees) -> gboolean {
                     DemandePermission d;
                     // The enum's value travels inside the signal's data pointer itself, so there
                     // is nothing to allocate or free.
                     d.pages = static_cast<PagesPermises>(GPOINTER_TO_INT(donnees));
                     if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(requete)) {
                       auto* m = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(requete);
                       d.media = true;
                       d.micro = webkit_user_media_permission_is_for_audio_device(m);
                       d.camera = webkit_user_media_permission_is_for_video_device(m);
                       d.ecran = webkit_user_media_permission_is_for_display_device(m);
                     }
                     const gchar* uri = webkit_web_view_get_uri(v);
                     // The view only borrows WebKit's string, which is enough because the decision
                     // is made before the handler returns.
                     d.adresse_page = uri ? uri : "";
                     if (permission_accordee(d)) webkit_permission_request_allow(requete);
                     else webkit_permission_request_deny(requete);
                     // TRUE says the request is dealt with, so WebKit's default handling does not
                     // run.
                     return TRUE;
                   }),
                   GINT_TO_POINTER(static_cast<int>(pages)));
}

}  // namespace vm::cadre
