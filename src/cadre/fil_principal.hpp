#pragma once
// GTK may only be touched from the thread that runs the event loop: these hop there.
#include <functional>
#include <future>
#include <type_traits>

namespace vm::cadre {

// Marks the calling thread as the event-loop thread (called once, before the loop starts).
void marquer_fil_principal();
bool sur_le_fil_principal();

// Runs f later on the event-loop thread; never waits.
void poster(std::function<void()> f);

// Runs f on the event-loop thread and waits for its result. Called from the event-loop
// thread itself, it runs f at once (waiting there would dead-lock).
template <typename F>
auto executer_sur_fil_principal(F f) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  if (sur_le_fil_principal()) return f();
  auto promesse = std::make_shared<std::promise<R>>();
  auto futur = promesse->get_future();
  poster([promesse, f = std::move(f)]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        f();
        promesse->set_value();
      } else {
        promesse->set_value(f());
      }
    } catch (...) {
      promesse->set_exception(std::current_exception());
    }
  });
  return futur.get();
}

}  // namespace vm::cadre
