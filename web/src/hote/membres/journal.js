// Error journal and menu channel.
import { invoquer, texteErreur } from '../invoquer.js';
import { enTexte } from '../noms.js';

export function membresJournal(hp, { canal }) {
  return {
    // Fire and forget; when the journal cannot be reached the console gets the report.
    log(module, message, erreur) {
      const nom = enTexte(module) || 'page';
      const avertir = () => {
        try {
          console.warn(`[vm:${nom}]`, enTexte(message), erreur === undefined ? '' : erreur);
        } catch {
          // Nothing more can be done.
        }
      };
      try {
        invoquer('log_erreur', { module: nom, message: enTexte(message), erreur: texteErreur(erreur) }).catch(avertir);
      } catch {
        avertir();
      }
    },

    onMenu(handler) {
      canal.ajouter(handler);
    },
  };
}
