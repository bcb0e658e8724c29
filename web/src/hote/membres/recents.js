// Recent files.
import { invoquer } from '../invoquer.js';
import { enTexte } from '../noms.js';


export function membresRecents() {
  return {
    async fichiersRecentsObtenirListe() {
      return invoquer('recents_lire');
    },

    async fichiersRecentsSupprimer(chemin) {
      await invoquer('recents_supprimer', { chemin: enTexte(chemin) });
      return true;
    },

    async fichiersRecentsVider() {
      await invoquer('recents_vider');
      return true;
    },

    // null when the file is gone (the host drops it from the list) or cannot be opened.
    async fichiersRecentsOuvrir(chemin) {
      try {
        return (await invoquer('recents_ouvrir', { chemin: enTexte(chemin) })) === true ? true : null;
      } catch {
        return null;
      }
    },
  };
}
