#pragma once
// A fresh folder under the system's temporary folder, removed when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vm::essais {

class DossierTemporaire {
 public:
  DossierTemporaire() {
    static std::atomic<int> compteur{0};
    chemin_ = std::filesystem::temp_directory_path() /
              ("vm-essai-" + std::to_string(::getpid()) + "-" + std::to_string(compteur++));
    std::filesystem::remove_all(chemin_);
    std::filesystem::create_directories(chemin_);
    chemin_ = std::filesystem::canonical(chemin_);
  }
  ~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(chemin_, ec);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::filesystem::path& chemin() const { return chemin_; }
  std::filesystem::path operator/(const std::string& relatif) const { return chemin_ / relatif; }

  // Writes a file (creating its folders) and answers its path.
  std::filesystem::path fichier(const std::string& relatif, const std::string& contenu = "x") const {
    auto p = chemin_ / relatif;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contenu;
    return p;
  }

 private:
  std::filesystem::path chemin_;
};

inline std::string contenu(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The temporary files of atomic writes (".vm-tmp" with or without a suffix) left in a folder.
inline std::vector<std::string> temporaires_dans(const std::filesystem::path& dossier) {
  std::vector<std::string> r;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dossier, ec))
    if (e.path().filename().string().find(".vm-tmp") != std::string::npos) r.push_back(e.path().filename());
  return r;
}

}  // namespace vm::essais
