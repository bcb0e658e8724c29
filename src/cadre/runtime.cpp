#include "cadre/runtime.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace vm::cadre {

// Threads are detached and share the pool's state, so a pool never has to be joined at exit
// (a command may still be waiting on a dialog when the last window closes).
class Reserve : public std::enable_shared_from_this<Reserve> {
 public:
  // max_fils == 0: no limit, idle threads leave after a while.
  Reserve(unsigned fixes, unsigned max_fils) : fixes_(fixes), max_(max_fils) {}

  void demarrer() {
    for (unsigned i = 0; i < fixes_; ++i) lancer(true);
  }

  void ajouter(std::function<void()> t) {
    std::unique_lock verrou(mutex_);
    file_.push_back(std::move(t));
    // Every queued task needs a free thread of its own, else one more is started.
    if (file_.size() > libres_ && (max_ == 0 || fils_ < max_)) {
      verrou.unlock();
      lancer(false);
      return;
    }
    cv_.notify_one();
  }

 private:
  void lancer(bool permanent) {
    {
      std::lock_guard verrou(mutex_);
      ++fils_;
    }
    std::thread([soi = shared_from_this(), permanent] { soi->boucle(permanent); }).detach();
  }

  void boucle(bool permanent) {
    std::unique_lock verrou(mutex_);
    while (true) {
      ++libres_;
      bool reveille = cv_.wait_for(verrou, std::chrono::seconds(30),
                                   [&] { return !file_.empty(); });
      --libres_;
      if (!reveille) {
        if (permanent) continue;
        --fils_;
        return;
      }
      auto t = std::move(file_.front());
      file_.pop_front();
      verrou.unlock();
      try {
        t();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "[vm] tâche interrompue : %s\n", e.what());
      } catch (...) {
        std::fprintf(stderr, "[vm] tâche interrompue\n");
      }
      verrou.lock();
    }
  }

  const unsigned fixes_;
  const unsigned max_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> file_;
  unsigned fils_ = 0;
  unsigned libres_ = 0;
};

Runtime::Runtime() {
  unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
  calcul_ = std::make_shared<Reserve>(coeurs, coeurs);
  bloquant_ = std::make_shared<Reserve>(0, 0);
  calcul_->demarrer();
}

Runtime::~Runtime() = default;

Runtime& Runtime::global() {
  // Never destroyed: detached workers may still run while the process exits.
  static Runtime* r = std::make_unique<Runtime>().release();
  return *r;
}

void Runtime::calcul(std::function<void()> travail) { calcul_->ajouter(std::move(travail)); }
void Runtime::bloquant(std::function<void()> travail) { bloquant_->ajouter(std::move(travail)); }

}  // namespace vm::cadre
