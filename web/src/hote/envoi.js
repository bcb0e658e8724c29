// Sends bytes to be written (an exercise, its autosave copy) to the host as the body of a
// request to the application scheme, not through the command bridge: no base64 text of
// megabytes in JSON, and from a worker the editor's thread never writes them. The engine
// still copies a request's body on the page's main thread, even a worker's: the bytes go
// gzipped (an exercise's text shrinks many times), which the host inflates. `jeton` is the
// window's secret (command apercu_jeton). Answers the ticket the writing command then names.
import { ENTETE_JETON_DEPOT } from './depot-apercu.js';

async function gzip(octets) {
  if (typeof CompressionStream !== 'function') return null;
  try {
    const flux = new Blob([octets]).stream().pipeThrough(new CompressionStream('gzip'));
    return new Uint8Array(await new Response(flux).arrayBuffer());
  } catch {
    return null;
  }
}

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
