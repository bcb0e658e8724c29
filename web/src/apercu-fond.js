// Entry of the preview builder apercu-fond.js, a worker script: it builds the pupil pages of
// the previews away from the editor's main thread, so that rebuilding the page of a long
// exercise never holds the teacher's typing. A request {n, type, modele, langue} (the page's
// interface language) is answered with {n, html} or {n, erreur}; one {n, type, json, cadre,
// finir, jeton, langue} (the model as JSON text in UTF-8, a Uint8Array) has the finished page handed to the host for
// the frame `cadre` and is answered with {n, adresse} or {n, erreur}; one {n, type, json,
// jeton, ecrire: true} has the exercise's file written and sent to the host, answered with
// {n, ecriture} (see ecriture-exercice.js) or {n, erreur}.
import { Buffer } from 'buffer';
import { brancher } from './hote/dependances.js';
import { texteErreur } from './hote/invoquer.js';
import { entree, pageApercu } from './hote/exercices.js';
import { deposerApercu } from './hote/depot-apercu.js';
import { ecritureEnvoyee, modeleDeJson } from './hote/ecriture-exercice.js';
import { finirApercu } from './editeur/apercu-texte.js';
import { lireTableMoteur, prechargerTableMoteur } from './hote/table-moteur.js';
import fs, { installerFichiers, lireEnAvance, sansAttente } from './moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from './moteur/registre.js';
import { habiller } from './moteur/habillages.js';
import './moteur/genres.js';

brancher({ Buffer, TYPES, fs });
definirHabillage(habiller);
installerFichiers(() => lireTableMoteur(), {}, () => prechargerTableMoteur());
lireEnAvance();

// The engine asks the page's translation layer for the interface language: here, the one
// the request names.
let langue = null;
globalThis.VM_LANGUE = { langue: () => langue };

self.addEventListener('message', async (e) => {
  const { n, type, json, cadre, finir, jeton } = e.data || {};
  const sienne = typeof e.data?.langue === 'string' ? e.data.langue : null;
  const livraison = json instanceof Uint8Array;
  try {
    if (livraison && e.data.ecrire === true) {
      const modele = modeleDeJson(json);
      const octets = await sansAttente(() => {
        langue = sienne;
        return entree(type).ecrire(modele);
      });
      self.postMessage({ n, ecriture: await ecritureEnvoyee(type, modele, octets, jeton) });
      return;
    }
    const modele = livraison ? modeleDeJson(json) : e.data.modele;
    // Set at each try: a build that waits for the engine's files may run after a later request.
    const html = await sansAttente(() => {
      langue = sienne;
      return pageApercu(type, modele);
    });
    if (!livraison) {
      self.postMessage({ n, html });
      return;
    }
    const adresse = await deposerApercu(cadre, finirApercu(html, modele, finir?.sombre, finir || {}), jeton);
    self.postMessage({ n, adresse });
  } catch (err) {
    self.postMessage({ n, erreur: texteErreur(err) });
  }
});
