#pragma once
// Progress of a long piece of work, shown by the window that asked for it.
#include <cstdint>
#include <functional>
#include <string>

namespace vm::cadre {
class Application;
}

namespace vm::hote {

// The page's hook: it receives the share done, from 0 to 100.
inline constexpr const char* FONCTION_PROGRESSION = "__vmProgression";

// A callback for work measured in bytes (done, total). Nothing is sent for work that ends
// within a second; then the share goes to the window at most four times a second. Called by
// the one worker doing the work; empty without an application (in-process tests).
std::function<void(std::uint64_t, std::uint64_t)> progression_fenetre(cadre::Application* app,
                                                                      std::string etiquette);

}  // namespace vm::hote
