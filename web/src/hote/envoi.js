// Sends bytes to be written (an exercise, its autosave copy) to the host as the body of a
// request to the application scheme, not through the command bridge: no base64 text of
// megabytes in JSON, and from a worker the editor's thread never writes them; they go gzipped
// (gzip.js), which the host inflates. `jeton` is the window's secret (command apercu_jeton). Answers the ticket the writing command then names.
import { ENTETE_JETON_DEPOT } from './depot-apercu.js';
import { gzip } from './gzip.js';

export async function envoyerOctets(octets, jeton) {
  const compresse = await gzip(octets);
  const r = await fetch('/envoi', {
    method: 'POST',
    headers: {
      'Content-Type': 'application/octet-stream',
      [ENTETE_JETON_DEPOT]: String(jeton),
      ...(compresse ? { 'Content-Encoding': 'gzip' } : {}),
    },
    body: compresse || octets,
    cache: 'no-store',
  });
  const texte = await r.text();
  if (!r.ok) throw new Error(texte || `envoi refusé (${r.status})`);
  return texte;
}
