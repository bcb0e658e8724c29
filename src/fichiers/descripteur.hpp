#pragma once
// Owning handle on a POSIX file descriptor.
#include <unistd.h>

#include <utility>

namespace vm::fichiers {

class Descripteur {
 public:
  explicit Descripteur(int fd = -1) : fd_(fd) {}
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  Descripteur(Descripteur&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Descripteur& operator=(Descripteur&& o) noexcept {
    if (this != &o) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
  }
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valide() const { return fd_ >= 0; }
  // Closes now and reports the close's own failure (the last chance to see a write error).
  int fermer() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

}  // namespace vm::fichiers
