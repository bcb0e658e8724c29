/*
 * Turns bytes into a one-time address and back. The address deposer builds is the one route_remise
 * splits into the label and ticket that prendre needs.
 */
#include "cadre/remises.hpp"

#include "cadre/apercus.hpp"
#include "cadre/gzip.hpp"
#include "cadre/tickets.hpp"
#include "config_application.hpp"

namespace vm::cadre {

namespace {

constexpr std::string_view PREFIXE = "/remise/";

}  // namespace

std::optional<std::pair<std::string, std::string>> route_remise(std::string_view chemin) {
  auto noms = deux_noms(chemin, PREFIXE);
  if (!noms || !nom_apercu_valide(noms->first) || !ticket_valide(noms->second)) return std::nullopt;
  return std::pair{std::string(noms->first), std::string(noms->second)};
}

std::string Remises::deposer(const std::string& fenetre, std::string octets, Horloge::time_point maintenant) {
  // Compressed here, before the guichet takes its lock, so a large file does not hold up other
  // threads' deposits and fetches.
  auto gzip = std::make_shared<const std::string>(compresser_gzip(octets));
  std::string ticket = guichet_.deposer(fenetre, std::move(gzip), maintenant);
  return std::string(manifest::ORIGINE) + std::string(PREFIXE) + fenetre + "/" + ticket;
}

std::shared_ptr<const std::string> Remises::prendre(const std::string& fenetre, const std::string& ticket,
                                                    Horloge::time_point maintenant) {
  // An absent value becomes a null pointer, so callers have a single case to test.
  return guichet_.prendre(fenetre, ticket, maintenant).value_or(nullptr);
}

void Remises::oublier(const std::string& fenetre) { guichet_.oublier(fenetre); }

}  // namespace vm::cadre
