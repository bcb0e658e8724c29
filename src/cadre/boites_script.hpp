#pragma once
// The boxes a page opens with alert(), confirm() and prompt(): WebKit's own carry the page's
// address as their title, which a teacher takes for a strange site. Ours carry the program's
// name and answer the page once the teacher has.
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace vm::cadre {

struct TextesBoitesScript {
  std::string titre;
  // The buttons' labels in the interface language, from their French text.
  std::function<std::string(std::string_view)> traduire;
  // Called with true when a box opens and false when it closes (a page is held while it waits).
  std::function<void(bool)> ouverte;
};

// A page that opens its boxes in a loop (alert() in a script that never ends) would hold the
// teacher box after box: once a few have followed each other closely, the page's next boxes
// are answered at once, as cancelled, until it loads again. The watch is then no longer held
// by them, and the stuck page is offered its reload. Kept apart from GTK to be tested with a
// clock of its own.
class SerieBoites {
 public:
  using Horloge = std::chrono::steady_clock;
  // Boxes shown in one series before the page's further ones are refused.
  static constexpr int MAXIMUM = 5;
  // A box opened this soon after the previous one closed continues its series.
  static constexpr std::chrono::milliseconds ECART{500};

  // True when the box opening at `t` is shown; false when it is to be answered at once.
  bool montrer(Horloge::time_point t);
  void fermee(Horloge::time_point t);
  // The page loaded again: its boxes are shown again.
  void nouvelle_page();

 private:
  int serie_ = 0;
  bool refusees_ = false;
  bool ouverte_ = false;
  Horloge::time_point fermeture_{};
};

void brancher_boites_script(WebKitWebView* vue, TextesBoitesScript textes);

}  // namespace vm::cadre
