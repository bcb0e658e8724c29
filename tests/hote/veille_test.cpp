// The responsiveness watch's bookkeeping on a clock of the test's own: when a page counts as
// silent, when that is reported, and what a page's own box and the teacher's "wait" change.
#include "cadre/veille.hpp"
#include "cadre/boites_script.hpp"

#include <gtest/gtest.h>

namespace {

using vm::cadre::EtatVeille;
using namespace std::chrono_literals;

const EtatVeille::Horloge::time_point T0{};
auto a(std::chrono::milliseconds ms) { return T0 + ms; }

// A loaded page's watch whose question, sent at `envoi`, waits for its answer.
EtatVeille en_attente(std::chrono::milliseconds envoi) {
  EtatVeille e(5s);
  e.activer(true);
  EXPECT_TRUE(e.envoyer(a(envoi)));
  return e;
}

// The same, already reported as silent at 5 s.
EtatVeille signalee() {
  EtatVeille e = en_attente(0s);
  EXPECT_TRUE(e.a_signaler(a(5s)));
  return e;
}

TEST(Veille, AvantLeChargementRienNEstDemandeNiSignale) {
  EtatVeille e(5s);
  EXPECT_FALSE(e.envoyer(a(0s)));
  EXPECT_FALSE(e.silencieuse(a(60s)));
  EXPECT_FALSE(e.a_signaler(a(60s)));
}

TEST(Veille, UnePageQuiRepondNEstJamaisSignalee) {
  EtatVeille e(5s);
  e.activer(true);
  for (auto t = 0s; t < 60s; t += 1s) {
    EXPECT_TRUE(e.envoyer(a(t)));
    EXPECT_FALSE(e.envoyer(a(t + 100ms))) << "one question at a time";
    e.reponse_recue();
    EXPECT_FALSE(e.a_signaler(a(t + 900ms)));
  }
}

TEST(Veille, UnSilenceAuDelaDeLaLimiteEstSignaleUneFois) {
  EtatVeille e = en_attente(10s);
  EXPECT_FALSE(e.silencieuse(a(14999ms)));
  EXPECT_FALSE(e.a_signaler(a(14999ms)));
  EXPECT_TRUE(e.silencieuse(a(15s)));
  EXPECT_TRUE(e.a_signaler(a(15s)));
  EXPECT_FALSE(e.a_signaler(a(16s)));
  EXPECT_FALSE(e.a_signaler(a(600s)));
  EXPECT_TRUE(e.silencieuse(a(600s)));
  // The answer comes at last: the page is back, and a later silence is a new one.
  e.reponse_recue();
  EXPECT_FALSE(e.silencieuse(a(601s)));
  ASSERT_TRUE(e.envoyer(a(602s)));
  EXPECT_FALSE(e.a_signaler(a(606s)));
  EXPECT_TRUE(e.a_signaler(a(607s)));
}

TEST(Veille, UnDialogueDuProgrammeSuspendLeCompte) {
  EtatVeille e = en_attente(0s);
  e.suspendre(true, a(1s));   // a save dialog opened over the window
  e.suspendre(true, a(2s));   // and a question over it
  EXPECT_FALSE(e.silencieuse(a(60s)));
  EXPECT_FALSE(e.a_signaler(a(60s)));
  e.suspendre(false, a(61s));
  EXPECT_FALSE(e.a_signaler(a(80s))) << "one dialog still open";
  e.suspendre(false, a(90s));
  // Counted again from the last dialog's closing.
  EXPECT_FALSE(e.silencieuse(a(94s)));
  EXPECT_TRUE(e.a_signaler(a(95s)));
}

TEST(Veille, AttendreRepousseLaPropositionSansRendreLaPageVivante) {
  EtatVeille e = signalee();
  e.patienter(a(8s), 30s);
  // Still stuck for the close protocol, not offered again before the delay.
  EXPECT_TRUE(e.silencieuse(a(9s)));
  EXPECT_FALSE(e.a_signaler(a(37s)));
  EXPECT_TRUE(e.a_signaler(a(38s)));
  EXPECT_FALSE(e.a_signaler(a(39s)));
}

TEST(Veille, UnRechargementRepartDeZero) {
  EtatVeille e = signalee();
  e.activer(false);
  EXPECT_FALSE(e.silencieuse(a(6s)));
  EXPECT_FALSE(e.envoyer(a(7s)));
  e.activer(true);  // the new page has loaded
  ASSERT_TRUE(e.envoyer(a(20s)));
  EXPECT_FALSE(e.a_signaler(a(24s)));
}

// The program's own long work in the page (a 20,000-question file drawn, a unit build, a
// save) is no silence; counted again from its end, and past OCCUPATION_MAX all the same.
TEST(Veille, LeTravailDuProgrammeNEstPasUnSilence) {
  struct Cas {
    const char* nom;
    std::chrono::milliseconds fin;  // of the work, from 1 s
    std::chrono::milliseconds signalee;
  };
  const auto max = std::chrono::duration_cast<std::chrono::milliseconds>(EtatVeille::OCCUPATION_MAX);
  const Cas cas[] = {
      {"courte", 3s, 9s},
      {"longue", 60s, 66s},
      // A 20,000-question quiz saved on a busy machine.
      {"enregistrement de 250 s", 250s, 256s},
      {"sans fin", 100 * max, max + 1s},
  };
  for (const auto& c : cas) {
    EtatVeille e = en_attente(0s);
    e.occuper(true, a(1s));
    auto premiere = a(0s);
    for (auto t = 0ms; t < 200 * max && premiere == a(0s); t += 500ms) {
      if (a(t) >= a(1s + c.fin) && a(t) < a(1s + c.fin + 500ms)) e.occuper(false, a(t));
      if (e.a_signaler(a(t))) premiere = a(t);
    }
    EXPECT_EQ(premiere, a(c.signalee)) << c.nom;
  }
  // A second piece of work during the first: counted from the end of the last.
  EtatVeille e = en_attente(0s);
  e.occuper(true, a(1s));
  e.occuper(true, a(2s));
  e.occuper(false, a(3s));
  EXPECT_FALSE(e.a_signaler(a(30s)));
  e.occuper(false, a(40s));
  EXPECT_FALSE(e.a_signaler(a(44s)));
  EXPECT_TRUE(e.a_signaler(a(45s)));
  // An unmatched end changes nothing; a reload drops the work with its page.
  EtatVeille f = en_attente(0s);
  f.occuper(false, a(1s));
  EXPECT_TRUE(f.a_signaler(a(5s)));
  EtatVeille g = en_attente(0s);
  g.occuper(true, a(1s));
  g.activer(false);
  g.activer(true);
  ASSERT_TRUE(g.envoyer(a(2s)));
  EXPECT_TRUE(g.a_signaler(a(7s)));
}

TEST(Veille, UnHoteRetenuNeRendPasLaPageSilencieuse) {
  struct Cas {
    const char* nom;
    std::chrono::milliseconds retenu_de, retenu_jusqua;  // no turn of the host's watch between
    std::chrono::milliseconds pas;                        // between turns otherwise
    std::chrono::milliseconds signalee;
  };
  const Cas cas[] = {
      {"tours réguliers", 0s, 0s, 500ms, 5s},
      // A second between turns is a busy host, not a held one: the limit holds.
      {"tours d'une seconde", 0s, 0s, 1s, 5s},
      // Held 8 s from 1 s: 7.5 s of it (beyond one turn) do not count.
      {"hôte retenu 8 s", 1s, 9s, 500ms, 12500ms},
      // Held past the limit after the question: still not the page's silence.
      {"hôte retenu 20 s", 3s, 23s, 500ms, 24500ms},
  };
  for (const auto& c : cas) {
    EtatVeille e = en_attente(0s);
    auto premiere = a(0s);
    for (auto t = 0ms; t < 60s && premiere == a(0s); t += c.pas) {
      if (t > c.retenu_de && t < c.retenu_jusqua) continue;
      e.tour(a(t));
      if (e.a_signaler(a(t))) premiere = a(t);
    }
    EXPECT_EQ(premiere, a(c.signalee)) << c.nom;
  }
}

}  // namespace

// A page that opens box after box (alert() in a loop, however slow): the first few of its
// load are shown, then its further boxes are refused without a box until it loads again.
TEST(Veille, LesBoitesDUnePageSontCompteesParChargement) {
  using vm::cadre::SerieBoites;
  SerieBoites s;
  for (int chargement = 0; chargement < 2; ++chargement) {
    int montrees = 0;
    for (int i = 0; i < 20; ++i) montrees += s.montrer() ? 1 : 0;
    EXPECT_EQ(montrees, SerieBoites::MAXIMUM) << "chargement " << chargement;
    s.nouvelle_page();
  }
}
