// Which device and browser permission requests the web views grant.
#include <gtest/gtest.h>

#include "cadre/permissions.hpp"

using vm::cadre::DemandePermission;
using vm::cadre::PagesPermises;
using vm::cadre::permission_accordee;

// Reading the flags against the row names, the first is set for device requests, then come
// microphone, camera and screen, followed by the page's address. A request passes only when the
// microphone is the sole device asked for and the page belongs to the application: microphone with
// camera is refused as a whole, not cut down to the microphone.
TEST(Permissions, SeulLeMicroDUnePageDeLApplication) {
  struct Cas {
    const char* nom;
    DemandePermission d;
    bool accordee;
  };
  // Shared by the rows that vary the flags, so their refusals come from the flags and not from the
  // page. The same address with PagesPermises::apercu_oral is refused, while rows that leave that
  // last field out use its default and accept it.
  const std::string_view app = "velmora://localhost/editeur-jquiz.html";
  const Cas cas[] = {
      {"micro, page de l'application", {true, true, false, false, app}, true},
      {"micro, apercu de l'application", {true, true, false, false, "velmora://localhost/apercu/a/b?v=1"}, true},
      {"camera seule", {true, false, true, false, app}, false},
      {"micro et camera", {true, true, true, false, app}, false},
      {"ecran", {true, false, false, true, app}, false},
      {"micro et ecran", {true, true, false, true, app}, false},
      {"autre demande (position, notifications)", {false, false, false, false, app}, false},
      {"micro, autre origine", {true, true, false, false, "https://exemple.org/page.html"}, false},
      {"micro, origine qui commence pareil", {true, true, false, false, "velmora://localhost.exemple.org/x"}, false},
      {"micro, page vide", {true, true, false, false, ""}, false},
      // A preview's own view: the program's oral page alone, never a pupil page.
      {"vue d'apercu, page orale", {true, true, false, false, "velmora://localhost/oral/apercu.html?n=2#e30%3D", PagesPermises::apercu_oral}, true},
      {"vue d'apercu, page eleve", {true, true, false, false, "velmora://localhost/apercu/vm-1/apercu-cadre?v=3", PagesPermises::apercu_oral}, false},
      {"vue d'apercu, page de l'editeur", {true, true, false, false, app, PagesPermises::apercu_oral}, false},
      {"vue d'apercu, autre page orale", {true, true, false, false, "velmora://localhost/oral/apercu.html.x", PagesPermises::apercu_oral}, false},
      {"vue d'apercu, page orale, camera", {true, false, true, false, "velmora://localhost/oral/apercu.html", PagesPermises::apercu_oral}, false},
  };
  for (const auto& c : cas) EXPECT_EQ(permission_accordee(c.d), c.accordee) << c.nom;
}
