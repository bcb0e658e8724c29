/*
 * Checks which configuration folder dossier_cfg answers while XDG_CONFIG_HOME and HOME change
 * within one process. Each test builds its Variable guards before it touches the environment, and
 * their destructors put back what was found at the start, even when an expectation fails. The
 * environment belongs to the whole process, so these tests must not run in parallel threads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "reglages/dossier_cfg.hpp"

namespace fs = std::filesystem;
using vm::reglages::dossier_cfg;

namespace {

// Restores an environment variable when the test ends.
class Variable {
 public:
  explicit Variable(const char* nom) : nom_(nom) {
    // A later setenv may invalidate getenv's pointer, so the value is copied; existait_ tells a
    // variable set to nothing from an absent one.
    if (const char* v = std::getenv(nom)) ancienne_ = v, existait_ = true;
  }
  ~Variable() {
    if (existait_) ::setenv(nom_, ancienne_.c_str(), 1);
    else ::unsetenv(nom_);
  }
  void poser(const std::string& v) { ::setenv(nom_, v.c_str(), 1); }
  void oter() { ::unsetenv(nom_); }

 private:
  const char* nom_;
  std::string ancienne_;
  bool existait_ = false;
};

}  // namespace

TEST(DossierCfg, SuitXdgConfigHomeAChaqueAppelSansRienCreer) {
  Variable xdg("XDG_CONFIG_HOME");
  fs::path base = fs::temp_directory_path() / ("vm-cfg-" + std::to_string(::getpid()));
  fs::remove_all(base);
  xdg.poser((base / "un").string());
  EXPECT_EQ(dossier_cfg(), base / "un" / "Velmora");
  EXPECT_EQ(dossier_cfg(), base / "un" / "Velmora");
  xdg.poser((base / "deux").string());
  EXPECT_EQ(dossier_cfg(), base / "deux" / "Velmora");  // nothing cached
  EXPECT_FALSE(fs::exists(base));                       // resolving creates nothing
}

TEST(DossierCfg, RetombeSurHomeQuandXdgEstVideOuRelatif) {
  Variable xdg("XDG_CONFIG_HOME");
  Variable home("HOME");
  home.poser("/maison/eleve");
  for (const char* v : {"", "relatif/cfg"}) {
    xdg.poser(v);
    EXPECT_EQ(dossier_cfg(), fs::path("/maison/eleve/.config/Velmora")) << "XDG_CONFIG_HOME=" << v;
  }
  xdg.oter();
  EXPECT_EQ(dossier_cfg(), fs::path("/maison/eleve/.config/Velmora"));
}
