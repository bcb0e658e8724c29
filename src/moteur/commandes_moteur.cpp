/*
 * Binds two page commands to the functions that do the work: each handler decodes its arguments,
 * then passes them on with the shared state. ecrire_page answers a path or null, while
 * copier_medias answers null and reports failure by throwing.
 */
#include "moteur/commandes_moteur.hpp"

#include "cadre/fil_principal.hpp"
#include "cadre/ouvreur.hpp"
#include "moteur/copie_medias.hpp"

namespace vm::moteur {

using fichiers::Media;
using hote::Appel;
using hote::json;

void enregistrer_commandes_moteur(hote::Dispatcher& d, OuvreurPage ouvrir) {
  d.enregistrer("ecrire_page", [ouvrir = std::move(ouvrir)](Appel& a) -> json {
    const DemandePage demande = lire_demande_page(a.args);
    auto chemin = ecrire_page(a.etat, demande, ouvrir);
    // Null tells the page that the save dialog was cancelled, which is not an error.
    return chemin ? json(*chemin) : json(nullptr);
  });

  d.enregistrer("copier_medias", [](Appel& a) -> json {
    const std::string chemin = a.args.texte("cheminFichier");
    auto medias = a.args.lire<std::vector<Media>>("medias", fichiers::lire_liste_medias);
    auto image = a.args.lire_opt<Media>("imageJmm", fichiers::lire_media);
    copier_medias(a.etat, chemin, medias, image);
    return nullptr;
  });
}

void enregistrer_commandes_moteur(hote::Dispatcher& d) {
  // The desktop opener belongs to the event loop; the command does not wait for it.
  enregistrer_commandes_moteur(d, [](const std::string& adresse) {
    // Captured by value, because the task may run after `adresse` is gone. The catch sits inside
    // the task, since one around poster would miss what is thrown later on the loop.
    cadre::poster([adresse] {
      try {
        cadre::ouvrir_adresse(adresse);
      } catch (const cadre::ErreurOuvreur&) {
      }
    });
  });
}

}  // namespace vm::moteur
