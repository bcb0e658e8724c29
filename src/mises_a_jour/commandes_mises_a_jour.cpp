#include "mises_a_jour/commandes_mises_a_jour.hpp"

#include "config_application.hpp"
#include "hote/ouvreur_url.hpp"
#include "mises_a_jour/adresse_installeur.hpp"
#include "mises_a_jour/fichier_version.hpp"

#include <chrono>

namespace vm::mises_a_jour {

using hote::Appel;
using hote::ErreurCommande;
using hote::json;

void enregistrer_commandes_mises_a_jour(hote::Dispatcher& d) {
  // Only the program's own site is asked: the page names no address.
  d.enregistrer("lire_version_maj", [](Appel&) -> json {
    const auto maintenant = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return lire_fichier_version(adresse_fichier_version(manifest::SITE, maintenant.count()));
  });
  d.enregistrer("installer_maj", [](Appel& appel) -> json {
    const std::string url = appel.args.texte("url");
    // Taken for its type only: nothing is downloaded here to be measured against it.
    (void)appel.args.entier("taille");
    if (!adresse_installeur_acceptee(url, manifest::SITE)) throw ErreurCommande(hote::ADRESSE_REFUSEE);
    // This desktop build has no per-user installation that an installer could replace:
    // whatever LOCALAPPDATA or the windows hold, the page opens the download page instead.
    throw ErreurCommande(PORTABLE);
  });
}

}  // namespace vm::mises_a_jour
