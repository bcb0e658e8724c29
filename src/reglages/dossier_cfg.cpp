#include "reglages/dossier_cfg.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vm::reglages {

namespace {

// GLib's g_get_user_config_dir() caches its first answer, so the lookup is done here.
std::filesystem::path dossier_configuration_utilisateur() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    std::filesystem::path p(xdg);
    // The XDG rules ignore a relative value.
    if (p.is_absolute()) return p;
  }
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
  long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> tampon(taille > 0 ? static_cast<std::size_t>(taille) : 16384);
  struct passwd pw {};
  struct passwd* trouve = nullptr;
  if (::getpwuid_r(::getuid(), &pw, tampon.data(), tampon.size(), &trouve) == 0 && trouve &&
      trouve->pw_dir && *trouve->pw_dir)
    return std::filesystem::path(trouve->pw_dir) / ".config";
  return {};
}

}  // namespace

std::filesystem::path dossier_cfg() {
  std::filesystem::path base = dossier_configuration_utilisateur();
  if (base.empty()) return {};
  return base / "Velmora";
}

}  // namespace vm::reglages
