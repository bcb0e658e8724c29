#include "scorm/commandes_scorm.hpp"

#include "scorm/export_scorm.hpp"

namespace vm::scorm {

using fichiers::Media;
using hote::Appel;
using hote::json;

void enregistrer_commandes_scorm(hote::Dispatcher& d) {
  d.enregistrer("exporter_scorm", [](Appel& a) -> json {
    DemandeScorm demande;
    demande.titre = a.args.texte("titre");
    demande.html = a.args.texte("html");
    demande.chemin_exercice = a.args.texte_opt("cheminExercice");
    demande.defaut_nom = a.args.texte("defautNom");
    demande.medias = a.args.lire<std::vector<Media>>("medias", fichiers::lire_liste_medias);
    demande.image_jmm = a.args.lire_opt<Media>("imageJmm", fichiers::lire_media);
    demande.relatifs = a.args.liste_textes_opt("relatifs");
    demande.version = a.args.texte_opt("version");
    auto chemin = exporter_scorm(a.etat, demande);
    return chemin ? json(*chemin) : json(nullptr);
  });
}

}  // namespace vm::scorm
