#include "cadre/vue_reservee.hpp"

#include <gtk/gtk.h>

#include <string>
#include <string_view>

#include "config_application.hpp"

namespace vm::cadre {

Ref<WebKitSettings> reglages_vue() {
  auto reglages = Ref<WebKitSettings>::prendre(webkit_settings_new());
  webkit_settings_set_enable_developer_extras(reglages.get(), FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(reglages.get(), FALSE);
  // Forms, lists and pupil pages need no GPU layers; composited rendering made each window's
  // web process hold some 60 MiB more and paint its first frame later. Given at construction:
  // changed afterwards, a page sharing a web process never loads.
  webkit_settings_set_hardware_acceleration_policy(reglages.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // A page left stays gone: its scripts run again when it comes back, and it holds no memory.
  webkit_settings_set_enable_page_cache(reglages.get(), FALSE);
  // Exercise content previewed in a frame of the editor or a view of its own may hold
  // <link rel="preconnect"> or "dns-prefetch": the content policy stops no such connection,
  // and the name's lookup or the handshake alone tells that server the exercise is open. No
  // page of the program needs them.
  WebKitFeatureList* fonctions = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(fonctions); ++i) {
    WebKitFeature* f = webkit_feature_list_get(fonctions, i);
    const std::string_view id = webkit_feature_get_identifier(f);
    if (id == "LinkPreconnect" || id == "LinkDNSPrefetch" || id == "LinkPrefetch" || id == "LinkPreconnectEarlyHints")
      webkit_settings_set_feature_enabled(reglages.get(), f, FALSE);
  }
  webkit_feature_list_unref(fonctions);
  return reglages;
}

VueReservee::VueReservee(WebKitWebContext* contexte)
    : contenu_(Ref<WebKitUserContentManager>::prendre(webkit_user_content_manager_new())) {
  auto reglages = reglages_vue();
  auto* vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte, "settings",
                                           reglages.get(), "user-content-manager", contenu_.get(), nullptr));
  vue_ = Ref<WebKitWebView>::prendre(WEBKIT_WEB_VIEW(g_object_ref_sink(vue)));
  // A view starts its process only with its first load: an empty page of the application's
  // origin, so that the real page later stays in the same process.
  const std::string base = std::string(manifest::ORIGINE) + "/";
  webkit_web_view_load_html(vue_.get(), "", base.c_str());
}

VueReservee::~VueReservee() {
  // Never put in a window: its page and process go now.
  if (vue_ && !gtk_widget_get_parent(GTK_WIDGET(vue_.get()))) gtk_widget_destroy(GTK_WIDGET(vue_.get()));
}

}  // namespace vm::cadre
