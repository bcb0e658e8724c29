#pragma once
// The boxes a page opens with alert(), confirm() and prompt(): WebKit's own carry the page's
// address as their title, which a teacher takes for a strange site. Ours carry the program's
// name and answer the page once the teacher has.
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>

namespace vm::cadre {

struct TextesBoitesScript {
  std::string titre;
  // The buttons' labels in the interface language, from their French text.
  std::function<std::string(std::string_view)> traduire;
};

// A page that opens its boxes in a loop (alert() in a script that never ends, however slow)
// would hold the teacher box after box: a page's boxes are counted from its load, and past a
// few its next ones are answered at once, as cancelled, until it loads again. A box shown
// holds its window's watch while it waits for the teacher; the ones answered at once hold
// nothing, so a page stuck past them is offered its reload.
class SerieBoites {
 public:
  // Boxes shown in one page load before its further ones are refused.
  static constexpr int MAXIMUM = 5;

  // True when the box opening now is shown; false when it is to be answered at once.
  bool montrer();
  // The page loaded again: its boxes are shown again.
  void nouvelle_page() { montrees_ = 0; }

 private:
  int montrees_ = 0;
};

void brancher_boites_script(WebKitWebView* vue, TextesBoitesScript textes);

}  // namespace vm::cadre
