// The updater's installer command: its address rule, and the answer of a desktop build.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "config_application.hpp"
#include "mises_a_jour/adresse_installeur.hpp"
#include "mises_a_jour/commandes_mises_a_jour.hpp"
#include "reglages_outils.hpp"

namespace {

using vm::mises_a_jour::adresse_installeur_acceptee;

TEST(InstallerMaj, RegleDesAdresses) {
  const std::string site = "https://velmora.invalid";
  const std::string dossier = site + "/velmora/telecharger/";
  // Pins the folder to a literal, trailing slash included; that slash is what keeps
  // "telechargerx/" out.
  EXPECT_EQ(vm::mises_a_jour::dossier_telechargement(site), dossier);
  struct Cas {
    std::string adresse;
    bool acceptee;
  } cas[] = {
      {dossier + "Velmora-0.25.0.exe", true},
      {dossier + "2025/juin/Velmora.exe", true},  // subfolders pass
      {dossier + "Velmora.exe?v=2", false},
      {dossier + "Velmora?v=2.exe", false},
      {dossier + "Velmora#x.exe", false},
      {dossier + "Velmora%2e.exe", false},
      {dossier + "%2e%2e/autre.exe", false},
      {dossier + "../autre.exe", false},
      {dossier + "x/../../autre.exe", false},
      {dossier + "Velmora..exe", false},
      {dossier + "Velmora.EXE", false},
      {dossier + "Velmora.msi", false},
      {dossier + "Velmora.exe/", false},
      {site + "/velmora/Velmora.exe", false},
      {site + "/velmora/telechargerx/Velmora.exe", false},
      {site + "/Velmora/telecharger/Velmora.exe", false},
      {"http://velmora.invalid/velmora/telecharger/Velmora.exe", false},
      {"HTTPS://velmora.invalid/velmora/telecharger/Velmora.exe", false},
      {"https://velmora.invalid.ailleurs.example/velmora/telecharger/Velmora.exe", false},
      {"https://ailleurs.example/velmora/telecharger/Velmora.exe", false},
      {" " + dossier + "Velmora.exe", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(adresse_installeur_acceptee(c.adresse, site), c.acceptee) << c.adresse;
}

// LOCALAPPDATA set for the life of one test, then put back as it was.
class VariableLocale {
 public:
  // The old value is copied into a string before setenv runs, since the pointer from getenv may
  // not survive the change.
  explicit VariableLocale(const std::string& valeur) {
    if (const char* v = ::getenv("LOCALAPPDATA")) avant_ = v;
    ::setenv("LOCALAPPDATA", valeur.c_str(), 1);
  }
  // An empty avant_ means the variable did not exist, so it is removed again rather than set to
  // "".
  ~VariableLocale() {
    if (avant_) ::setenv("LOCALAPPDATA", avant_->c_str(), 1);
    else ::unsetenv("LOCALAPPDATA");
  }
  // A copy would restore the variable a second time, at the end of its own life.
  VariableLocale(const VariableLocale&) = delete;
  VariableLocale& operator=(const VariableLocale&) = delete;

 private:
  std::optional<std::string> avant_;
};

class CommandeInstallerMaj : public ::testing::Test {
 protected:
  // Members are built before this body runs, so b is ready although it is declared further down.
  CommandeInstallerMaj() { vm::mises_a_jour::enregistrer_commandes_mises_a_jour(b.d); }
  // taille is raw JSON so that a test can pass any number, including the largest unsigned 64-bit
  // one.
  reglages_essais::Reponse installer(const std::string& url, vm::hote::json taille = 0) {
    return reglages_essais::appeler(b.d, "installer_maj", {{"url", url}, {"taille", taille}});
  }
  // Built from the configured site, so these addresses follow the application's setting, unlike
  // the fixed site of the address table.
  const std::string dossier = vm::mises_a_jour::dossier_telechargement(vm::manifest::SITE);
  reglages_essais::Banc b;
};

// Even an accepted address ends in a refusal here, with the text "portable". Each situation tries
// 2 addresses with 3 sizes, so 6 calls that must all answer alike.
TEST_F(CommandeInstallerMaj, AdresseAccepteeToujoursPortable) {
  const std::string acceptees[] = {dossier + "Velmora-0.25.0.exe", dossier + "2025/Velmora.exe"};
  auto portable_partout = [&](const char* situation) {
    for (const auto& url : acceptees) {
      // The last size is 2^64 - 1, the top of the unsigned 64-bit range; the ull suffix keeps the
      // JSON number unsigned.
      for (vm::hote::json taille : {vm::hote::json(0), vm::hote::json(52428800), vm::hote::json(18446744073709551615ull)}) {
        auto r = installer(url, taille);
        EXPECT_FALSE(r.ok) << situation << " " << url;
        EXPECT_EQ(r.texte, "portable") << situation << " " << url;
      }
    }
  };
  portable_partout("sans LOCALAPPDATA");
  {
    // Even as if this program were an installed per-user copy.
    VariableLocale locale(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    portable_partout("LOCALAPPDATA sur le dossier du programme");
  }
  // The block above has closed, so LOCALAPPDATA is back to its earlier value and this pass differs
  // from the first only by the modified window.
  b.etat.noter_modifie("vm-3", true);
  portable_partout("une fenêtre modifiée");
}

// A modified window and LOCALAPPDATA on the program's folder are both in place, yet the answer
// must still be about the address. This fixes the order: the address is judged first, so a bad one
// never gets "portable".
TEST_F(CommandeInstallerMaj, AdresseRefuseeAvantToutLeReste) {
  b.etat.noter_modifie("vm-1", true);
  VariableLocale locale(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  // The empty string is a present argument of the right type, so it is refused as an address and
  // not as a missing key.
  for (const std::string& url : {dossier + "a?b.exe", dossier + "a#b.exe", dossier + "a%20b.exe", dossier + "../a.exe",
                                 dossier + "Velmora.EXE", std::string("https://ailleurs.example/velmora/telecharger/a.exe"),
                                 std::string()}) {
    auto r = installer(url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_EQ(r.texte, "adresse refusée") << url;
  }
}

// Arguments are converted strictly: a negative size, a number in quotes and 1.5 are refused, not
// adjusted. A missing key gives the same opening text as a wrong type, naming the argument at
// fault.
TEST_F(CommandeInstallerMaj, ArgumentsQuiNeConviennentPas) {
  struct Cas {
    vm::hote::json args;
    const char* debut;
  } cas[] = {
      {{{"url", dossier + "a.exe"}, {"taille", -1}}, "invalid args `taille` for command `installer_maj`: "},
      {{{"url", dossier + "a.exe"}, {"taille", "5000000"}}, "invalid args `taille` for command `installer_maj`: "},
      {{{"url", dossier + "a.exe"}, {"taille", 1.5}}, "invalid args `taille` for command `installer_maj`: "},
      {{{"url", 12}, {"taille", 0}}, "invalid args `url` for command `installer_maj`: "},
      {{{"taille", 0}}, "invalid args `url` for command `installer_maj`: "},
      {{{"url", dossier + "a.exe"}}, "invalid args `taille` for command `installer_maj`: "},
  };
  for (const auto& c : cas) {
    auto r = reglages_essais::appeler(b.d, "installer_maj", c.args);
    EXPECT_FALSE(r.ok) << c.args.dump();
    // rfind with position 0 can only match at the very start, so this tests the prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(r.texte.rfind(c.debut, 0), 0u) << r.texte;
  }
}

}  // namespace
