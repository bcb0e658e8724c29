#pragma once
// Hands an address to the desktop's default application for its scheme (browser, mail,
// telephony), naming no application. Main thread.
#include <stdexcept>
#include <string>

namespace vm::cadre {

struct ErreurOuvreur : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ErreurOuvreur with the desktop's own text when nothing could be started.
void ouvrir_adresse(const std::string& adresse);

}  // namespace vm::cadre
