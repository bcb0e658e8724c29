/*
 * Remembers, for each pair of window and file, the modification time and size last noted, and
 * tells whether the disk now shows something else. noter_version fills or clears the entry, and
 * change_depuis_vue compares it with a fresh version_sur_disque. Without a noted entry no change
 * is reported, so noting must come before comparing.
 */
#include "documents/versions_disque.hpp"

#include <sys/stat.h>

#include <filesystem>

namespace vm::documents {

namespace {

// The same file named two ways ("a/./b.jqz", "a/b.jqz") is one key.
std::string cle(const std::string& chemin) { return std::filesystem::path(chemin).lexically_normal().string(); }

}  // namespace

std::optional<hote::VersionDisque> version_sur_disque(const std::string& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Whole nanoseconds, so two writes within one second can still differ: 2 s and 5 ns give
  // 2000000005.
  return hote::VersionDisque{.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                             .taille = static_cast<std::uintmax_t>(st.st_size)};
}

// An empty version forgets the entry, after which change_depuis_vue answers false for this window
// and file.
void noter_version(hote::Etat& etat, const std::string& fenetre, const std::string& chemin,
                   std::optional<hote::VersionDisque> version) {
  etat.versions_vues.avec([&](auto& versions) {
    if (version) versions[{fenetre, cle(chemin)}] = *version;
    else versions.erase({fenetre, cle(chemin)});
  });
}

bool change_depuis_vue(const hote::Etat& etat, const std::string& fenetre, const std::string& chemin) {
  // The entry is copied out, so no iterator outlives the call and the disk is read after it.
  auto vue = etat.versions_vues.avec([&](const auto& versions) -> std::optional<hote::VersionDisque> {
    auto it = versions.find({fenetre, cle(chemin)});
    if (it == versions.end()) return std::nullopt;
    return it->second;
  });
  if (!vue) return false;
  auto actuelle = version_sur_disque(chemin);
  return actuelle && *actuelle != *vue;
}

}  // namespace vm::documents
