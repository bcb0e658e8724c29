#pragma once
// What the web views answer when a page asks for a device or a browser permission: the
// microphone alone, asked by a page of the application's own origin, is granted (the oral
// exercises record with it); the camera, the screen, the location, notifications and every
// other request are denied. In a preview's view only the program's own oral preview page
// gets it: the pupil pages there have the application's address, not its content.
#include <webkit2/webkit2.h>

#include <string_view>

namespace vm::cadre {

enum class PagesPermises { application, apercu_oral };

struct DemandePermission {
  bool media = false;  // a capture request (microphone, camera or screen)
  bool micro = false;
  bool camera = false;
  bool ecran = false;
  std::string_view adresse_page;  // the address of the page in the web view's top frame
  PagesPermises pages = PagesPermises::application;  // which pages of the view may have it
};

bool permission_accordee(const DemandePermission& d);

// Switches media capture on for the view and answers its permission requests by the rule
// above. With `capture_factice`, WebKit's mock devices stand in for real ones (tests only).
void brancher_permissions(WebKitWebView* vue, bool capture_factice,
                          PagesPermises pages = PagesPermises::application);

}  // namespace vm::cadre
