/*
 * Checks that blocking work and computing work handed to the runtime both get run. Promises and
 * futures carry the results back, with a 10-second limit so that a stuck pool fails the test
 * instead of hanging it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "cadre/runtime.hpp"

using namespace std::chrono_literals;

TEST(Runtime, DesTachesQuiAttendentNeBloquentPasLesAutres) {
  // More waiting tasks than cores (two open dialogs on a small machine, and more): the
  // next command must still run.
  vm::cadre::Runtime runtime;
  // hardware_concurrency may return 0 when the count is unknown; two tasks still wait then.
  const unsigned attente = std::thread::hardware_concurrency() + 2;
  std::promise<void> liberer;
  std::shared_future<void> signal = liberer.get_future().share();
  std::vector<std::future<void>> bloquees;
  for (unsigned i = 0; i < attente; ++i) {
    auto p = std::make_shared<std::promise<void>>();
    bloquees.push_back(p->get_future());
    runtime.bloquant([p, signal] {
      signal.wait();
      p->set_value();
    });
  }
  std::promise<int> reponse;
  auto f = reponse.get_future();
  runtime.bloquant([&] { reponse.set_value(42); });
  ASSERT_EQ(f.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(f.get(), 42);
  // Released only after the answer arrived, which proves it did not need a waiting task to finish.
  liberer.set_value();
  for (auto& b : bloquees) EXPECT_EQ(b.wait_for(10s), std::future_status::ready);
}

TEST(Runtime, LePoolDeCalculExecuteTout) {
  vm::cadre::Runtime runtime;
  std::atomic<int> n{0};
  std::promise<void> fini;
  for (int i = 0; i < 1000; ++i)
    runtime.calcul([&] {
      // The atomic increment lets a single task see 1000, so the promise is set once.
      if (++n == 1000) fini.set_value();
    });
  EXPECT_EQ(fini.get_future().wait_for(10s), std::future_status::ready);
}
