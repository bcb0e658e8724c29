#pragma once
// A web view started before its window exists, in a web process of its own: the editor of a
// file named on the command line opens half a second after the home window, and its process
// then starts beside the home window's instead of after it. Main thread only.
#include <webkit2/webkit2.h>

#include "cadre/gobjet.hpp"

namespace vm::cadre {

// The settings every view of the program is built with.
Ref<WebKitSettings> reglages_vue();

class VueReservee {
 public:
  explicit VueReservee(WebKitWebContext* contexte);
  ~VueReservee();
  VueReservee(const VueReservee&) = delete;
  VueReservee& operator=(const VueReservee&) = delete;

  WebKitWebView* vue() const { return vue_.get(); }
  // The view's own content manager: the window adds its scripts and its handler to it.
  WebKitUserContentManager* contenu() const { return contenu_.get(); }

 private:
  Ref<WebKitUserContentManager> contenu_;
  Ref<WebKitWebView> vue_;
};

}  // namespace vm::cadre
