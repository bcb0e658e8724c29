#pragma once
// The application configuration compiled into the host: identity, the home window, the
// security settings with the page policy, and the default window icon.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vm::manifest {

inline constexpr std::string_view NOM_PRODUIT = "Velmora";
inline constexpr std::string_view VERSION = "0.24.0-beta-1";
inline constexpr std::string_view IDENTIFIANT = "fr.tarnwick.velmora";

// Origin every page is served from: the application scheme and the loopback host.
inline constexpr std::string_view SCHEMA = "velmora";
inline constexpr std::string_view ORIGINE = "velmora://localhost";
// Address of the program's web site (update check and downloads), without a final slash;
// also listed in connect-src. Its value is the build's (manifest/site.json), known to one
// source alone: a test build and the program's own then share every other object.
extern const std::string_view SITE;

struct VersionSemantique {
  unsigned majeure = 0, mineure = 0, correctif = 0;
  std::string_view pre_publication;
};

struct FichePaquet {
  std::string_view nom;
  VersionSemantique version;
  std::string_view auteurs;
  std::string_view description;
  std::string_view nom_paquet;
};

struct Couleur {
  std::uint8_t r, g, b, a;
};

struct ConfigFenetre {
  std::string_view etiquette;
  std::string_view page;
  std::string_view titre;
  double largeur, hauteur;
  bool centree;
  bool maximisable;
  Couleur fond;
};

struct ConfigSecurite {
  std::string_view politique_contenu;
  std::vector<std::string_view> directives_intactes;
};

struct ConfigApplication {
  std::string_view nom_produit;
  std::string_view version;
  std::string_view identifiant;
  ConfigFenetre fenetre;
  ConfigSecurite securite;
  bool api_page;  // the framework's page object is given to every page
};

inline constexpr std::size_t TAILLE_ICONE = 32;
using PixelsIcone = std::array<std::uint8_t, TAILLE_ICONE * TAILLE_ICONE * 4>;

// Parses "M.m.p[-pre]"; throws std::invalid_argument on anything else.
VersionSemantique lire_version(std::string_view texte);

ConfigApplication config_application();
FichePaquet fiche_paquet();
const PixelsIcone& icone_fenetre();

}  // namespace vm::manifest
