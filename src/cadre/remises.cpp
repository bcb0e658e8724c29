#include "cadre/remises.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "cadre/apercus.hpp"
#include "cadre/gzip.hpp"
#include "config_application.hpp"

namespace vm::cadre {

namespace {

constexpr std::string_view PREFIXE = "/remise/";
constexpr std::size_t LONGUEUR_TICKET = 32;

// The address is the only key to the bytes: it comes from the system's random source.
std::string nouveau_ticket() {
  std::array<unsigned char, LONGUEUR_TICKET / 2> alea{};
  std::size_t lu = 0;
  while (lu < alea.size()) {
    ssize_t n = ::getrandom(alea.data() + lu, alea.size() - lu, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("source aléatoire indisponible");
    }
    lu += static_cast<std::size_t>(n);
  }
  std::string texte;
  for (unsigned char c : alea) {
    char h[3];
    std::snprintf(h, sizeof h, "%02x", c);
    texte += h;
  }
  return texte;
}

bool ticket_valide(std::string_view t) {
  if (t.size() != LONGUEUR_TICKET) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::optional<std::pair<std::string, std::string>> route_remise(std::string_view chemin) {
  auto noms = deux_noms(chemin, PREFIXE);
  if (!noms || !nom_apercu_valide(noms->first) || !ticket_valide(noms->second)) return std::nullopt;
  return std::pair{std::string(noms->first), std::string(noms->second)};
}

void Remises::purger(Horloge::time_point maintenant) {
  for (auto it = remises_.begin(); it != remises_.end();)
    it = it->second.echeance <= maintenant ? remises_.erase(it) : std::next(it);
}

std::string Remises::deposer(const std::string& fenetre, std::string octets, Horloge::time_point maintenant) {
  std::string ticket = nouveau_ticket();
  auto gzip = std::make_shared<const std::string>(compresser_gzip(octets));
  std::lock_guard v(verrou_);
  purger(maintenant);
  std::size_t nombre = 0;
  auto plus_ancienne = remises_.end();
  for (auto it = remises_.begin(); it != remises_.end(); ++it) {
    if (it->first.first != fenetre) continue;
    ++nombre;
    if (plus_ancienne == remises_.end() || it->second.rang < plus_ancienne->second.rang) plus_ancienne = it;
  }
  if (nombre >= PAR_FENETRE) remises_.erase(plus_ancienne);
  remises_[{fenetre, ticket}] = {std::move(gzip), maintenant + DUREE, ++rang_};
  return std::string(manifest::ORIGINE) + std::string(PREFIXE) + fenetre + "/" + ticket;
}

std::shared_ptr<const std::string> Remises::prendre(const std::string& fenetre, const std::string& ticket,
                                                    Horloge::time_point maintenant) {
  std::lock_guard v(verrou_);
  purger(maintenant);
  auto it = remises_.find({fenetre, ticket});
  if (it == remises_.end()) return nullptr;
  auto octets = std::move(it->second.octets);
  remises_.erase(it);
  return octets;
}

void Remises::oublier(const std::string& fenetre) {
  std::lock_guard v(verrou_);
  for (auto it = remises_.begin(); it != remises_.end();)
    it = it->first.first == fenetre ? remises_.erase(it) : std::next(it);
}

}  // namespace vm::cadre
