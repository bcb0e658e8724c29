#include "cadre/fil_principal.hpp"

#include <glib.h>

#include <atomic>
#include <memory>
#include <thread>

namespace vm::cadre {

namespace {
std::atomic<std::thread::id> fil_principal{};
}

void marquer_fil_principal() { fil_principal = std::this_thread::get_id(); }

bool sur_le_fil_principal() { return fil_principal.load() == std::this_thread::get_id(); }

void poster(std::function<void()> f) {
  auto boite = std::make_unique<std::function<void()>>(std::move(f));
  // Always deferred, even from the loop's own thread, so a caller never re-enters itself.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer d) -> gboolean {
        (*static_cast<std::function<void()>*>(d))();
        return G_SOURCE_REMOVE;
      },
      boite.release(),
      [](gpointer d) { std::unique_ptr<std::function<void()>>(static_cast<std::function<void()>*>(d)); });
}

}  // namespace vm::cadre
