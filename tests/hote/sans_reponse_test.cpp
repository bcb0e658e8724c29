// The offer made for an editor whose page stopped answering or whose process ended: its box,
// what it says of the work at stake, and what each answer does.
#include "hote/sans_reponse.hpp"

#include <gtest/gtest.h>

namespace {

using vm::fichiers::ResultatDialogue;
using vm::hote::SituationDocument;
using Role = ResultatDialogue::Role;

struct BancSansReponse {
  std::vector<std::string> actions;
  std::vector<vm::fichiers::DemandeMessage> questions;
  ResultatDialogue reponse;
  vm::hote::ActionsSansReponse a{
      [this](const std::string& e, bool reprise) { actions.push_back("recharger " + e + (reprise ? " reprise" : "")); },
      [this](const std::string& e) { actions.push_back("patienter " + e); },
      [this](const std::string& e) { actions.push_back("fermer " + e); }};
  vm::hote::ServicesFermeture s{.tr = [](std::string_view t) { return "[" + std::string(t) + "]"; },
                                .question =
                                    [this](const vm::fichiers::DemandeMessage& d) {
                                      questions.push_back(d);
                                      return reponse;
                                    },
                                .lancer = {}};
};

TEST(SansReponse, RechargerOuAttendre) {
  struct Cas {
    ResultatDialogue r;
    std::string attendu;
  } cas[] = {
      {ResultatDialogue::de_libelle("[Recharger]"), "recharger vm-3 reprise"},
      {{Role::ok, ""}, "recharger vm-3 reprise"},
      {ResultatDialogue::de_libelle("[Attendre]"), "patienter vm-3"},
      // A box closed without a choice reloads nothing: the page may still come back.
      {{Role::annuler, ""}, "patienter vm-3"},
      {ResultatDialogue::de_libelle("autre"), "patienter vm-3"},
  };
  for (const auto& c : cas) {
    BancSansReponse b;
    b.reponse = c.r;
    vm::hote::proposer_rechargement("vm-3", SituationDocument{.modifie = true, .copie = true}, b.a, b.s);
    EXPECT_EQ(b.actions, std::vector<std::string>{c.attendu}) << c.r.libelle;
    ASSERT_EQ(b.questions.size(), 1u);
    EXPECT_EQ(b.questions[0].titre, "Velmora");
    EXPECT_EQ(b.questions[0].message, std::string("[") + vm::hote::MESSAGE_SANS_REPONSE + "]");
    EXPECT_EQ(b.questions[0].libelles, (std::vector<std::string>{"[Recharger]", "[Attendre]"}));
    // Return waits: a reload would drop what was typed since the last copy.
    EXPECT_EQ(b.questions[0].defaut, std::optional<std::size_t>(1));
    // The box holds no watch of its own, or it would read as the page answering.
    EXPECT_FALSE(b.questions[0].retient_veille);
  }
}

// The offer asks, while it is open, whether the page is still silent, for its own window.
TEST(SansReponse, LaPropositionSeFermeQuandLaPageRepond) {
  BancSansReponse b;
  bool muette = true;
  std::vector<std::string> demandees;
  b.a.toujours_muette = [&](const std::string& e) {
    demandees.push_back(e);
    return muette;
  };
  b.reponse = {Role::annuler, ""};
  vm::hote::proposer_rechargement("vm-3", SituationDocument{.modifie = true}, b.a, b.s);
  ASSERT_EQ(b.questions.size(), 1u);
  ASSERT_TRUE(b.questions[0].toujours_utile);
  EXPECT_TRUE(b.questions[0].toujours_utile());
  muette = false;
  EXPECT_FALSE(b.questions[0].toujours_utile());
  EXPECT_EQ(demandees, (std::vector<std::string>{"vm-3", "vm-3"}));
  // Closed that way, the window stays as it is.
  EXPECT_EQ(b.actions, std::vector<std::string>{"patienter vm-3"});
}

// The box never promises a copy that does not exist: without one it says every unsaved
// change is lost, and the reload takes no copy back; an unmodified window loses nothing.
TEST(SansReponse, LeMessageDitCeQuiSeraPerdu) {
  struct Cas {
    SituationDocument situation;
    const char* message;
    const char* arret;
    std::string action;
  } cas[] = {
      {{.modifie = true, .copie = true}, vm::hote::MESSAGE_SANS_REPONSE, vm::hote::MESSAGE_ARRET, "recharger vm-1 reprise"},
      {{.modifie = true, .copie = false}, vm::hote::MESSAGE_SANS_REPONSE_SANS_COPIE, vm::hote::MESSAGE_ARRET_SANS_COPIE,
       "recharger vm-1"},
      // A copy left beside an unmodified window is not taken back behind the teacher's back.
      {{.modifie = false, .copie = true}, vm::hote::MESSAGE_SANS_REPONSE_INTACT, vm::hote::MESSAGE_ARRET_INTACT,
       "recharger vm-1"},
      {{.modifie = false, .copie = false}, vm::hote::MESSAGE_SANS_REPONSE_INTACT, vm::hote::MESSAGE_ARRET_INTACT,
       "recharger vm-1"},
  };
  for (const auto& c : cas) {
    BancSansReponse b;
    b.reponse = ResultatDialogue::de_libelle("[Recharger]");
    vm::hote::proposer_rechargement("vm-1", c.situation, b.a, b.s);
    vm::hote::annoncer_arret("vm-1", c.situation, b.a, b.s);
    ASSERT_EQ(b.questions.size(), 2u);
    EXPECT_EQ(b.questions[0].message, std::string("[") + c.message + "]");
    EXPECT_EQ(b.questions[1].message, std::string("[") + c.arret + "]");
    EXPECT_EQ(b.actions, (std::vector<std::string>{c.action, c.action}));
  }
}

// An ended process: "Recharger" or "Fermer"; closing the box leaves the window as it is.
TEST(SansReponse, ArretRechargerOuFermer) {
  struct Cas {
    ResultatDialogue r;
    std::vector<std::string> attendu;
  } cas[] = {
      {ResultatDialogue::de_libelle("[Recharger]"), {"recharger vm-2 reprise"}},
      {{Role::ok, ""}, {"recharger vm-2 reprise"}},
      {ResultatDialogue::de_libelle("[Fermer]"), {"fermer vm-2"}},
      {{Role::annuler, ""}, {}},
      {ResultatDialogue::de_libelle("autre"), {}},
  };
  for (const auto& c : cas) {
    BancSansReponse b;
    b.reponse = c.r;
    vm::hote::annoncer_arret("vm-2", SituationDocument{.modifie = true, .copie = true}, b.a, b.s);
    EXPECT_EQ(b.actions, c.attendu) << c.r.libelle;
    ASSERT_EQ(b.questions.size(), 1u);
    EXPECT_EQ(b.questions[0].libelles, (std::vector<std::string>{"[Recharger]", "[Fermer]"}));
  }
}

// The situation is that of the file the window holds now.
TEST(SansReponse, SituationDuDocumentTenuMaintenant) {
  vm::hote::Etat etat;
  std::vector<std::string> demandes;
  auto copie = [&](const std::string& c) {
    demandes.push_back(c);
    return c == "/c/C.jqz";
  };
  auto s = vm::hote::situation_de(etat, "vm-0", copie);
  EXPECT_FALSE(s.modifie);
  EXPECT_FALSE(s.copie);
  etat.noter_document("vm-0", "/c/A.jqz");
  etat.noter_modifie("vm-0", true);
  EXPECT_FALSE(vm::hote::situation_de(etat, "vm-0", copie).copie);
  etat.noter_document("vm-0", "/c/C.jqz");
  s = vm::hote::situation_de(etat, "vm-0", copie);
  EXPECT_TRUE(s.modifie);
  EXPECT_TRUE(s.copie);
  etat.noter_document("vm-0", std::nullopt);
  EXPECT_FALSE(vm::hote::situation_de(etat, "vm-0", copie).copie);
  EXPECT_EQ(demandes, (std::vector<std::string>{"/c/A.jqz", "/c/C.jqz"}));
}

}  // namespace
