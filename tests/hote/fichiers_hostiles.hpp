#pragma once
// Files a damaged settings folder or an old archive may hold, for the tests that check the
// program neither hangs nor loses data on them: a named pipe, a link to an endless device, a
// sparse file far over any limit, JSON nested far too deep. Plus a bounded wait for a call
// that might block.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vm::essais {

// A named pipe; on destruction a reader still stuck on it is released (it sees the end).
class Tube {
 public:
  explicit Tube(std::filesystem::path chemin) : chemin_(std::move(chemin)) {
    std::filesystem::create_directories(chemin_.parent_path());
    ::mkfifo(chemin_.c_str(), 0600);
  }
  ~Tube() {
    // O_RDWR on a pipe never blocks on Linux and counts as a writer for a waiting reader.
    for (int i = 0; i < 3; ++i) {
      int fd = ::open(chemin_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  Tube(const Tube&) = delete;
  Tube& operator=(const Tube&) = delete;
  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};

// A file of `taille` bytes that takes no room on disk, beginning with `debut`.
inline void fichier_creux(const std::filesystem::path& chemin, std::uintmax_t taille, const std::string& debut = "") {
  std::filesystem::create_directories(chemin.parent_path());
  { std::ofstream(chemin, std::ios::binary) << debut; }
  std::filesystem::resize_file(chemin, taille);
}

struct FichierEndommage {
  const char* nom;
  std::function<void(const std::filesystem::path&)> preparer;
};

// The damaged files every reader of settings must survive: a named pipe (kept in `tubes`), a
// link to /dev/zero, a 100 MB file beginning with `debut`.
inline std::vector<FichierEndommage> fichiers_endommages(std::vector<std::unique_ptr<Tube>>& tubes,
                                                          const std::string& debut) {
  return {
      {"tube nommé", [&tubes](const std::filesystem::path& f) { tubes.push_back(std::make_unique<Tube>(f)); }},
      {"lien vers /dev/zero",
       [](const std::filesystem::path& f) {
         std::filesystem::create_directories(f.parent_path());
         std::filesystem::create_symlink("/dev/zero", f);
       }},
      {"fichier de 100 Mo", [debut](const std::filesystem::path& f) { fichier_creux(f, 100u << 20, debut); }},
  };
}

// `n` arrays nested in one another, inside one recent-file entry.
inline std::string json_profond(std::size_t n) {
  return "[{\"chemin\":\"/a.jqz\",\"x\":" + std::string(n, '[') + std::string(n, ']') + "}]";
}

// True when `f` finished within `delai`; otherwise it is left running on its own thread
// (whatever it captured must be owned by it).
inline bool finit_dans(std::function<void()> f, std::chrono::seconds delai = std::chrono::seconds(20)) {
  auto promesse = std::make_shared<std::promise<void>>();
  auto futur = promesse->get_future();
  std::thread([f = std::move(f), promesse] {
    try {
      f();
    } catch (...) {
    }
    promesse->set_value();
  }).detach();
  return futur.wait_for(delai) == std::future_status::ready;
}

}  // namespace vm::essais
