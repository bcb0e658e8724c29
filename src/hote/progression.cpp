/*
 * Builds a callback that turns byte counts into a percentage, thins the reports out by time and
 * value, and posts a script call to the window found by its label.
 */
#include "hote/progression.hpp"

#include <chrono>
#include <memory>

#include "cadre/application.hpp"
#include "cadre/fil_principal.hpp"

namespace vm::hote {

namespace {
using Horloge = std::chrono::steady_clock;
constexpr auto DELAI = std::chrono::seconds(1);
constexpr auto INTERVALLE = std::chrono::milliseconds(250);
}  // namespace

std::function<void(std::uint64_t, std::uint64_t)> progression_fenetre(cadre::Application* app,
                                                                      std::string etiquette) {
  if (!app) return {};
  struct Suivi {
    Horloge::time_point debut = Horloge::now();
    Horloge::time_point dernier{};
    int part = -1;
  };
  auto suivi = std::make_shared<Suivi>();
  return [app, etiquette = std::move(etiquette), suivi](std::uint64_t fait, std::uint64_t total) {
    const auto maintenant = Horloge::now();
    // A last report within 250 ms of the previous one is dropped too, so the page may never
    // receive 100.
    if (maintenant - suivi->debut < DELAI || maintenant - suivi->dernier < INTERVALLE) return;
    const int part = total ? static_cast<int>(fait * 100 / total) : 100;
    if (part == suivi->part) return;
    suivi->dernier = maintenant;
    suivi->part = part;
    const std::string script = std::string("window.") + FONCTION_PROGRESSION + " && window." + FONCTION_PROGRESSION +
                               "(" + std::to_string(part) + ")";
    // The window is looked up when the task runs, as it may have closed since.
    cadre::poster([app, etiquette, script] {
      if (cadre::Fenetre* f = app->fenetre(etiquette)) f->evaluer(script);
    });
  };
}

}  // namespace vm::hote
