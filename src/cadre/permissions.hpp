#pragma once
// What the web views answer when a page asks for a device or a browser permission: the
// microphone alone, asked by a page of the application's own origin, is granted (the oral
// exercises record with it); the camera, the screen, the location, notifications and every
// other request are denied.
#include <webkit2/webkit2.h>

#include <string_view>

namespace vm::cadre {

struct DemandePermission {
  bool media = false;  // a capture request (microphone, camera or screen)
  bool micro = false;
  bool camera = false;
  bool ecran = false;
  std::string_view adresse_page;  // the address of the page in the web view's top frame
};

bool permission_accordee(const DemandePermission& d);

// Switches media capture on for the view and answers its permission requests by the rule
// above. With `capture_factice`, WebKit's mock devices stand in for real ones (tests only).
void brancher_permissions(WebKitWebView* vue, bool capture_factice);

}  // namespace vm::cadre
