#pragma once
// Values held for windows under one-time tickets (tickets.hpp): taken once, by that window
// only, dropped after a while, a few per window at most (a further deposit drops the oldest),
// and all of a window's when it closes. Safe across threads.
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "cadre/tickets.hpp"

namespace vm::cadre {

template <class T>
class Guichet {
 public:
  using Horloge = std::chrono::steady_clock;

  Guichet(std::chrono::seconds duree, std::size_t par_fenetre) : duree_(duree), par_fenetre_(par_fenetre) {}

  // Answers the value's ticket.
  std::string deposer(const std::string& fenetre, T valeur, Horloge::time_point maintenant) {
    std::string ticket = nouveau_ticket();
    std::lock_guard v(verrou_);
    purger(maintenant);
    std::size_t nombre = 0;
    auto plus_ancien = valeurs_.end();
    for (auto it = valeurs_.begin(); it != valeurs_.end(); ++it) {
      if (it->first.first != fenetre) continue;
      ++nombre;
      if (plus_ancien == valeurs_.end() || it->second.rang < plus_ancien->second.rang) plus_ancien = it;
    }
    if (nombre >= par_fenetre_) valeurs_.erase(plus_ancien);
    valeurs_[{fenetre, ticket}] = {std::move(valeur), maintenant + duree_, ++rang_};
    return ticket;
  }

  // The value at that window's ticket, removed as it is taken; none when unknown, taken
  // already or expired.
  std::optional<T> prendre(const std::string& fenetre, const std::string& ticket, Horloge::time_point maintenant) {
    std::lock_guard v(verrou_);
    purger(maintenant);
    auto it = valeurs_.find({fenetre, ticket});
    if (it == valeurs_.end()) return std::nullopt;
    T valeur = std::move(it->second.valeur);
    valeurs_.erase(it);
    return valeur;
  }

  void oublier(const std::string& fenetre) {
    std::lock_guard v(verrou_);
    for (auto it = valeurs_.begin(); it != valeurs_.end();)
      it = it->first.first == fenetre ? valeurs_.erase(it) : std::next(it);
  }

 private:
  struct Depot {
    T valeur;
    Horloge::time_point echeance;
    unsigned long long rang;
  };
  void purger(Horloge::time_point maintenant) {
    for (auto it = valeurs_.begin(); it != valeurs_.end();)
      it = it->second.echeance <= maintenant ? valeurs_.erase(it) : std::next(it);
  }
  const std::chrono::seconds duree_;
  const std::size_t par_fenetre_;
  std::mutex verrou_;
  std::map<std::pair<std::string, std::string>, Depot> valeurs_;
  unsigned long long rang_ = 0;
};

}  // namespace vm::cadre
