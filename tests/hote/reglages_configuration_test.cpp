#include <gtest/gtest.h>

#include "reglages/base64.hpp"
#include "reglages/commandes_reglages.hpp"
#include "reglages/configuration.hpp"
#include "reglages_outils.hpp"

using namespace reglages_essais;
using namespace vm::reglages;

TEST(Base64Strict, DecodeOuRefuse) {
  struct Cas {
    std::string texte;
    std::optional<std::string> attendu;  // none: refused
  };
  const Cas cas[] = {
      {"", ""},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"YWJj", "abc"},
      {"PD94bWw/Pg==", "<?xml?>"},
      {"+/+/", "\xfb\xff\xbf"},
      {"abc", std::nullopt},       // padding missing
      {"YQ", std::nullopt},
      {"YQ=", std::nullopt},
      {"YQ==YWJj", std::nullopt},  // padding inside
      {"Y===", std::nullopt},
      {"=YWJ", std::nullopt},
      {"YW J", std::nullopt},
      {"YWJ\n", std::nullopt},
      {"YR==", std::nullopt},      // bits under the padding
      {"YWJ-", std::nullopt},      // URL-safe alphabet is not ours
  };
  for (const auto& c : cas) {
    if (c.attendu) {
      EXPECT_EQ(decoder_base64(c.texte), *c.attendu) << c.texte;
    } else {
      EXPECT_THROW(decoder_base64(c.texte), ErreurBase64) << c.texte;
    }
  }
}

namespace {

struct BancCfg : Banc {
  DossierTemporaire t;
  fs::path dossier = t / "config" / "Velmora";
  std::vector<DemandeFichier> demandes;
  std::optional<std::string> reponse_dialogue;
  std::vector<std::string> permis;

  BancCfg() {
    ServicesReglages s;
    s.dossier = [this] { return std::optional(dossier); };
    s.enregistrer_sous = [this](const DemandeFichier& d) {
      demandes.push_back(d);
      return reponse_dialogue;
    };
    s.ouvrir = s.enregistrer_sous;
    s.permettre = [this](vm::hote::Etat&, const std::string& c) { permis.push_back(c); };
    enregistrer_commandes_reglages(d, s);
  }
};

}  // namespace

TEST(CfgEcrire, CreeLeDossierEtRemplaceLeFichier) {
  BancCfg b;
  ASSERT_FALSE(fs::exists(b.dossier));
  auto r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "PGE+w6k8L2E+"}});  // "<a>é</a>"
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(lire(b.dossier / "english8.cfg"), "<a>\xc3\xa9</a>");

  r = appeler(b.d, "cfg_ecrire", {{"contenuB64", ""}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(lire(b.dossier / "english8.cfg"), "");
  EXPECT_FALSE(fs::exists(b.dossier / "english8.cfg.vm-tmp"));

  ecrire(b.dossier / "english8.cfg", "ancien");
  for (const char* mauvais : {"abc", "YQ=", "é==="}) {
    r = appeler(b.d, "cfg_ecrire", {{"contenuB64", mauvais}});
    EXPECT_FALSE(r.ok) << mauvais;
    EXPECT_NE(r.texte.find("base64 invalide"), std::string::npos) << r.texte;
  }
  r = appeler(b.d, "cfg_ecrire", {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(lire(b.dossier / "english8.cfg"), "ancien");
}

TEST(CfgEcrire, EchecsDuDossier) {
  Banc b;
  DossierTemporaire t;
  std::optional<fs::path> dossier;
  ServicesReglages s;
  s.dossier = [&] { return dossier; };
  enregistrer_commandes_reglages(b.d, s);

  auto r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YQ=="}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "dossier de données introuvable");

  // A plain file stands where a parent folder should be: the system's own text.
  ecrire(t / "bouchon", "x");
  dossier = t / "bouchon" / "Velmora";
  r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YQ=="}});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.texte.empty());

  // A folder named english8.cfg cannot be replaced by the file.
  dossier = t / "Velmora";
  fs::create_directories(t / "Velmora" / "english8.cfg" / "dedans");
  r = appeler(b.d, "cfg_ecrire", {{"contenuB64", "YQ=="}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(fs::is_directory(t / "Velmora" / "english8.cfg" / "dedans"));
}

TEST(ReprendreCfg, OrdreDesAnciensEmplacements) {
  // Which older copies exist -> which one is taken (index into the searched list).
  struct Cas {
    bool donnees, Parvelin, parvelin;
    std::optional<std::string> attendu;
  };
  const Cas cas[] = {
      {true, true, true, "donnees"},  {false, true, true, "Parvelin"}, {false, false, true, "parvelin"},
      {true, false, true, "donnees"}, {false, false, false, std::nullopt},
  };
  for (const auto& c : cas) {
    DossierTemporaire t;
    const fs::path donnees = t / "share" / "app";
    const fs::path config = t / "config";
    const fs::path dossier = config / "Velmora";
    if (c.donnees) ecrire(donnees / "english8.cfg", "donnees");
    if (c.Parvelin) ecrire(config / "Parvelin-8" / "english8.cfg", "Parvelin");
    if (c.parvelin) ecrire(config / "parvelin-8" / "english8.cfg", "parvelin");
    reprendre_cfg_depuis(dossier, anciens_cfg(donnees, config));
    EXPECT_EQ(lire(dossier / "english8.cfg"), c.attendu);
    if (!c.attendu) {
      EXPECT_FALSE(fs::exists(dossier)) << "nothing to copy creates nothing";
    }
  }
}

TEST(ReprendreCfg, NeRemplaceJamaisCeQuiExiste) {
  DossierTemporaire t;
  const fs::path config = t / "config";
  const fs::path dossier = config / "Velmora";
  ecrire(config / "Parvelin-8" / "english8.cfg", "ancien");
  const auto anciens = anciens_cfg(std::nullopt, config);
  ASSERT_EQ(anciens.size(), 2u);

  ecrire(dossier / "english8.cfg", "actuel");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_EQ(lire(dossier / "english8.cfg"), "actuel");

  fs::remove(dossier / "english8.cfg");
  fs::create_directory(dossier / "english8.cfg");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_TRUE(fs::is_directory(dossier / "english8.cfg"));

  fs::remove(dossier / "english8.cfg");
  fs::create_symlink(t / "nulle-part", dossier / "english8.cfg");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_TRUE(fs::is_symlink(dossier / "english8.cfg"));
  EXPECT_FALSE(fs::exists(t / "nulle-part"));

  // Without a settings folder, or when the first older copy is a folder, nothing happens.
  reprendre_cfg_depuis(std::nullopt, anciens);
  fs::remove(dossier / "english8.cfg");
  fs::create_directories(config / "Parvelin-8" / "autre");
  fs::remove(config / "Parvelin-8" / "english8.cfg");
  fs::create_directory(config / "Parvelin-8" / "english8.cfg");
  ecrire(config / "parvelin-8" / "english8.cfg", "second");
  reprendre_cfg_depuis(dossier, anciens);
  EXPECT_FALSE(fs::exists(dossier / "english8.cfg"));
}

TEST(EnregistrerTexte, ExportDeLaConfiguration) {
  BancCfg b;
  // A malformed text is refused before any dialog.
  auto r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "abc"}, {"defautNom", "english8.cfg"}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(b.demandes.empty());

  // Cancelled: null, nothing written.
  r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "YWJj"}, {"defautNom", "english8.cfg"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  ASSERT_EQ(b.demandes.size(), 1u);
  ASSERT_EQ(b.demandes[0].filtres.size(), 1u);
  EXPECT_EQ(b.demandes[0].filtres[0].libelle, "Fichier de configuration (*.cfg)");
  EXPECT_EQ(b.demandes[0].filtres[0].extensions, std::vector<std::string>{"cfg"});
  EXPECT_EQ(b.demandes[0].nom_propose, "english8.cfg");

  // Chosen: written atomically over an existing file and answered; not permitted.
  const fs::path cible = b.t / "export" / "mes réglages.cfg";
  ecrire(cible, "vieux contenu plus long");
  b.reponse_dialogue = cible.string();
  ecrire(b.dossier / "langue.txt", "nl");
  r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "YWJj"}, {"defautNom", "x.cfg"}});
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, vm::hote::json(cible.string()).dump());
  EXPECT_EQ(lire(cible), "abc");
  EXPECT_EQ(b.demandes.back().filtres[0].libelle, "Configuratiebestand (*.cfg)");
  EXPECT_TRUE(b.permis.empty());

  // A failed write is the command's failure.
  b.reponse_dialogue = (b.t / "absent" / "x.cfg").string();
  r = appeler(b.d, "enregistrer_texte", {{"contenuB64", "YWJj"}, {"defautNom", "x.cfg"}});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.texte.empty());
  EXPECT_FALSE(fs::exists(b.t / "absent"));
}

TEST(ChoisirFichierCfg, ImportDeLaConfiguration) {
  BancCfg b;
  auto r = appeler(b.d, "choisir_fichier_cfg", {});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "null");
  EXPECT_TRUE(b.permis.empty());
  ASSERT_EQ(b.demandes.size(), 1u);
  EXPECT_EQ(b.demandes[0].filtres[0].libelle, "Fichiers de configuration (*.cfg)");
  EXPECT_EQ(b.demandes[0].filtres[0].extensions, std::vector<std::string>{"cfg"});
  EXPECT_FALSE(b.demandes[0].nom_propose);

  ecrire(b.dossier / "langue.txt", "es");
  b.reponse_dialogue = "/un/dossier/réglages.cfg";
  r = appeler(b.d, "choisir_fichier_cfg", {});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "\"/un/dossier/réglages.cfg\"");
  EXPECT_EQ(b.permis, std::vector<std::string>{"/un/dossier/réglages.cfg"});
  EXPECT_EQ(b.demandes.back().filtres[0].libelle, "Archivos de configuración (*.cfg)");
}

TEST(CommandesReglages, SansServicesSeulesLesCommandesCompletes) {
  Banc b;
  enregistrer_commandes_reglages(b.d, ServicesReglages{});
  for (const char* n : {"cfg_ecrire", "choisir_langue", "recents_lire", "recents_supprimer", "recents_vider"})
    EXPECT_TRUE(b.d.est_enregistree(n)) << n;
  for (const char* n : {"enregistrer_texte", "choisir_fichier_cfg", "recents_ouvrir"})
    EXPECT_FALSE(b.d.est_enregistree(n)) << n;

  // The program's own registration has every service, so all eight commands exist.
  Banc complet;
  enregistrer_commandes_reglages(complet.d);
  for (const char* n : {"cfg_ecrire", "choisir_langue", "recents_lire", "recents_supprimer", "recents_vider",
                        "enregistrer_texte", "choisir_fichier_cfg", "recents_ouvrir"})
    EXPECT_TRUE(complet.d.est_enregistree(n)) << n;
}
