// The open model's JSON text for a save or an autosave copy, written in slices
// (jsonEnTranches) so that a long exercise never holds the editor while it is written. A
// change made meanwhile starts it again on the model as it then is: the text stands for one
// state of the model, the one the answered `changements` counts. A teacher typing on through
// RELANCES restarts gets it written in one go.
import { w } from './page.js';
import { compteurs } from './document.js';
import { jsonEnTranches } from './json-tranches.js';

export const RELANCES = 3;

// `avant()` runs before each try (the editor's fields into the model). Answers
// { json, changements }, or null once another document has been loaded.
export async function jsonDuModele({ avant = () => {} } = {}) {
  const chargement = compteurs.chargements;
  for (let essai = 0; ; essai++) {
    avant();
    const changements = compteurs.changements;
    const change = () => compteurs.changements !== changements || compteurs.chargements !== chargement;
    const json = essai < RELANCES
      ? await jsonEnTranches(w.M, { abandon: change })
      : new TextEncoder().encode(JSON.stringify(w.M));
    if (compteurs.chargements !== chargement) return null;
    if (json !== null && !change()) return { json, changements };
  }
}
