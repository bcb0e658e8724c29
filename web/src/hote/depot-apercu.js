// Hands a preview's page to the host for this window's frame `cadre` as the body of a request
// to the application's scheme, not through the command bridge: no JSON is made of a page of
// megabytes, and from a worker the editor's thread never holds it. `jeton` is the window's
// deposit secret (command apercu_jeton). Answers the address the frame loads the page from; an
// empty page removes it and answers null. The page goes gzipped: the engine copies a worker's
// request body on the editor's thread, and a page of megabytes held it for tens of milliseconds.
import { gzip } from './gzip.js';

export const ENTETE_JETON_DEPOT = 'X-Velmora-Depot';

export async function deposerApercu(cadre, html, jeton) {
  const compresse = html ? await gzip(new TextEncoder().encode(html)) : null;
  const r = await fetch(`/apercu-depot/${encodeURIComponent(cadre)}`, {
    method: 'POST',
    headers: {
      'Content-Type': 'text/html; charset=utf-8',
      [ENTETE_JETON_DEPOT]: String(jeton),
      ...(compresse ? { 'Content-Encoding': 'gzip' } : {}),
    },
    body: compresse || html,
    cache: 'no-store',
  });
  const texte = await r.text();
  if (!r.ok) throw new Error(texte || `aperçu refusé (${r.status})`);
  return texte || null;
}
