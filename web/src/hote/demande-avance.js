// The file an editor opens at start-up, asked for before the page's scripts have loaded:
// the same command and the same fetch as lireOctets makes, started early and kept for it.
import { invoquer } from './invoquer.js';
import { octetsRemis } from './octets-remis.js';

const CLE = '__vmRemiseAvance';
// Where the host puts, with the window, the one-time address of the file it has read for it.
const PREPAREE = '__VM_REMISE';

// The address the host prepared for this file, taken once; none for another file.
function prendrePreparee(fenetre, chemin) {
  let preparee;
  try {
    preparee = fenetre[PREPAREE];
    // The address is for the editor's reading only, not for scripts the page runs later.
    delete fenetre[PREPAREE];
  } catch {
    return null;
  }
  if (!preparee || preparee.chemin !== chemin || typeof preparee.adresse !== 'string') return null;
  return preparee.adresse;
}

function demander(chemin) {
  const adresse = invoquer('remettre_fichier', { chemin });
  return { adresse, reponse: adresse.then((a) => fetch(String(a), { cache: 'no-store' })) };
}

// Asks the host for the file the page's address names (parameter f), if any, and starts
// fetching its bytes as soon as their address comes: at once when the host prepared it with
// the window. A prepared address already spent (the page loaded again) or expired is asked
// anew. Nothing is reported here: the editor's reading reports the outcome when it takes the
// request.
export function demanderFichierAvance(fenetre) {
  let chemin;
  try {
    chemin = new URLSearchParams(fenetre.location.search).get('f');
  } catch {
    return;
  }
  if (!chemin) return;
  const preparee = prendrePreparee(fenetre, chemin);
  let demande;
  if (preparee) {
    const suite = fetch(preparee, { cache: 'no-store' }).then(
      (r) => (r.ok ? { adresse: preparee, reponse: r } : demander(chemin)),
      () => demander(chemin),
    );
    demande = { adresse: suite.then((s) => s.adresse), reponse: suite.then((s) => s.reponse) };
  } else {
    demande = demander(chemin);
  }
  // The bytes are inflated as soon as they come, while the page's other scripts load.
  const octets = demande.reponse.then(octetsRemis);
  // Taken later, or never when the page stops first: no rejection goes unhandled meanwhile.
  demande.adresse.catch(() => {});
  octets.catch(() => {});
  fenetre[CLE] = { chemin, adresse: demande.adresse, octets };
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
