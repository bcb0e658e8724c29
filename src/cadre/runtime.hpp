#pragma once
// Task runtime: a fixed pool (one worker per core) for short computing work such as
// serving embedded files, and a pool that grows as needed for commands, which may wait on
// dialogs, the network or the disk without starving the other commands.
#include <functional>
#include <memory>

namespace vm::cadre {

class Reserve;

class Runtime {
 public:
  static Runtime& global();
  void calcul(std::function<void()> travail);   // fixed pool
  void bloquant(std::function<void()> travail); // grows as needed

  Runtime();
  ~Runtime();

 private:
  std::shared_ptr<Reserve> calcul_;
  std::shared_ptr<Reserve> bloquant_;
};

}  // namespace vm::cadre
