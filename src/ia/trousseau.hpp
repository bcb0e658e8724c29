#pragma once
// The desktop keyring that keeps the assistant's API key out of ia.json: one item of the
// program's own schema, reached through the Secret Service. Every call may wait (an unlock
// prompt, a slow bus), so callers are on the pool for blocking work.
#include <memory>
#include <optional>
#include <string>

namespace vm::ia {

class Trousseau {
 public:
  virtual ~Trousseau() = default;
  // The stored key ("" when there is none), or none when no keyring could be reached.
  virtual std::optional<std::string> lire() = 0;
  // False when the key could not be stored or removed.
  virtual bool ecrire(const std::string& cle) = 0;
  virtual bool effacer() = 0;
};

// The session's Secret Service through libsecret.
std::shared_ptr<Trousseau> trousseau_du_bureau();

}  // namespace vm::ia
