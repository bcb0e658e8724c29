// The file an editor opens at start-up, asked for before the page's scripts have loaded:
// the same command and the same fetch as lireOctets makes, started early and kept for it.
import { invoquer } from './invoquer.js';

const CLE = '__vmRemiseAvance';

// Asks the host for the file the page's address names (parameter f), if any, and starts
// fetching its bytes as soon as their address comes. Nothing is reported here: the editor's
// reading reports the outcome when it takes the request.
export function demanderFichierAvance(fenetre) {
  let chemin;
  try {
    chemin = new URLSearchParams(fenetre.location.search).get('f');
  } catch {
    return;
  }
  if (!chemin) return;
  const adresse = invoquer('remettre_fichier', { chemin });
  const reponse = adresse.then((a) => fetch(String(a), { cache: 'no-store' }));
  // Taken later, or never when the page stops first: no rejection goes unhandled meanwhile.
  adresse.catch(() => {});
  reponse.catch(() => {});
  fenetre[CLE] = { chemin, adresse, reponse };
}

// The early request for that file, once: a second reading of the same file, or a reading of
// another, asks the host anew.
export function prendreDemandeAvance(chemin) {
  const fenetre = globalThis.window;
  const demande = fenetre && fenetre[CLE];
  if (!demande || demande.chemin !== chemin) return null;
  fenetre[CLE] = null;
  return demande;
}
