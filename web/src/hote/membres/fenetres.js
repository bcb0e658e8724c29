// Windows and help.
import { invoquer, texteErreur } from '../invoquer.js';
import { texteRefusHote } from '../echecs-lecture.js';
import { lireOctets } from '../remise.js';
import { estType, typeDuFichier } from '../exercices.js';
import { T } from '../dependances.js';
import { enTexte } from '../noms.js';


export function membresFenetres(hp) {
  return {
    async ouvrirEditeur(type) {
      if (type !== 'quellan' && !estType(type)) return;
      await invoquer('ouvrir_editeur', { typeExo: type });
    },

    // Any exercise or unit file, opened in the editor of its kind.
    async ouvrirFichier() {
      const chemin = await invoquer('choisir_fichier_exercice');
      if (chemin === null || chemin === undefined) return;
      let octets;
      try {
        octets = await lireOctets(chemin);
      } catch (refus) {
        await hp.info(texteRefusHote(chemin, texteErreur(refus)));
        return;
      }
      const type = typeDuFichier(chemin, octets);
      if (!type) {
        await hp.info(
          T("Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk)."),
        );
        return;
      }
      await invoquer('ouvrir_editeur_fichier', { typeExo: type, chemin });
    },

    async manuel() {
      await invoquer('ouvrir_manuel');
    },

    async accueil() {
      await invoquer('montrer_accueil');
    },

    async titre(t) {
      await invoquer('titre', { titre: enTexte(t) });
    },

    async etatModifie(modifie) {
      await invoquer('etat_modifie', { modifie: !!modifie });
    },

    // The page's own long work starts (true) or ends (false): the host's watch waits for it.
    async veilleOccupee(oui) {
      await invoquer('veille_occupee', { oui: !!oui });
    },

    // The file the editor holds now, or none (null): a reload goes back to it.
    async documentOuvert(chemin) {
      await invoquer('document_ouvert', { chemin: chemin == null ? '' : enTexte(chemin) });
    },

    // The host closes the window; while it holds unsaved changes the user is asked first,
    // as with the window's own close button.
    async fermer() {
      await invoquer('fermer_fenetre');
    },
  };
}
