/*
 * Checks how the AI settings are read, written and used before a call, by sending the commands
 * ia_lire, ia_ecrire and ia_appeler to a test bench with its own temporary folder and an in-memory
 * keyring. A write puts the key in the keyring when there is one and in ia.json otherwise, and a
 * read joins the two again. A file that cannot be read is moved aside rather than overwritten. The
 * last tests call the request functions directly and cover refusals that must come before any
 * network use.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <memory>

#include "ia/appel_ia.hpp"
#include "ia/commandes_ia.hpp"
#include "ia/reglages_ia.hpp"
#include "reglages_outils.hpp"

// A namespace of its own: test files compiled in the same batch have a `DossierTemporaire`,
// a `Reponse` and a `lire` of their own.
namespace {
namespace essai_ia {

namespace fs = std::filesystem;
using reglages_essais::appeler;
using reglages_essais::Banc;
using reglages_essais::DossierTemporaire;
using reglages_essais::ecrire;
using reglages_essais::lire;
using reglages_essais::Reponse;
using namespace vm::ia;
using vm::hote::json;

// A keyring held in memory; `present` false stands for a session with no Secret Service.
struct TrousseauFactice : Trousseau {
  bool present = true;
  // No value means no item is stored, which differs from an item holding an empty string; the
  // removal test relies on that difference.
  std::optional<std::string> cle;
  // Counts attempts, refused ones included, so zero proves that nobody even tried to write.
  int ecritures = 0;
  // Two kinds of nothing: nullopt when there is no keyring at all, and an empty string when the
  // keyring answers but holds no key. The caller needs the first to know that the file must hold
  // the key.
  std::optional<std::string> lire() override {
    if (!present) return std::nullopt;
    return cle.value_or("");
  }
  bool ecrire(const std::string& c) override {
    ++ecritures;
    if (!present) return false;
    cle = c;
    return true;
  }
  bool effacer() override {
    if (!present) return false;
    cle.reset();
    return true;
  }
};

// A bench with the AI commands registered over a temporary folder. The order of the fields
// matters: `dossier` is built from `t`, and `fichier` from `dossier`, so they must stay declared
// in that order.
struct BancIa : Banc {
  DossierTemporaire t;
  fs::path dossier = t / "config" / "Velmora";
  fs::path fichier = dossier / "ia.json";
  bool sans_dossier = false;
  std::shared_ptr<TrousseauFactice> trousseau = std::make_shared<TrousseauFactice>();

  BancIa() {
    ServicesIa s;
    // The lambda reads the fields at the time of each call, so a test may change `dossier` or set
    // `sans_dossier` after construction. It holds `this`, so the bench must not be copied or
    // moved.
    s.dossier = [this]() -> vm::reglages::Dossier {
      if (sans_dossier) return std::nullopt;
      return dossier;
    };
    s.trousseau = [this] { return trousseau; };
    enregistrer_commandes_ia(d, s);
  }
  // A refused command is recorded as a failure before its text is parsed, so the message shows up
  // in the report.
  json lire_ia() {
    Reponse r = appeler(d, "ia_lire", json::object());
    EXPECT_TRUE(r.ok) << r.texte;
    return json::parse(r.texte);
  }
  Reponse ecrire_ia(const json& cfg) { return appeler(d, "ia_ecrire", {{"cfg", cfg}}); }
};

const json DEFAUTS = {{"mode", ""}, {"endpoint", ""}, {"modele", ""}, {"cle", ""}, {"historique", json::array()}};

// Merge patch rules apply: an array replaces the old one whole, and a null would remove the key
// instead of setting it. Cases needing a null are therefore written without this helper.
json avec(json base, const json& changes) {
  base.merge_patch(changes);
  return base;
}

// Masking with 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file
// type, so a result of 0600 also means none of those three is set.
unsigned mode_de(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// The text form of a valid entry. It is placed before a bad one to show that a single bad entry
// rejects the whole file instead of being dropped from the list.
const std::string ENTREE = R"({"module":"jquiz","niveau":"4e","theme":"past","nombre":10,"date":"2025-01-02"})";

TEST(IaReglages, TableDeLecture) {
  const json entree = {{"module", "jquiz"}, {"niveau", "4e"}, {"theme", "past"}, {"nombre", 10}, {"date", "2025-01-02"}};
  // The upper cases are accepted: extra keys are ignored, missing ones take their default, and an
  // array gives the fields by position. The others must be refused whole, even when `mode` itself
  // was good. For instance 4294967296 is 2^32, one more than an unsigned 32-bit number holds.
  const struct {
    const char* nom;
    std::string texte;
    json attendu;
  } cas[] = {
      {"seul le mode", R"({"mode":"ollama"})", avec(DEFAUTS, {{"mode", "ollama"}})},
      {"blancs autour", " \n\t{\"modele\":\" m \"}\r\n ", avec(DEFAUTS, {{"modele", " m "}})},
      {"clés en trop, en tête et dans l'historique",
       R"({"langue":"fr","mode":"claude","historique":[{"module":"jquiz","niveau":"4e","theme":"past","nombre":10,"date":"2025-01-02","texte":"t","langue":"fr"}]})",
       avec(DEFAUTS, {{"mode", "claude"}, {"historique", json::array({entree})}})},
      {"forme tableau", R"(["albert","e","m","k",[["jquiz","4e","past",10,"2025-01-02"]]])",
       {{"mode", "albert"}, {"endpoint", "e"}, {"modele", "m"}, {"cle", "k"}, {"historique", json::array({entree})}}},
      {"tableau court", R"(["openai","x"])", avec(DEFAUTS, {{"mode", "openai"}, {"endpoint", "x"}})},
      {"marque d'ordre des octets", "\xEF\xBB\xBF{\"mode\":\"ollama\"}", DEFAUTS},
      {"texte après l'objet", R"({"mode":"ollama"} x)", DEFAUTS},
      {"deux objets", R"({"mode":"ollama"}{})", DEFAUTS},
      {"clé en double", R"({"mode":"ollama","mode":"albert"})", DEFAUTS},
      {"clé en double dans une entrée",
       R"({"mode":"a","historique":[{"module":"j","module":"k","niveau":"4e","theme":"t","nombre":1,"date":"d"}]})",
       DEFAUTS},
      {"nombre négatif", R"({"mode":"a","historique":[)" + ENTREE + R"(,{"module":"j","niveau":"4e","theme":"t","nombre":-1,"date":"d"}]})", DEFAUTS},
      {"nombre fractionnaire", R"({"historique":[{"module":"j","niveau":"4e","theme":"t","nombre":1.5,"date":"d"}]})", DEFAUTS},
      {"nombre trop grand", R"({"historique":[{"module":"j","niveau":"4e","theme":"t","nombre":4294967296,"date":"d"}]})", DEFAUTS},
      {"date absente", R"({"mode":"a","historique":[{"module":"j","niveau":"4e","theme":"t","nombre":1}]})", DEFAUTS},
      {"entrée tableau de quatre", R"({"historique":[["j","4e","t",1]]})", DEFAUTS},
      {"tableau de six", R"(["a","","","",[],"x"])", DEFAUTS},
      {"mode nul", R"({"mode":null})", DEFAUTS},
      {"mode nombre", R"({"mode":3})", DEFAUTS},
      {"historique objet", R"({"historique":{}})", DEFAUTS},
      {"UTF-8 invalide", "{\"mode\":\"\xC3\x28\"}", DEFAUTS},
      {"tronqué", R"({"mode":"ollama")", DEFAUTS},
      {"vide", "", DEFAUTS},
      {"trop imbriqué", R"({"x":)" + std::string(200, '[') + std::string(200, ']') + "}", DEFAUTS},
  };
  for (const auto& c : cas) {
    BancIa b;
    // Without a keyring the answer must say that the key is stored in the file, hence the
    // `stockageCle` added to each expected value below.
    b.trousseau->present = false;
    ecrire(b.fichier, c.texte);
    json attendu = c.attendu;
    attendu["stockageCle"] = "fichier";
    // Every file read as the defaults is one this version cannot read: it goes aside whole.
    const bool illisible = c.attendu == DEFAUTS;
    if (illisible) attendu["fichierMisDeCote"] = "ia.json.illisible";
    // This read must come first: it is what moves an unreadable file aside, and the next two lines
    // check the result on disk.
    EXPECT_EQ(b.lire_ia(), attendu) << c.nom;
    EXPECT_EQ(fs::exists(b.fichier), !illisible) << c.nom;
    // In both outcomes the bytes are those first written: reading neither reformats a good file
    // nor alters a damaged one.
    EXPECT_EQ(lire(illisible ? b.dossier / "ia.json.illisible" : b.fichier), c.texte) << c.nom;
  }
}

// A damaged or older ia.json still holds the teacher's key and history: it is kept aside
// before anything is written over it, and the page is told once.
TEST(IaReglages, UnFichierIllisibleEstGardeDeCoteAvantToutEcrasement) {
  const std::string cle = R"("cle":"sk-secret-123")";
  const std::string histo = R"("historique":[{"module":"jquiz","niveau":"4e","theme":"past","nombre":"10","date":"d"}])";
  const std::string complet = R"({"mode":"openai",)" + cle + "," + histo + "}";
  // All three keep the key readable as text, near the start. The second loses its last 20
  // characters; the third has 16 bytes replaced by NUL from offset 60, after the key, with the
  // length unchanged.
  const struct {
    const char* nom;
    std::string texte;
  } cas[] = {
      {"nombre en texte (ancienne version)", complet},
      {"tronqué", complet.substr(0, complet.size() - 20)},
      {"octets nuls dans l'historique", complet.substr(0, 60) + std::string(16, '\0') + complet.substr(76)},
  };
  for (const auto& c : cas) {
    // With false, nothing has read the file before the write, so `ia_ecrire` must set it aside by
    // itself and not count on an earlier `ia_lire`.
    for (bool lire_d_abord : {true, false}) {
      BancIa b;
      b.trousseau->present = false;
      ecrire(b.fichier, c.texte);
      if (lire_d_abord) {
        EXPECT_EQ(b.lire_ia()["fichierMisDeCote"], "ia.json.illisible") << c.nom;
        // The first read moved the file away, so this one finds none and has nothing to report.
        EXPECT_FALSE(b.lire_ia().contains("fichierMisDeCote")) << c.nom << ": told once";
      }
      Reponse r = b.ecrire_ia(avec(DEFAUTS, {{"mode", "ollama"}}));
      ASSERT_TRUE(r.ok) << c.nom << " " << r.texte;
      EXPECT_EQ(lire(b.dossier / "ia.json.illisible"), c.texte) << c.nom;
      EXPECT_NE(lire(b.dossier / "ia.json.illisible").value_or("").find("sk-secret-123"), std::string::npos);
      EXPECT_EQ(b.lire_ia()["mode"], "ollama") << c.nom;
      // A second damaged file does not take the first one's place.
      ecrire(b.fichier, "{");
      // The first name is taken, so the second file gets the suffix -2 and the copy holding the
      // key stays as it was.
      EXPECT_EQ(b.lire_ia()["fichierMisDeCote"], "ia.json.illisible-2") << c.nom;
      EXPECT_EQ(lire(b.dossier / "ia.json.illisible"), c.texte) << c.nom;
    }
  }
}

TEST(IaReglages, SansFichierNiDossier) {
  BancIa b;
  // Keyring storage is announced even with no key stored: it tells where a key would go. Reading
  // creates no folder either, as the next line checks.
  EXPECT_EQ(b.lire_ia(), avec(DEFAUTS, {{"stockageCle", "trousseau"}}));
  EXPECT_FALSE(fs::exists(b.dossier));
  b.sans_dossier = true;
  EXPECT_EQ(b.lire_ia(), avec(DEFAUTS, {{"stockageCle", "trousseau"}}));
  // Without a data folder a read can still answer the defaults, but a write has nowhere to go and
  // must say so instead of seeming to succeed.
  Reponse r = b.ecrire_ia(DEFAUTS);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "dossier de données introuvable");
}

TEST(IaReglages, OctetsEcritsEtDroits) {
  BancIa b;
  b.trousseau->present = false;
  // An older file readable by others: the new one is the owner's alone.
  ecrire(b.fichier, "{}");
  ::chmod(b.fichier.c_str(), 0644);
  // Values chosen for the edges of the writer: quotes, a backslash, control characters, an emoji,
  // DEL and 4294967295, the largest 32-bit count. The `texte` and `langue` keys must not reach the
  // file.
  const json cfg = {{"mode", "autre"},
                    {"endpoint", "https://h/\"q\"\\"},
                    {"modele", " m\t\x01\x1f\b\f\n\r "},
                    {"cle", "clé😀/\x7f"},
                    {"historique",
                     json::array({{{"module", "jquiz"}, {"niveau", "4e"}, {"theme", "Noël « x »"}, {"nombre", 4294967295u},
                                   {"date", "2025-01-02"}, {"texte", "gone"}, {"langue", "fr"}},
                                  {{"module", "jtl"}, {"niveau", "SEGPA"}, {"theme", ""}, {"nombre", 0}, {"date", ""}}})}};
  Reponse r = b.ecrire_ia(cfg);
  ASSERT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, "null");
  // Compared byte for byte, so key order, the two-space indent and the lack of a final newline all
  // count. Control characters below 0x20 are escaped, while DEL, the slash and non-ASCII text are
  // written as they are.
  const std::string attendu =
      "{\n"
      "  \"mode\": \"autre\",\n"
      "  \"endpoint\": \"https://h/\\\"q\\\"\\\\\",\n"
      "  \"modele\": \" m\\t\\u0001\\u001f\\b\\f\\n\\r \",\n"
      "  \"cle\": \"clé😀/\x7f\",\n"
      "  \"historique\": [\n"
      "    {\n"
      "      \"module\": \"jquiz\",\n"
      "      \"niveau\": \"4e\",\n"
      "      \"theme\": \"Noël « x »\",\n"
      "      \"nombre\": 4294967295,\n"
      "      \"date\": \"2025-01-02\"\n"
      "    },\n"
      "    {\n"
      "      \"module\": \"jtl\",\n"
      "      \"niveau\": \"SEGPA\",\n"
      "      \"theme\": \"\",\n"
      "      \"nombre\": 0,\n"
      "      \"date\": \"\"\n"
      "    }\n"
      "  ]\n"
      "}";
  EXPECT_EQ(lire(b.fichier), attendu);
  EXPECT_EQ(mode_de(b.fichier), 0600u);
  // Read back, the extra keys are gone and every value is as sent.
  json relu = cfg;
  for (auto& e : relu["historique"]) {
    e.erase("texte");
    e.erase("langue");
  }
  relu["stockageCle"] = "fichier";
  EXPECT_EQ(b.lire_ia(), relu);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(b.dossier), fs::directory_iterator()), 1);
}

TEST(IaReglages, HistoriqueVideEtDossiersCrees) {
  BancIa b;
  b.dossier = b.t / "a" / "b" / "c" / "Velmora";
  b.fichier = b.dossier / "ia.json";
  // A one-element array fills `mode` by position and leaves the other fields at their defaults.
  // The missing parent folders must be created on the way.
  ASSERT_TRUE(b.ecrire_ia(json::array({"ollama"})).ok);
  EXPECT_EQ(lire(b.fichier),
            "{\n  \"mode\": \"ollama\",\n  \"endpoint\": \"\",\n  \"modele\": \"\",\n  \"cle\": \"\",\n  \"historique\": []\n}");
  EXPECT_EQ(mode_de(b.fichier), 0600u);
}

TEST(IaReglages, QuinzeEntreesGardees) {
  BancIa b;
  json historique = json::array();
  for (int i = 0; i < 15; ++i)
    historique.push_back({{"module", "jmix"}, {"niveau", "5e"}, {"theme", "t" + std::to_string(i)}, {"nombre", i}, {"date", "d"}});
  // The command must neither shorten nor reorder the list: the themes run from t0 to t14, so a
  // lost or moved entry would show.
  ASSERT_TRUE(b.ecrire_ia({{"historique", historique}}).ok);
  const json lu = b.lire_ia();
  EXPECT_EQ(lu["historique"], historique);
}

TEST(IaReglages, ArgumentRefuseFichierIntact) {
  BancIa b;
  ecrire(b.fichier, R"({"mode":"ollama"})");
  const json entree_negative = {{"module", "j"}, {"niveau", "4e"}, {"theme", "t"}, {"nombre", -1}, {"date", "d"}};
  const struct {
    json cfg;
    std::string detail;
  } cas[] = {
      {{{"historique", json::array({entree_negative})}}, "invalid value: integer `-1`, expected u32"},
      {{{"mode", nullptr}}, "invalid type: null, expected a string"},
      {{{"historique", json::array({{{"module", "j"}}})}}, "missing field `niveau`"},
      {json::array({"a", "b", "c", "d", json::array(), "f"}), "invalid length 6, expected struct IaConfig with 5 elements"},
      {"ollama", "invalid type: string \"ollama\", expected struct IaConfig"},
      {{{"historique", "x"}}, "invalid type: string \"x\", expected a sequence"},
  };
  for (const auto& c : cas) {
    Reponse r = b.ecrire_ia(c.cfg);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, "invalid args `cfg` for command `ia_ecrire`: " + c.detail);
    // The argument is checked in full before anything is written, so a refusal leaves the earlier
    // settings byte for byte.
    EXPECT_EQ(lire(b.fichier), R"({"mode":"ollama"})");
  }
  Reponse manque = appeler(b.d, "ia_ecrire", json::object());
  EXPECT_EQ(manque.texte, "invalid args `cfg` for command `ia_ecrire`: command ia_ecrire missing required key cfg");
  EXPECT_EQ(b.trousseau->ecritures, 0);
}

TEST(IaReglages, CleDansLeTrousseau) {
  BancIa b;
  ASSERT_TRUE(b.ecrire_ia({{"mode", "openai"}, {"modele", "gpt"}, {"cle", "sk-secret"}}).ok);
  EXPECT_EQ(b.trousseau->cle, "sk-secret");
  EXPECT_EQ(lire(b.fichier)->find("sk-secret"), std::string::npos);
  // The field stays in the file, but empty, so the layout is the same wherever the key is stored.
  EXPECT_EQ(json::parse(*lire(b.fichier))["cle"], "");
  json lu = b.lire_ia();
  EXPECT_EQ(lu["cle"], "sk-secret");
  EXPECT_EQ(lu["stockageCle"], "trousseau");
  // Before a call the key comes from the keyring, except for the local server.
  EXPECT_EQ(reglages_pour_appel(b.dossier, *b.trousseau).cle, "sk-secret");
  // An empty key removes the item.
  ASSERT_TRUE(b.ecrire_ia({{"mode", "openai"}, {"cle", ""}}).ok);
  // The item must be gone, not stored as an empty string, which `has_value` would still report.
  EXPECT_FALSE(b.trousseau->cle.has_value());
  EXPECT_EQ(b.lire_ia()["cle"], "");
}

TEST(IaReglages, SansTrousseauLaCleResteDansLeFichier) {
  BancIa b;
  b.trousseau->present = false;
  ASSERT_TRUE(b.ecrire_ia({{"mode", "claude"}, {"cle", "sk-fichier"}}).ok);
  EXPECT_EQ(json::parse(*lire(b.fichier))["cle"], "sk-fichier");
  EXPECT_EQ(mode_de(b.fichier), 0600u);
  json lu = b.lire_ia();
  EXPECT_EQ(lu["cle"], "sk-fichier");
  EXPECT_EQ(lu["stockageCle"], "fichier");
  EXPECT_EQ(reglages_pour_appel(b.dossier, *b.trousseau).cle, "sk-fichier");

  // The keyring comes back: the file's key is still the one answered, and moves at the next write.
  b.trousseau->present = true;
  // An older key in the keyring must not win over the one in the file, which was saved later,
  // while the keyring was away.
  b.trousseau->cle = "ancienne";
  EXPECT_EQ(b.lire_ia()["cle"], "sk-fichier");
  // Writing back what was read is enough to move the key: it goes to the keyring, replacing the
  // old one, and is blanked in the file. The extra `stockageCle` in the answer is ignored.
  ASSERT_TRUE(b.ecrire_ia(b.lire_ia()).ok);
  EXPECT_EQ(b.trousseau->cle, "sk-fichier");
  EXPECT_EQ(json::parse(*lire(b.fichier))["cle"], "");
}

TEST(IaReglages, OllamaNeLitPasLaCle) {
  BancIa b;
  b.trousseau->cle = "k";
  ecrire(b.fichier, R"({"mode":"ollama"})");
  // The keyring does hold a key, yet the ollama mode gets an empty one; the same keyring under
  // albert, below, gives it.
  EXPECT_EQ(reglages_pour_appel(b.dossier, *b.trousseau).cle, "");
  ecrire(b.fichier, R"({"mode":"albert"})");
  EXPECT_EQ(reglages_pour_appel(b.dossier, *b.trousseau).cle, "k");
}

// Every failure decided before any network use.
TEST(IaAppel, RefusAvantLeReseau) {
  const std::string coller =
      "Le mode « coller le prompt » n'appelle pas l'IA. Choisissez un service (Ollama, Albert, OpenAI, Claude, "
      "Gemini, Mistral ou Autre) dans les réglages.";
  const std::string adresse =
      "Adresse du service : elle doit commencer par https:// (exemple : https://api.example.com/v1/chat/completions).";
  const std::string modele =
      "Indiquez le nom du modèle dans les réglages (exemple : gpt-4o-mini pour OpenAI, mistral-small-latest pour Mistral).";
  const std::string modele_claude =
      "Indiquez le nom du modèle dans les réglages (exemple pour Claude : claude-haiku-5-5).";
  const std::string controle = "clé ou modèle invalide : caractère de contrôle";
  // Every service points at a closed port: a call that went out would fail otherwise.
  OptionsAppel options{{"127.0.0.1:9", "127.0.0.1:9", "127.0.0.1:9", "127.0.0.1:9", "127.0.0.1:9"}, std::nullopt};
  // The rows also fix the order of the checks: a bad address with an empty model gives the address
  // message, so the address comes first. Mode names are case-sensitive, so "Ollama" counts as no
  // service, and a model made only of Unicode spaces counts as empty.
  const struct {
    IaConfig reglages;
    std::string attendu;
  } cas[] = {
      {{"coller", "", "m", "", {}}, coller},
      {{"", "", "m", "", {}}, coller},
      {{"Ollama", "", "m", "", {}}, coller},
      {{"openai", "", "   ", "", {}}, modele},
      {{"gemini", "", "", "", {}}, modele},
      {{"mistral", "", "\u3000\u00a0", "", {}}, modele},
      {{"autre", " https://h/v1 ", "", "", {}}, modele},
      {{"claude", "", " ", "k", {}}, modele_claude},
      {{"autre", "http://192.168.1.5:8080/v1", "", "", {}}, adresse},
      {{"autre", "HTTP://127.0.0.1/v1", "m", "", {}}, adresse},
      {{"autre", "", "m", "", {}}, adresse},
      {{"openai", "", "gpt\n", "", {}}, controle},
      {{"openai", "", "gpt", "sk\r\nX-Autre: 1", {}}, controle},
      {{"claude", "", "c", "k\x7f", {}}, controle},
      {{"albert", "", "m\xC2\x85", "", {}}, controle},
  };
  for (const auto& c : cas) {
    IssueAppel r = ia_appeler_avec(c.reglages, {"s", "u"}, options);
    EXPECT_FALSE(r.ok) << c.reglages.mode << " " << c.reglages.modele;
    EXPECT_EQ(r.texte, c.attendu) << c.reglages.mode << " " << c.reglages.modele;
  }
}

TEST(IaAppel, AdresseAutre) {
  // Plain http is accepted only for a loopback host, compared as a whole: localhost, 127.x.x.x or
  // [::1]. A name that merely begins like one, or puts it before an @, is refused. With https the
  // host is not limited in this way. The scheme must be in lower case, and outer blanks, the
  // no-break space included, are removed from the result.
  const struct {
    const char* adresse;
    std::optional<std::string> attendu;
  } cas[] = {
      {"http://localhost.evil.example/v1", std::nullopt},
      {"http://localhost@evil.example/v1", std::nullopt},
      {"http://127.0.0.1.nip.io/v1", std::nullopt},
      {"HTTP://127.0.0.1/v1", std::nullopt},
      {"Https://h/v1", std::nullopt},
      {"http://10.0.0.1/v1", std::nullopt},
      {"http://[::2]/v1", std::nullopt},
      {"http://[::ffff:127.0.0.1]/v1", std::nullopt},
      {"ftp://localhost/v1", std::nullopt},
      {"http://", std::nullopt},
      {"https://", std::nullopt},
      {"https://h h/v1", std::nullopt},
      {"localhost:11434", std::nullopt},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {"http://127.5.6.7", "http://127.5.6.7"},
      {"http://localhost:1234/v1/chat/completions", "http://localhost:1234/v1/chat/completions"},
      {"http://127.0.0.1:8080/v1", "http://127.0.0.1:8080/v1"},
      {" \u00a0https://api.example.org/v1/chat/completions\n", "https://api.example.org/v1/chat/completions"},
      {"https://localhost@evil.example/v1", "https://localhost@evil.example/v1"},
  };
  for (const auto& c : cas) EXPECT_EQ(adresse_autre(c.adresse), c.attendu) << c.adresse;
}

TEST(IaAppel, ArgumentReqRefuse) {
  BancIa b;
  // The paste mode is set so that the valid request at the end stops at the settings and never
  // reaches the network.
  ecrire(b.fichier, R"({"mode":"coller"})");
  const struct {
    json req;
    std::string detail;
  } cas[] = {
      {{{"systeme", "s"}}, "missing field `utilisateur`"},
      {{{"systeme", 1}, {"utilisateur", "u"}}, "invalid type: integer `1`, expected a string"},
      {json::array({"s"}), "invalid length 1, expected struct IaRequete with 2 elements"},
      {"s", "invalid type: string \"s\", expected struct IaRequete"},
  };
  for (const auto& c : cas) {
    Reponse r = appeler(b.d, "ia_appeler", {{"req", c.req}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, "invalid args `req` for command `ia_appeler`: " + c.detail);
  }
  // A good request reaches the settings, whose paste mode makes no call.
  Reponse r = appeler(b.d, "ia_appeler", {{"req", json::array({"s", "u"})}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.texte.starts_with("Le mode « coller le prompt »")) << r.texte;
}

}  // namespace essai_ia
}  // namespace
