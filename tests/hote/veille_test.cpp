// The responsiveness watch's bookkeeping on a clock of the test's own: when a page counts as
// silent, when that is reported, and what a page's own box and the teacher's "wait" change.
#include "cadre/veille.hpp"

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

TEST(Veille, LaBoiteDeLaPageSuspendLeCompte) {
  EtatVeille e = en_attente(0s);
  e.suspendre(true, a(1s));   // alert() opened: the question waits behind it
  e.suspendre(true, a(2s));   // and a second box
  EXPECT_FALSE(e.silencieuse(a(60s)));
  EXPECT_FALSE(e.a_signaler(a(60s)));
  e.suspendre(false, a(61s));
  EXPECT_FALSE(e.a_signaler(a(80s))) << "one box still open";
  e.suspendre(false, a(90s));
  // Counted again from the last box's closing.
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

}  // namespace
