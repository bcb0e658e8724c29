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
  // Called with true when a box opens and false when it closes (a page is held while it waits).
  std::function<void(bool)> ouverte;
};

void brancher_boites_script(WebKitWebView* vue, TextesBoitesScript textes);

}  // namespace vm::cadre
