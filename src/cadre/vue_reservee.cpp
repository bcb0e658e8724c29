#include "cadre/vue_reservee.hpp"

#include <gtk/gtk.h>

#include <string>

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
