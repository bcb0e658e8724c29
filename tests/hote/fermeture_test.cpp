// The close protocol in process: the hook's decision, the question and each answer, and the
// two page commands, with the box and the windows replaced by recorders.
#include "hote/fermeture.hpp"

#include <gtest/gtest.h>

#include <deque>

#include "reglages_outils.hpp"

namespace {

using vm::fichiers::ResultatDialogue;
using vm::hote::Choix;
using Role = ResultatDialogue::Role;

TEST(Fermeture, ClasserReponse) {
  struct Cas {
    ResultatDialogue r;
    Choix attendu;
  } cas[] = {
      {{Role::oui, ""}, Choix::enregistrer},
      {{Role::non, ""}, Choix::ne_pas_enregistrer},
      {{Role::annuler, ""}, Choix::annuler},
      {{Role::ok, ""}, Choix::annuler},
      {ResultatDialogue::de_libelle("Save"), Choix::enregistrer},
      {ResultatDialogue::de_libelle("Don't save"), Choix::ne_pas_enregistrer},
      {ResultatDialogue::de_libelle("Cancel"), Choix::annuler},
      {ResultatDialogue::de_libelle("autre"), Choix::annuler},
      {ResultatDialogue::de_libelle(""), Choix::annuler},
  };
  for (const auto& c : cas) EXPECT_EQ(vm::hote::classer_reponse(c.r, "Save", "Don't save"), c.attendu) << c.r.libelle;
  // A text equal to both is taken as save (compared with the save text first).
  EXPECT_EQ(vm::hote::classer_reponse(ResultatDialogue::de_libelle("X"), "X", "X"), Choix::enregistrer);
}

struct BancFermeture {
  std::shared_ptr<vm::hote::Etat> etat = std::make_shared<vm::hote::Etat>();
  std::vector<std::string> actions;
  std::vector<vm::fichiers::DemandeMessage> questions;
  std::deque<ResultatDialogue> reponses;
  std::vector<std::function<void()>> en_attente;  // ask tasks started by the hook

  vm::hote::ActionsFenetres fenetres() {
    return {[this](const std::string& e, const std::string& s) { actions.push_back("evaluer " + e + " " + s); },
            [this](const std::string& e) { actions.push_back("fermer " + e); }};
  }
  vm::hote::ServicesFermeture services() {
    return {.tr = [](std::string_view t) { return "[" + std::string(t) + "]"; },
            .question =
                [this](const vm::fichiers::DemandeMessage& d) {
                  questions.push_back(d);
                  auto r = reponses.front();
                  reponses.pop_front();
                  return r;
                },
            .lancer = [this](std::function<void()> t) { en_attente.push_back(std::move(t)); }};
  }
  // A close request as the window manager sends it: true when the window stays.
  bool fermer(const std::string& etiquette) {
    return vm::hote::fermeture_a_annuler(etat, etiquette, fenetres(), services());
  }
  void repondre(ResultatDialogue r) {
    reponses.push_back(std::move(r));
    auto t = std::move(en_attente.front());
    en_attente.erase(en_attente.begin());
    t();
  }
};

TEST(Fermeture, FenetreJamaisModifieeOuRevenueNonModifieeSeFerme) {
  BancFermeture b;
  EXPECT_FALSE(b.fermer("main"));
  b.etat->noter_modifie("vm-0", true);
  b.etat->noter_modifie("vm-0", false);
  EXPECT_FALSE(b.fermer("vm-0"));
  EXPECT_TRUE(b.en_attente.empty());
}

TEST(Fermeture, QuestionEtSesTroisReponses) {
  BancFermeture b;
  b.etat->noter_modifie("vm-2", true);

  // The box: title, translated message and buttons in the order save, don't save, cancel.
  EXPECT_TRUE(b.fermer("vm-2"));
  ASSERT_EQ(b.en_attente.size(), 1u);
  b.repondre(ResultatDialogue::de_libelle("[Annuler]"));
  ASSERT_EQ(b.questions.size(), 1u);
  const auto& q = b.questions[0];
  EXPECT_EQ(q.titre, "Velmora");
  EXPECT_EQ(q.message, std::string("[") + vm::hote::MESSAGE_FERMETURE + "]");
  EXPECT_EQ(q.boutons, vm::fichiers::Boutons::oui_non_annuler_perso);
  EXPECT_EQ(q.libelles, (std::vector<std::string>{"[Enregistrer]", "[Ne pas enregistrer]", "[Annuler]"}));
  EXPECT_TRUE(b.actions.empty());
  EXPECT_TRUE(b.etat->est_modifie("vm-2"));

  // Closed again: asked again. Escape or a closed box read as cancel too.
  EXPECT_TRUE(b.fermer("vm-2"));
  b.repondre({Role::annuler, ""});
  EXPECT_TRUE(b.actions.empty());

  // Save: the page is asked to save then close; nothing changes in the state.
  EXPECT_TRUE(b.fermer("vm-2"));
  b.repondre(ResultatDialogue::de_libelle("[Enregistrer]"));
  EXPECT_EQ(b.actions, std::vector<std::string>{std::string("evaluer vm-2 ") + vm::hote::SCRIPT_ENREGISTRER_PUIS_FERMER});
  EXPECT_FALSE(b.etat->fermeture_permise("vm-2"));
  EXPECT_TRUE(b.etat->est_modifie("vm-2"));

  // Don't save: authorised, and the close request sent again goes through and clears the flag.
  b.actions.clear();
  EXPECT_TRUE(b.fermer("vm-2"));
  b.repondre({Role::non, ""});
  EXPECT_EQ(b.actions, std::vector<std::string>{"fermer vm-2"});
  EXPECT_TRUE(b.etat->fermeture_permise("vm-2"));
  EXPECT_FALSE(b.fermer("vm-2"));
  EXPECT_FALSE(b.etat->est_modifie("vm-2"));
  EXPECT_FALSE(b.etat->une_fenetre_modifiee());
}

TEST(Fermeture, DeuxQuestionsOuvertesChacuneSaReponse) {
  BancFermeture b;
  b.etat->noter_modifie("vm-1", true);
  EXPECT_TRUE(b.fermer("vm-1"));
  EXPECT_TRUE(b.fermer("vm-1"));
  ASSERT_EQ(b.en_attente.size(), 2u);
  b.repondre(ResultatDialogue::de_libelle("[Enregistrer]"));
  b.repondre(ResultatDialogue::de_libelle("[Ne pas enregistrer]"));
  EXPECT_EQ(b.actions, (std::vector<std::string>{std::string("evaluer vm-1 ") + vm::hote::SCRIPT_ENREGISTRER_PUIS_FERMER,
                                                 "fermer vm-1"}));
}

TEST(Fermeture, PageQuiNeRepondPlus) {
  BancFermeture b;
  auto fermer_bloquee = [&](const std::string& e) {
    return vm::hote::fermeture_a_annuler(b.etat, e, b.fenetres(), b.services(), true);
  };
  // Nothing unsaved: it closes at once, as any window.
  EXPECT_FALSE(fermer_bloquee("vm-4"));
  EXPECT_TRUE(b.en_attente.empty());

  // Unsaved: no save is offered (the page could not do it); the box says what is lost.
  b.etat->noter_modifie("vm-4", true);
  EXPECT_TRUE(fermer_bloquee("vm-4"));
  b.repondre(ResultatDialogue::de_libelle("[Annuler]"));
  ASSERT_EQ(b.questions.size(), 1u);
  EXPECT_EQ(b.questions[0].titre, "Velmora");
  EXPECT_EQ(b.questions[0].message, std::string("[") + vm::hote::MESSAGE_FERMETURE_SANS_REPONSE + "]");
  EXPECT_NE(b.questions[0].message.find("copie de secours"), std::string::npos);
  EXPECT_EQ(b.questions[0].boutons, vm::fichiers::Boutons::ok_annuler_perso);
  EXPECT_EQ(b.questions[0].libelles, (std::vector<std::string>{"[Fermer]", "[Annuler]"}));
  // Return cancels: closing and losing the typing is a deliberate choice.
  EXPECT_EQ(b.questions[0].defaut, std::optional<std::size_t>(1));
  EXPECT_TRUE(b.actions.empty());
  EXPECT_FALSE(b.etat->fermeture_permise("vm-4"));

  // "Fermer" (its text or the OK role): authorised and closed, never an evaluation in the page.
  const std::pair<std::string, ResultatDialogue> cas[] = {{"vm-5", ResultatDialogue::de_libelle("[Fermer]")},
                                                          {"vm-6", {Role::ok, ""}}};
  for (const auto& [e, r] : cas) {
    b.actions.clear();
    b.etat->noter_modifie(e, true);
    EXPECT_TRUE(fermer_bloquee(e));
    b.repondre(r);
    EXPECT_EQ(b.actions, std::vector<std::string>{"fermer " + e});
    EXPECT_TRUE(b.etat->fermeture_permise(e));
    EXPECT_FALSE(fermer_bloquee(e));
  }
}

struct BancCommandes : reglages_essais::Banc {
  std::vector<std::string> fermetures;
  BancCommandes() {
    vm::hote::enregistrer_commandes_fermeture(d, [this](vm::hote::Appel&) {
      return vm::hote::ActionsFenetres{[](const std::string&, const std::string&) {},
                                       [this](const std::string& e) { fermetures.push_back(e); }};
    });
  }
};

TEST(Fermeture, EtatModifieEtSesRefus) {
  BancCommandes b;
  EXPECT_EQ(reglages_essais::appeler(b.d, "etat_modifie", {{"modifie", true}}).texte, "null");
  EXPECT_TRUE(b.etat.est_modifie("vm-0"));
  auto r = reglages_essais::appeler(b.d, "etat_modifie", vm::hote::json::object());
  EXPECT_EQ(r.texte,
            "invalid args `modifie` for command `etat_modifie`: command etat_modifie missing required key modifie");
  r = reglages_essais::appeler(b.d, "etat_modifie", {{"modifie", "false"}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(b.etat.est_modifie("vm-0"));
  reglages_essais::appeler(b.d, "etat_modifie", {{"modifie", false}});
  EXPECT_FALSE(b.etat.est_modifie("vm-0"));
  r = reglages_essais::appeler(b.d, "essai_demander_fermeture", {{"x", 1}});
  EXPECT_EQ(r.texte, "réservé aux essais");
  EXPECT_TRUE(b.fermetures.empty());
}

// The file an editor holds is what a reload goes back to: each change replaces it, an empty
// text is an untitled exercise, and a file name's bytes come back exactly.
TEST(Fermeture, DocumentOuvert) {
  BancCommandes b;
  EXPECT_EQ(b.etat.document("vm-0"), std::nullopt);
  struct Cas {
    vm::hote::json chemin;
    std::optional<std::string> attendu;
  };
  const Cas cas[] = {
      {"/cours/A.jqz", "/cours/A.jqz"},
      {"/cours/C.jqz", "/cours/C.jqz"},
      {"", std::nullopt},
      // A name that is not UTF-8 crosses the bridge in its text form.
      {"/cours/\xf4\x8f\xbf\xa9t\xf4\x8f\xbf\xa9.jqz", "/cours/\xe9t\xe9.jqz"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(reglages_essais::appeler(b.d, "document_ouvert", {{"chemin", c.chemin}}).texte, "null");
    ASSERT_TRUE(b.etat.document("vm-0").has_value());
    EXPECT_EQ(*b.etat.document("vm-0"), c.attendu);
  }
  // Refused without a text: what the window held stays.
  EXPECT_FALSE(reglages_essais::appeler(b.d, "document_ouvert", {{"chemin", nullptr}}).ok);
  EXPECT_FALSE(reglages_essais::appeler(b.d, "document_ouvert", vm::hote::json::object()).ok);
  EXPECT_EQ(*b.etat.document("vm-0"), std::optional<std::string>("/cours/\xe9t\xe9.jqz"));
  EXPECT_EQ(b.etat.document("vm-1"), std::nullopt);
}

TEST(Fermeture, FermerFenetreNAutorisePasUneFenetreModifiee) {
  BancCommandes b;
  // Unmodified: authorised and closed.
  EXPECT_EQ(reglages_essais::appeler(b.d, "fermer_fenetre", {}).texte, "null");
  EXPECT_TRUE(b.etat.fermeture_permise("vm-0"));
  EXPECT_EQ(b.fermetures, std::vector<std::string>{"vm-0"});

  // Modified: the close request goes out unauthorised, so the hook asks.
  BancCommandes m;
  reglages_essais::appeler(m.d, "etat_modifie", {{"modifie", true}});
  reglages_essais::appeler(m.d, "fermer_fenetre", {});
  EXPECT_FALSE(m.etat.fermeture_permise("vm-0"));
  EXPECT_EQ(m.fermetures, std::vector<std::string>{"vm-0"});
}

}  // namespace
