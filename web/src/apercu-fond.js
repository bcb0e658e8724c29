// Entry of the preview builder apercu-fond.js, a worker script: it builds the pupil pages of
// the previews away from the editor's main thread, so that rebuilding the page of a long
// exercise never holds the teacher's typing. A request {n, type, modele, langue} (the page's
// interface language) is answered with {n, html} or {n, erreur}.
import { brancher } from './hote/dependances.js';
import { texteErreur } from './hote/invoquer.js';
import { pageApercu } from './hote/exercices.js';
import { lireTableMoteur, prechargerTableMoteur } from './hote/table-moteur.js';
import fs, { installerFichiers, lireEnAvance, sansAttente } from './moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from './moteur/registre.js';
import { habiller } from './moteur/habillages.js';
import './moteur/genres.js';

brancher({ TYPES, fs });
definirHabillage(habiller);
installerFichiers(() => lireTableMoteur(), {}, () => prechargerTableMoteur());
lireEnAvance();

// The engine asks the page's translation layer for the interface language: here, the one
// the request names.
let langue = null;
globalThis.VM_LANGUE = { langue: () => langue };

self.addEventListener('message', async (e) => {
  const { n, type, modele } = e.data || {};
  const sienne = typeof e.data?.langue === 'string' ? e.data.langue : null;
  try {
    // Set at each try: a build that waits for the engine's files may run after a later request.
    const html = await sansAttente(() => {
      langue = sienne;
      return pageApercu(type, modele);
    });
    self.postMessage({ n, html });
  } catch (err) {
    self.postMessage({ n, erreur: texteErreur(err) });
  }
});
