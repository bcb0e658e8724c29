// The outside-address check of ouvrir_url and the gate of the pages' framework operations.
#include <gtest/gtest.h>

#include "cadre/droits.hpp"
#include "config_application.hpp"
#include "hote/ouvreur_url.hpp"
#include "reglages_outils.hpp"

namespace {

using vm::hote::adresse_acceptee;

TEST(OuvrirUrl, AdressesAccepteesEtRefusees) {
  struct Cas {
    const char* adresse;
    bool acceptee;
  } cas[] = {
      {"http://localhost", true},
      {"http://localhost/", true},
      {"http://localhost#frag", true},
      {"http://localhost?q=1", true},
      {"http://localhost:8080/chemin/page.html", true},
      {"http://localhost:abc", true},  // the port is not checked
      {"http://localhost:", true},
      {"https://velmora.invalid/", true},
      {"https://velmora.invalid/telechargement?v=1", true},
      {"https://velmora.invalid", false},  // the slash after the host belongs to the prefix
      {"https://velmora.invalid.ailleurs.example/", false},
      {"http://velmora.invalid/", false},
      {"https://localhost/", false},
      {"http://127.0.0.1/", false},
      {"HTTP://localhost/", false},
      {"http://LOCALHOST/", false},
      {"http://localhost.example.com/", false},
      {"http://localhostx/", false},
      {"http://user@localhost/", false},
      {"http://localhost@evil.example/", false},
      {"http://localhost:80@evil.example/", false},
      {"http://", false},
      {"http:///chemin", false},
      {" http://localhost/", false},
      {"mailto:prof@example.org", false},
      {"tel:+33100000000", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  // Against the published site, whatever site this build uses.
  for (const auto& c : cas) EXPECT_EQ(adresse_acceptee(c.adresse, "https://velmora.invalid"), c.acceptee) << c.adresse;
  // The build's own site is the one the command checks against.
  EXPECT_TRUE(adresse_acceptee(std::string(vm::manifest::SITE) + "/velmora/"));
}

TEST(OuvrirUrl, CommandeTransmetOuRefuse) {
  reglages_essais::Banc b;
  std::vector<std::string> ouvertes;
  // Captured by reference, so setting it later makes the already registered opener throw on the
  // following calls.
  bool echec = false;
  vm::hote::enregistrer_commandes_ouvreur(b.d, [&](const std::string& u) {
    if (echec) throw std::runtime_error("Aucune application n’est enregistrée");
    ouvertes.push_back(u);
  });
  auto r = reglages_essais::appeler(b.d, "ouvrir_url", {{"url", "http://localhost:abc/x"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  r = reglages_essais::appeler(b.d, "ouvrir_url", {{"url", "file:///etc/passwd"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "adresse refusée");
  echec = true;
  // The address passes the check here, so the reply has to carry the exception's message word for
  // word, accents and typographic apostrophe included.
  r = reglages_essais::appeler(b.d, "ouvrir_url", {{"url", std::string(vm::manifest::SITE) + "/"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Aucune application n’est enregistrée");
  // A null url fails while the arguments are decoded. The opener is still set to throw, so
  // reaching it would have given the other text.
  r = reglages_essais::appeler(b.d, "ouvrir_url", {{"url", nullptr}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.texte.find("invalid args `url` for command `ouvrir_url`"), std::string::npos);
  // One entry remains from four calls: the refused address and the null one did not reach the
  // opener, and the failing call throws before its push_back.
  EXPECT_EQ(ouvertes, std::vector<std::string>{"http://localhost:abc/x"});
}

// A '*' stands for any run of characters, the empty one included, and the rest must match
// literally up to the end of the text. "a*b*c" takes "axxbyyc" but not "axxbyy", where nothing
// matches the final c.
TEST(DroitsPages, Motifs) {
  using vm::cadre::correspond;
  EXPECT_TRUE(correspond("*", ""));
  EXPECT_TRUE(correspond("*", "vm-12"));
  EXPECT_TRUE(correspond("vm-*", "vm-12"));
  EXPECT_FALSE(correspond("vm-*", "main"));
  EXPECT_TRUE(correspond("http://*", "http://x"));
  EXPECT_FALSE(correspond("http://*", "https://x"));
  EXPECT_TRUE(correspond("a*b*c", "axxbyyc"));
  EXPECT_FALSE(correspond("a*b*c", "axxbyy"));
}

// verifier_operation answers an empty optional when the operation may run and the refusal text
// otherwise. The operation, the window, the origin of the page and the arguments all count: the
// opening operation passes with an https url and is refused with a file url or with no url at all.
TEST(DroitsPages, PorteUniqueDesOperations) {
  using vm::cadre::verifier_operation;
  const auto& d = vm::cadre::droits_pages();
  const std::string ouvrir(vm::cadre::OPERATION_OUVRIR_ADRESSE);
  struct Cas {
    std::string operation, fenetre;
    // False stands for a page from outside the application: the row that sets it repeats the first
    // row's operation, window and url, so this flag alone turns the answer into a refusal.
    bool locale;
    nlohmann::json args;
    bool permise;
  } cas[] = {
      {ouvrir, "main", true, {{"url", "https://exemple.org/"}}, true},
      {ouvrir, "vm-7", true, {{"url", "http://exemple.org/"}}, true},
      {ouvrir, "vm-7", true, {{"url", "mailto:prof@exemple.org"}}, true},
      {ouvrir, "vm-7", true, {{"url", "tel:+33100000000"}}, true},
      {ouvrir, "vm-7", true, {{"url", "mailto:prof@exemple.org?subject=Quiz&body=Bonjour"}}, true},
      // A mail address that would have the mail program attach one of the teacher's files.
      {ouvrir, "vm-7", true, {{"url", "mailto:x@exemple.org?attach=/home/prof/.ssh/id_rsa"}}, false},
      {ouvrir, "vm-7", true, {{"url", "mailto:x@exemple.org?subject=a&attachment=file:///etc/passwd"}}, false},
      {ouvrir, "vm-7", true, {{"url", "mailto:x@exemple.org?body=x&ATTACH=/etc/passwd"}}, false},
      {ouvrir, "vm-7", true, {{"url", "mailto:x@exemple.org?%61ttach=/etc/passwd"}}, false},
      {ouvrir, "main", true, {{"url", "file:///etc/passwd"}}, false},
      {ouvrir, "main", true, {{"url", "javascript:alert(1)"}}, false},
      {ouvrir, "main", true, {{"url", "HTTPS://exemple.org/"}}, false},
      {ouvrir, "main", true, nlohmann::json::object(), false},
      {ouvrir, "main", false, {{"url", "https://exemple.org/"}}, false},  // not an application page
      {"fs:lire_fichier", "main", true, {{"chemin", "/etc/passwd"}}, false},
      {"presse_papiers:ecrire_texte", "main", true, {{"texte", "x"}}, false},
      {"fenetre:definir_titre", "vm-0", true, {{"titre", "x"}}, false},
      {"ouvreur:montrer_dans_dossier", "main", true, {{"chemin", "/"}}, false},
      {"", "main", true, nlohmann::json::object(), false},
  };
  for (const auto& c : cas) {
    auto refus = verifier_operation(d, c.operation, c.fenetre, c.locale, c.args);
    EXPECT_EQ(!refus.has_value(), c.permise) << c.operation << " " << c.args.dump();
    // A refusal must say something, since its text is all the caller gets to report.
    if (refus) {
      EXPECT_FALSE(refus->empty());
    }
  }
  EXPECT_EQ(*verifier_operation(d, "fs:lire_fichier", "main", true, {}), "operation fs:lire_fichier not allowed");
}

}  // namespace
