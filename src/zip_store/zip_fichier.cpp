#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fichiers/lecture_ecriture.hpp"
#include "zip_store/zip.hpp"

namespace vm::zip_store {

namespace {

// Writes through a buffer so headers and small entries do not cost one system call each.
class SortieFichier final : public Sortie {
 public:
  explicit SortieFichier(int fd) : fd_(fd) { tampon_.reserve(TAILLE); }
  void ajouter(std::string_view octets) override {
    if (tampon_.size() + octets.size() > TAILLE) vider();
    if (octets.size() >= TAILLE) {
      ecrire(octets.data(), octets.size(), -1);
      position_ += octets.size();
      return;
    }
    tampon_ += octets;
  }
  void reecrire(std::uint64_t position, std::string_view octets) override {
    if (position >= position_) {
      tampon_.replace(static_cast<std::size_t>(position - position_), octets.size(), octets);
      return;
    }
    vider();
    ecrire(octets.data(), octets.size(), static_cast<off_t>(position));
  }
  void vider() {
    ecrire(tampon_.data(), tampon_.size(), -1);
    position_ += tampon_.size();
    tampon_.clear();
  }

 private:
  static constexpr std::size_t TAILLE = 1 << 20;

  // At `ou` when it is not -1, else at the end. A full disk stops the copy at once.
  void ecrire(const char* d, std::size_t n, off_t ou) {
    while (n > 0) {
      const ssize_t e = ou < 0 ? ::write(fd_, d, n) : ::pwrite(fd_, d, n, ou);
      if (e < 0) {
        if (errno == EINTR) continue;
        throw fichiers::ErreurFichier(g_strerror(errno));
      }
      d += e;
      n -= static_cast<std::size_t>(e);
      if (ou >= 0) ou += e;
    }
  }

  int fd_;
  std::string tampon_;
  std::uint64_t position_ = 0;  // bytes handed to the file so far
};

}  // namespace

void ecrire_zip(const std::filesystem::path& cible, std::span<const EntreeFlux> entrees,
                const Progression& progression) {
  std::vector<DescriptionEntree> descriptions;
  descriptions.reserve(entrees.size());
  for (const auto& e : entrees) descriptions.push_back({e.nom, e.taille});
  // Refused before the target's folder is touched.
  if (auto refus = refus_zip(descriptions)) throw ErreurZip(*refus);
  fichiers::ecrire_sur_par(cible, [&](int fd) {
    SortieFichier sortie(fd);
    ecrire_archive(sortie, entrees, progression);
    sortie.vider();
    return 0;
  });
}

}  // namespace vm::zip_store
