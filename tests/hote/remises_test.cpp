/*
 * Exercises the one-time store of bytes handed to a window, the parser of the addresses that lead
 * to them, and the gzip pair that carries them. A deposit returns an address; the helper route
 * turns it back into a window label and a ticket, and taking the bytes needs both. What comes out
 * is still compressed, so the tests decompress it before comparing. Times are passed in as
 * arguments, which lets the expiry be tested without waiting.
 */
#include <gtest/gtest.h>

#include <random>

#include "cadre/gzip.hpp"
#include "cadre/remises.hpp"
#include "embarques/fichier_embarque.hpp"

using namespace vm::cadre;

namespace {

// The shape of a valid ticket: 32 lower-case hexadecimal characters, as the table of routes below
// pins down.
const std::string TICKET(32, 'a');

// The window and ticket the scheme reads back from an answered address.
std::pair<std::string, std::string> route(const std::string& adresse) {
  // The scheme handler sees a path, not a whole address, so the address is reduced first.
  auto r = route_remise(vm::embarques::chemin_de_requete(adresse));
  EXPECT_TRUE(r) << adresse;
  // A refused address yields two empty strings, so the calling test goes on and reports its own
  // failures instead of reading an empty optional.
  return r.value_or(std::pair<std::string, std::string>{});
}

// The fixed seed gives the same bytes at each run, and bytes this irregular hardly compress, the
// opposite case to a run of 'x'.
std::string hasard_remise(std::size_t n) {
  std::mt19937 g(42);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(g());
  return s;
}

}  // namespace

TEST(Remises, RouteDuSchema) {
  using Paire = std::pair<std::string, std::string>;
  struct Cas {
    std::string chemin;
    std::optional<Paire> attendu;
  } cas[] = {
      {"/remise/vm-3/" + TICKET, Paire{"vm-3", TICKET}},
      {"/remise/vm-3/0123456789abcdef0123456789abcdef", Paire{"vm-3", "0123456789abcdef0123456789abcdef"}},
      {"/remise/vm-3/" + std::string(31, 'a'), std::nullopt},
      {"/remise/vm-3/" + std::string(33, 'a'), std::nullopt},
      {"/remise/vm-3/" + std::string(32, 'A'), std::nullopt},
      {"/remise/vm-3/" + std::string(31, 'a') + "g", std::nullopt},
      {"/remise/vm-3/" + TICKET + "/", std::nullopt},
      {"/remise//" + TICKET, std::nullopt},
      {"/remise/../" + TICKET, std::nullopt},
      {"/remise/" + TICKET, std::nullopt},
      {"/apercu/vm-3/" + TICKET, std::nullopt},
      {"/Remise/vm-3/" + TICKET, std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(route_remise(c.chemin), c.attendu) << c.chemin;
}

TEST(Remises, LesOctetsSontServisUneFoisCompressesAuTicketDeLaFenetre) {
  Remises r;
  // The explicit length keeps the zero byte in the data; built from a plain C string, the text
  // would stop there.
  const std::string octets = std::string("<q>\xE9\0</q>", 7) + hasard_remise(300000);
  const std::string adresse = r.deposer("vm-3", octets);
  EXPECT_EQ(adresse.rfind("velmora://localhost/remise/vm-3/", 0), 0u) << adresse;
  auto [fenetre, ticket] = route(adresse);
  EXPECT_EQ(fenetre, "vm-3");
  // The wrong label must not use up the deposit either: the next call still gets the bytes with
  // the same ticket.
  EXPECT_EQ(r.prendre("vm-4", ticket), nullptr) << "another window's label does not lead to them";
  auto servi = r.prendre("vm-3", ticket);
  ASSERT_NE(servi, nullptr);
  EXPECT_EQ(decompresser_gzip(*servi), octets);
  EXPECT_EQ(r.prendre("vm-3", ticket), nullptr) << "served once";

  // Two deposits of the same bytes get two addresses.
  EXPECT_NE(r.deposer("vm-3", "x"), r.deposer("vm-3", "x"));
}

TEST(Remises, CeQuiNEstPasPrisPartAvecLeTempsLaFenetreOuLesSuivantes) {
  Remises r;
  const auto t0 = Remises::Horloge::now();
  // Unfetched bytes expire.
  auto [f1, vite] = route(r.deposer("vm-1", "vite", t0));
  auto [f2, tard] = route(r.deposer("vm-1", "tard", t0));
  // The limit itself is already too late: one second before DUREE the bytes are served, at exactly
  // DUREE they are not.
  EXPECT_NE(r.prendre("vm-1", vite, t0 + Remises::DUREE - std::chrono::seconds(1)), nullptr);
  EXPECT_EQ(r.prendre("vm-1", tard, t0 + Remises::DUREE), nullptr);

  // A window holds a few at most: the oldest goes first.
  std::vector<std::string> tickets;
  // The loop runs one time more than PAR_FENETRE, so exactly one deposit, tickets[0], has to go.
  // All share the time t0, so the order of deposit decides which is the oldest.
  for (std::size_t i = 0; i <= Remises::PAR_FENETRE; ++i) tickets.push_back(route(r.deposer("vm-2", std::to_string(i), t0)).second);
  auto [f3, autre] = route(r.deposer("vm-3", "autre", t0));
  EXPECT_EQ(r.prendre("vm-2", tickets[0], t0), nullptr);
  for (std::size_t i = 1; i < tickets.size(); ++i) {
    auto servi = r.prendre("vm-2", tickets[i], t0);
    ASSERT_NE(servi, nullptr) << i;
    EXPECT_EQ(decompresser_gzip(*servi), std::to_string(i));
  }

  // A closed window's bytes go with it, others stay.
  auto [f4, ferme] = route(r.deposer("vm-2", "fermée", t0));
  r.oublier("vm-2");
  EXPECT_EQ(r.prendre("vm-2", ferme, t0), nullptr);
  EXPECT_NE(r.prendre("vm-3", autre, t0), nullptr);
}

TEST(Gzip, AllerRetourEtFluxAbime) {
  const std::string cas[] = {"", "a", std::string(1 << 20, 'x'), hasard_remise(1 << 20), std::string("\0\xff\n", 3)};
  for (const auto& octets : cas) {
    const std::string gz = compresser_gzip(octets);
    // A gzip member has at least a 10-byte header and an 8-byte trailer, even for empty input.
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(gz.substr(0, 2), "\x1f\x8b") << "a gzip member";
    EXPECT_EQ(decompresser_gzip(gz), octets) << octets.size();
  }
  // Text the editors read shrinks many times.
  EXPECT_LT(compresser_gzip(std::string(1 << 20, 'x')).size(), (1u << 20) / 100);
  const std::string gz = compresser_gzip("<q>texte</q>");
  // The cut falls inside the 8-byte trailer: the compressed data is whole but its checksum and
  // length are not, and that must still throw.
  EXPECT_THROW(decompresser_gzip(gz.substr(0, gz.size() - 5)), std::runtime_error);
  EXPECT_THROW(decompresser_gzip("pas du gzip"), std::runtime_error);
}
