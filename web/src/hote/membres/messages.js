// Message boxes.
import { invoquer } from '../invoquer.js';
import { enTexte } from '../noms.js';


export function membresMessages() {
  return {
    async info(t) {
      await invoquer('info', { texte: enTexte(t) });
      return true;
    },

    async confirmer(t, opts) {
      return invoquer('confirmer', { texte: enTexte(t), opts: opts === undefined ? null : opts });
    },
  };
}
