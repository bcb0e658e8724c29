/*
 * Builds the constant data that describes the program to its host: the configuration, the package
 * record and the icon. The version text exists once, as VERSION: config_application hands it on as
 * written, while fiche_paquet has it split by lire_version, so a malformed VERSION makes
 * fiche_paquet throw. The parser eats a string_view from the front, each helper cutting off what
 * it has read, so the helpers must be called in the order of the text.
 */
#include "config_application.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "site_programme.hpp"

namespace vm::manifest {

// constinit demands a value known at compile time, so code run during static initialisation can
// already read it. The macro must stay a string literal, because POLITIQUE joins it to its
// neighbours.
constinit const std::string_view SITE = VM_SITE_ADRESSE;

namespace {

// connect-src names the command channel's scheme and origin, the web site and loopback.
constexpr std::string_view POLITIQUE =
    "default-src 'self'; "
    "script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob: https:; "
    "media-src 'self' data: blob: https:; "
    "font-src 'self' data:; "
    "connect-src 'self' vmipc: http://vmipc.localhost " VM_SITE_ADRESSE " "
    "http://127.0.0.1:* http://localhost:*; "
    "frame-src 'self'; "
    "object-src 'none'; "
    "base-uri 'self'";

// Reads the digits at the front and removes them: "24.0" gives 24 and leaves ".0". A sign, a space
// or a number too large for unsigned throws.
unsigned nombre(std::string_view& texte) {
  unsigned v = 0;
  auto [fin, err] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  if (err != std::errc{} || fin == texte.data()) throw std::invalid_argument("version");
  texte.remove_prefix(static_cast<std::size_t>(fin - texte.data()));
  return v;
}

void point(std::string_view& texte) {
  if (texte.empty() || texte.front() != '.') throw std::invalid_argument("version");
  texte.remove_prefix(1);
}

// Round icon: a teal disc with a light ring, transparent outside.
PixelsIcone dessiner_icone() {
  PixelsIcone px{};
  // With 32 pixels the centre is 15.5, between the two middle ones, so the disc is symmetric.
  const double c = (TAILLE_ICONE - 1) / 2.0;
  for (std::size_t y = 0; y < TAILLE_ICONE; ++y)
    for (std::size_t x = 0; x < TAILLE_ICONE; ++x) {
      double d = std::hypot(x - c, y - c);
      auto* p = &px[(y * TAILLE_ICONE + x) * 4];
      // Pixels left out here keep the zeros of the initialisation, hence alpha 0.
      if (d > 15.5) continue;
      bool anneau = d > 11.5 && d < 13.5;
      p[0] = anneau ? 0xe8 : 0x2f;
      p[1] = anneau ? 0xe4 : 0x6f;
      p[2] = anneau ? 0xd8 : 0x5e;
      // The last pixel of the edge fades out to smooth it: at d = 15 the alpha is 255 * 0.5,
      // stored as 127.
      p[3] = static_cast<std::uint8_t>(d > 14.5 ? 255 * (15.5 - d) : 255);
    }
  return px;
}

}  // namespace

VersionSemantique lire_version(std::string_view texte) {
  VersionSemantique v;
  v.majeure = nombre(texte);
  point(texte);
  v.mineure = nombre(texte);
  point(texte);
  v.correctif = nombre(texte);
  if (!texte.empty()) {
    if (texte.front() != '-' || texte.size() == 1) throw std::invalid_argument("version");
    // Only the first hyphen separates: "0.24.0-beta-1" gives 0, 24, 0 and "beta-1". The result is
    // a view into the caller's text, which must outlive it.
    v.pre_publication = texte.substr(1);
  }
  return v;
}

ConfigApplication config_application() {
  return ConfigApplication{
      .nom_produit = NOM_PRODUIT,
      .version = VERSION,
      .identifiant = IDENTIFIANT,
      .fenetre = {.etiquette = "main",
                  .page = "accueil.html",
                  .titre = "Velmora",
                  .largeur = 560.0,
                  .hauteur = 690.0,
                  .centree = true,
                  .maximisable = false,
                  .fond = {232, 228, 216, 255}},
      .securite = {.politique_contenu = POLITIQUE, .directives_intactes = {"style-src"}},
      .api_page = true,
  };
}

FichePaquet fiche_paquet() {
  return FichePaquet{
      .nom = NOM_PRODUIT,
      .version = lire_version(VERSION),
      .auteurs = "Velmora",
      .description = "Velmora - créateur d'exercices interactifs dans l'esprit de Hot Potatoes",
      .nom_paquet = "velmora",
  };
}

const PixelsIcone& icone_fenetre() {
  // Drawn at the first call only; the reference stays good until the program exits.
  static const PixelsIcone icone = dessiner_icone();
  return icone;
}

}  // namespace vm::manifest
