// A file's bytes from the host: the host reads the file under the same rules as lire_base64
// and answers a one-time address on the application's scheme where its bytes wait gzipped,
// fetched and inflated here by the platform's own stream. Megabytes never cross the bridge as
// base64 in JSON, and an exercise's XML crosses the scheme several times smaller.
import { dependanceFacultative } from './dependances.js';
import { invoquer } from './invoquer.js';
import { prendreDemandeAvance } from './demande-avance.js';
import { octetsRemis } from './octets-remis.js';

// The reason given when the bytes did not come (the address expired or was taken already)
// or came damaged.
export const LECTURE_INTERROMPUE = 'la lecture du fichier a été interrompue.';

// Rejects with the host's refusal text, as lire_base64 does. The start-up file may have been
// asked for already while the page loaded: that request is taken over, with the same outcomes.
export async function lireOctets(chemin) {
  const avance = prendreDemandeAvance(chemin);
  const adresse = await (avance ? avance.adresse : invoquer('remettre_fichier', { chemin }));
  try {
    const octets = await (avance ? avance.octets : fetch(String(adresse), { cache: 'no-store' }).then(octetsRemis));
    // The engine reads Buffers; a page without it (the home page) only looks at the bytes.
    const B = dependanceFacultative('Buffer');
    return B ? B.from(octets) : new Uint8Array(octets);
  } catch {
    throw LECTURE_INTERROMPUE;
  }
}
