/*
 * Reads a request's stream to its end in one-mebibyte steps, growing a single string.
 */
#include "cadre/corps_requete.hpp"

namespace vm::cadre {

namespace {

constexpr gsize MORCEAU = 1 << 20;

}  // namespace

std::variant<std::string, EchecCorps> lire_corps(GInputStream* flux, std::size_t limite) {
  std::string texte;
  if (!flux) return texte;
  for (;;) {
    std::size_t avant = texte.size();
    texte.resize(avant + MORCEAU);
    gsize lus = 0;
    GError* erreur = nullptr;
    gboolean ok = g_input_stream_read_all(flux, texte.data() + avant, MORCEAU, &lus, nullptr, &erreur);
    texte.resize(avant + lus);
    if (!ok) {
      g_clear_error(&erreur);
      return EchecCorps::illisible;
    }
    if (texte.size() > limite) return EchecCorps::trop_grand;
    // A read that succeeds yet comes back short marks the end of the stream; a body of exactly
    // MORCEAU bytes takes a second, empty read.
    if (lus < MORCEAU) return texte;
  }
}

}  // namespace vm::cadre
