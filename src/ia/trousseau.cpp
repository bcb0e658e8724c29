/*
 * Keeps the assistant's key as a single item in the desktop keyring through libsecret's blocking
 * calls. Reading, storing and clearing find the same item because they pass the same schema and
 * "usage" attribute; changing either would leave an already stored key unfound.
 */
#include "ia/trousseau.hpp"

#include <libsecret/secret.h>

namespace vm::ia {

namespace {

const SecretSchema* schema() {
  static const SecretSchema s = {
      "fr.tarnwick.velmora.CleIA",
      SECRET_SCHEMA_NONE,
      {{"usage", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

constexpr const char* USAGE = "assistant-ia";

// Frees a GError on every path; its message is never shown (it could quote the bus' words).
struct Erreur {
  GError* e = nullptr;
  ~Erreur() {
    if (e) g_error_free(e);
  }
};

class TrousseauSecret : public Trousseau {
 public:
  std::optional<std::string> lire() override {
    Erreur err;
    gchar* cle = secret_password_lookup_sync(schema(), nullptr, &err.e, "usage", USAGE, nullptr);
    // None means the keyring failed to answer, while an empty string means it answered and holds
    // no key; lire_reglages_ia relies on that difference.
    if (err.e) return std::nullopt;
    if (!cle) return std::string();
    std::string r = cle;
    secret_password_free(cle);
    return r;
  }

  bool ecrire(const std::string& cle) override {
    Erreur err;
    const bool ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Velmora : clé de l'assistant IA",
                                               cle.c_str(), nullptr, &err.e, "usage", USAGE, nullptr);
    return ok && !err.e;
  }

  bool effacer() override {
    Erreur err;
    secret_password_clear_sync(schema(), nullptr, &err.e, "usage", USAGE, nullptr);
    // The call's own result is false when there was nothing to remove, so only an error counts as
    // failure.
    return !err.e;
  }
};

}  // namespace

std::shared_ptr<Trousseau> trousseau_du_bureau() { return std::make_shared<TrousseauSecret>(); }

}  // namespace vm::ia
