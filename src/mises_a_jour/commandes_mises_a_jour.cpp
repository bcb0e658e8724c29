#include "mises_a_jour/commandes_mises_a_jour.hpp"

#include "config_application.hpp"
#include "hote/ouvreur_url.hpp"
#include "mises_a_jour/adresse_installeur.hpp"

namespace vm::mises_a_jour {

using hote::Appel;
using hote::ErreurCommande;
using hote::json;

void enregistrer_commandes_mises_a_jour(hote::Dispatcher& d) {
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
