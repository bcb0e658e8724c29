// The offer made for an editor whose page stopped answering: its box and what each answer does.
#include "hote/sans_reponse.hpp"

#include <gtest/gtest.h>

namespace {

using vm::fichiers::ResultatDialogue;
using Role = ResultatDialogue::Role;

TEST(SansReponse, RechargerOuAttendre) {
  struct Cas {
    ResultatDialogue r;
    std::string attendu;
  } cas[] = {
      {ResultatDialogue::de_libelle("[Recharger]"), "recharger vm-3"},
      {{Role::ok, ""}, "recharger vm-3"},
      {ResultatDialogue::de_libelle("[Attendre]"), "patienter vm-3"},
      // A box closed without a choice reloads nothing: the page may still come back.
      {{Role::annuler, ""}, "patienter vm-3"},
      {ResultatDialogue::de_libelle("autre"), "patienter vm-3"},
  };
  for (const auto& c : cas) {
    std::vector<std::string> actions;
    std::vector<vm::fichiers::DemandeMessage> questions;
    vm::hote::ActionsSansReponse a{[&](const std::string& e) { actions.push_back("recharger " + e); },
                                   [&](const std::string& e) { actions.push_back("patienter " + e); }};
    vm::hote::ServicesFermeture s{.tr = [](std::string_view t) { return "[" + std::string(t) + "]"; },
                                  .question =
                                      [&](const vm::fichiers::DemandeMessage& d) {
                                        questions.push_back(d);
                                        return c.r;
                                      },
                                  .lancer = {}};
    vm::hote::proposer_rechargement("vm-3", a, s);
    EXPECT_EQ(actions, std::vector<std::string>{c.attendu}) << c.r.libelle;
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].titre, "Velmora");
    EXPECT_EQ(questions[0].message, std::string("[") + vm::hote::MESSAGE_SANS_REPONSE + "]");
    EXPECT_EQ(questions[0].libelles, (std::vector<std::string>{"[Recharger]", "[Attendre]"}));
  }
}

}  // namespace
