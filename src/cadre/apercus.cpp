/*
 * Keeps the preview pages in memory and decides which addresses lead to them. deposer stores a
 * text under its window and frame and answers an address; route_apercu gets the same two names
 * back from that address's path, and they are the key for lire. The free functions hold no state,
 * while the methods of Apercus share their maps between threads and hold verrou_ from start to
 * end.
 */
#include "cadre/apercus.hpp"

#include <array>
#include <cstdio>
#include <random>

#include "config_application.hpp"

namespace vm::cadre {

namespace {

constexpr std::string_view PREFIXE = "/apercu/";

}  // namespace

bool nom_apercu_valide(std::string_view nom) {
  if (nom.empty() || nom.size() > 64) return false;
  for (char c : nom)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

// Both results are views into chemin and live no longer than its text.
std::optional<std::pair<std::string_view, std::string_view>> deux_noms(std::string_view chemin,
                                                                      std::string_view prefixe) {
  if (chemin.substr(0, prefixe.size()) != prefixe) return std::nullopt;
  chemin.remove_prefix(prefixe.size());
  auto barre = chemin.find('/');
  if (barre == std::string_view::npos) return std::nullopt;
  return std::pair{chemin.substr(0, barre), chemin.substr(barre + 1)};
}

std::optional<std::pair<std::string, std::string>> route_apercu(std::string_view chemin) {
  auto noms = deux_noms(chemin, PREFIXE);
  // "/apercu/vm-3/page" gives "vm-3" and "page"; an empty name or a further "/" fails the name
  // check and gives none.
  if (!noms || !nom_apercu_valide(noms->first) || !nom_apercu_valide(noms->second)) return std::nullopt;
  return std::pair{std::string(noms->first), std::string(noms->second)};
}

bool adresse_apercu_de(std::string_view adresse, std::string_view fenetre) {
  const std::string_view origine = manifest::ORIGINE;
  if (adresse.substr(0, origine.size()) != origine) return false;
  adresse.remove_prefix(origine.size());
  // Without "?" or "#" the search gives npos and the path is the whole rest. ORIGINE has no final
  // slash, so it is the route's leading "/" that turns away a longer host name.
  std::string_view chemin = adresse.substr(0, adresse.find_first_of("?#"));
  if (chemin.size() < adresse.size() && adresse[chemin.size()] == '#') return false;
  auto route = route_apercu(chemin);
  return route && route->first == fenetre;
}

bool adresse_apercu_oral(std::string_view adresse) {
  const std::string page = std::string(manifest::ORIGINE) + "/oral/apercu.html";
  if (adresse.substr(0, page.size()) != page) return false;
  // The page name must end here: "apercu.html.x" is refused. The size test comes first because it
  // guards the index.
  return adresse.size() == page.size() || adresse[page.size()] == '?' || adresse[page.size()] == '#';
}

std::optional<std::string> Apercus::deposer(const std::string& fenetre, const std::string& cadre, std::string texte) {
  std::lock_guard v(verrou_);
  if (texte.empty()) {
    pages_.erase({fenetre, cadre});
    return std::nullopt;
  }
  // Replaces the pointer, not the string: a reader that already holds the old page keeps it whole.
  pages_[{fenetre, cadre}] = std::make_shared<const std::string>(std::move(texte));
  // One counter serves all windows and is never reset, so a label used again does not get an old
  // address back.
  return std::string(manifest::ORIGINE) + std::string(PREFIXE) + fenetre + "/" + cadre + "?v=" +
         std::to_string(++numero_);
}

std::shared_ptr<const std::string> Apercus::lire(const std::string& fenetre, const std::string& cadre) const {
  std::lock_guard v(verrou_);
  auto it = pages_.find({fenetre, cadre});
  return it == pages_.end() ? nullptr : it->second;
}

std::string Apercus::jeton_depot(const std::string& fenetre) {
  std::lock_guard v(verrou_);
  // Creates an empty entry for a new window; empty means that no secret has been made yet.
  auto& jeton = jetons_[fenetre];
  if (jeton.empty()) {
    // The system's random source: the secret must not be guessed from another window's.
    std::random_device alea;
    std::array<unsigned, 8> mots{};
    for (auto& m : mots) m = alea();
    char texte[8 * 8 + 1];
    // Eight words of 8 hex digits make 64 characters. Each terminator is overwritten by the next
    // word, and the last one falls at index 64, the end of the array.
    for (std::size_t i = 0; i < mots.size(); ++i) std::snprintf(texte + 8 * i, 9, "%08x", mots[i]);
    jeton = texte;
  }
  return jeton;
}

bool Apercus::jeton_valide(const std::string& fenetre, std::string_view jeton) const {
  std::lock_guard v(verrou_);
  auto it = jetons_.find(fenetre);
  if (it == jetons_.end() || it->second.size() != jeton.size()) return false;
  // Compared in full whatever differs, so the time taken tells nothing of the secret.
  unsigned char ecart = 0;
  for (std::size_t i = 0; i < jeton.size(); ++i) ecart |= static_cast<unsigned char>(it->second[i] ^ jeton[i]);
  return ecart == 0;
}

void Apercus::oublier(const std::string& fenetre) {
  std::lock_guard v(verrou_);
  jetons_.erase(fenetre);
  for (auto it = pages_.begin(); it != pages_.end();)
    it = it->first.first == fenetre ? pages_.erase(it) : std::next(it);
}

}  // namespace vm::cadre
