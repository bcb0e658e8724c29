/*
 * Exercises the stages by which a window hands bytes to the program: admitting the request,
 * reading its body within a limit, inflating gzip, and keeping the result under a ticket that the
 * same window can redeem once. Each stage is called directly, without a window or a server.
 * Guichet takes the current time as an argument, so expiry is tested without waiting.
 */
#include <gtest/gtest.h>

#include <random>

#include "cadre/corps_requete.hpp"
#include "cadre/depot_envoi.hpp"
#include "cadre/envois.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/guichet.hpp"
#include "cadre/gzip.hpp"
#include "cadre/tickets.hpp"

using namespace vm::cadre;

namespace {

// The fixed seed gives the same bytes on each run, so a failure can be repeated; such bytes hardly
// compress.
std::string hasard(std::size_t n) {
  std::mt19937 g(7);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(g());
  return s;
}

// A request body of these bytes.
Ref<GInputStream> flux_de(const std::string& octets) {
  // g_bytes_new copies the bytes, so octets need not outlive the stream. The stream takes its own
  // reference, and the unref below gives up ours.
  GBytes* b = g_bytes_new(octets.data(), octets.size());
  Ref<GInputStream> f = Ref<GInputStream>::prendre(g_memory_input_stream_new_from_bytes(b));
  g_bytes_unref(b);
  return f;
}

}  // namespace

TEST(Envois, LesOctetsSontPrisUneFoisAuTicketDeLaFenetre) {
  Envois e;
  // The length is explicit because of the zero byte, at which a plain literal would stop: 3 + 2 +
  // 1 + 2 + 4 = 12, as é and ü take two bytes each.
  const std::string octets = std::string("<q>é\0ü</q>", 12) + hasard(200000);
  const std::string ticket = e.deposer("vm-3", octets);
  EXPECT_TRUE(ticket_valide(ticket)) << ticket;
  // A try from the wrong window must not use up the ticket: the next line still gets the bytes.
  EXPECT_EQ(e.prendre("vm-4", ticket), std::nullopt) << "another window's ticket";
  EXPECT_EQ(e.prendre("vm-3", ticket), octets);
  EXPECT_EQ(e.prendre("vm-3", ticket), std::nullopt) << "taken once";
  EXPECT_NE(e.deposer("vm-3", "x"), e.deposer("vm-3", "x"));
}

// What the handed files and the sent bytes both stand on.
TEST(Guichet, CeQuiNEstPasPrisPartAvecLeTempsLaFenetreOuLesSuivants) {
  // Values live ten seconds, at most three per window. At nine seconds a value can still be taken;
  // at exactly ten it is gone.
  Guichet<int> g(std::chrono::seconds(10), 3);
  const auto t0 = Guichet<int>::Horloge::now();
  const std::string vite = g.deposer("vm-1", 1, t0);
  const std::string tard = g.deposer("vm-1", 2, t0);
  EXPECT_EQ(g.prendre("vm-1", vite, t0 + std::chrono::seconds(9)), 1);
  EXPECT_EQ(g.prendre("vm-1", tard, t0 + std::chrono::seconds(10)), std::nullopt);

  // A window holds a few at most: the oldest goes first; other windows keep theirs.
  const std::string autre = g.deposer("vm-2", 20, t0);
  std::vector<std::string> tickets;
  // Four values, 0 to 3, go into room for three, so value 0 is pushed out.
  for (int i = 0; i <= 3; ++i) tickets.push_back(g.deposer("vm-1", i, t0));
  EXPECT_EQ(g.prendre("vm-1", tickets.front(), t0), std::nullopt);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.prendre("vm-1", tickets[i], t0), i);

  // A closed window's values go with it.
  const std::string ferme = g.deposer("vm-1", 5, t0);
  g.oublier("vm-1");
  EXPECT_EQ(g.prendre("vm-1", ferme, t0), std::nullopt);
  EXPECT_EQ(g.prendre("vm-2", autre, t0), 20);
}

TEST(Envois, SeulUnPostDeLaFenetreReconnueEtDeTailleAdmiseEstRecu) {
  EXPECT_TRUE(route_envoi("/envoi"));
  for (const char* chemin : {"/envoi/", "/envoi/x", "/Envoi", "/envois", "/apercu-depot/envoi", "envoi", ""})
    EXPECT_FALSE(route_envoi(chemin)) << chemin;

  struct Cas {
    const char* methode;
    bool reconnu;
    std::optional<std::uint64_t> annonce;
    bool refuse;
  } cas[] = {
      {"POST", true, std::nullopt, false},
      {"POST", true, Envois::TAILLE_MAX, false},
      {"POST", true, Envois::TAILLE_MAX + 1, true},
      {"POST", false, 10, true},
      {"GET", true, std::nullopt, true},
      {"PUT", true, 10, true},
      {"post", true, 10, true},
      {"", true, std::nullopt, true},
  };
  for (const auto& c : cas)
    EXPECT_EQ(refus_envoi(c.methode, c.reconnu, c.annonce).has_value(), c.refuse)
        << c.methode << " " << c.reconnu << " " << c.annonce.value_or(0);
  EXPECT_EQ(refus_envoi("POST", false, std::nullopt), "envoi : expéditeur refusé");
}

TEST(Envois, LeCorpsEstLuEnEntierSaufAuDelaDeSaLimite) {
  // 3,145,745 bytes: the odd 17 keep the size from being a multiple of a usual block.
  const std::string gros = hasard((std::size_t{3} << 20) + 17);
  struct Cas {
    std::string octets;
    std::size_t limite;
    bool trop_grand;
  } cas[] = {
      {"", 10, false},
      {"exact", 5, false},
      {"exacte", 5, true},
      {gros, gros.size(), false},
      {gros, gros.size() - 1, true},
      {gros, std::size_t{1} << 20, true},
  };
  for (const auto& c : cas) {
    auto f = flux_de(c.octets);
    auto lu = lire_corps(f.get(), c.limite);
    if (c.trop_grand) {
      ASSERT_TRUE(std::holds_alternative<EchecCorps>(lu)) << c.octets.size() << " / " << c.limite;
      EXPECT_EQ(std::get<EchecCorps>(lu), EchecCorps::trop_grand);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << c.octets.size() << " / " << c.limite;
      EXPECT_EQ(std::get<std::string>(lu), c.octets);
    }
  }
  // A null stream reads as an empty body, not as a failure.
  EXPECT_EQ(std::get<std::string>(lire_corps(nullptr, 0)), "") << "no body";
}

TEST(Envois, UnCorpsCompresseEstInfleSansDepasserLaLimite) {
  const std::string octets = std::string("<q>Élève « é »</q>") + '\0' + hasard(100000);
  EXPECT_EQ(octets_envoyes(octets, false), octets);
  EXPECT_EQ(octets_envoyes(compresser_gzip(octets), true), octets);
  EXPECT_EQ(octets_envoyes(compresser_gzip(""), true), "");
  std::string abime = compresser_gzip(octets);
  // XOR with a non-zero value is certain to change the byte.
  abime[abime.size() / 2] ^= 0x5a;
  EXPECT_EQ(octets_envoyes(abime, true), std::nullopt);
  EXPECT_EQ(octets_envoyes(octets, true), std::nullopt) << "not gzip at all";
  // A small body that would inflate past the limit is refused, not inflated whole.
  const std::string bombe = compresser_gzip(std::string(Envois::TAILLE_MAX + 1, '\0'));
  EXPECT_LT(bombe.size(), std::size_t{1} << 20);
  // Too large throws, whereas damaged or non-gzip input answers nullopt: a caller has to handle
  // both.
  EXPECT_THROW(octets_envoyes(bombe, true), std::length_error);
  EXPECT_EQ(octets_envoyes(compresser_gzip(std::string(Envois::TAILLE_MAX, 'a')), true)->size(), Envois::TAILLE_MAX);
}
