// Literal replacements in a kind's page script, before the template is resolved.

import { jsString } from './echappements.js';

// Text put inside a script string by literal replacement: an opening bracket is written
// "\x5B", so that a "[strong]" typed by the teacher is not read as a template marker.
export const dansScript = (t) => jsString(t).slice(1, -1).replace(/\[/g, '\\x5B');
export const chaineScript = (t) => jsString(t).replace(/\[/g, '\\x5B');
export const bool = (v) => (String(v) === '1' ? 'true' : 'false');

// Every occurrence of each marker, replaced by its value as written.
export function remplacer(texte, valeurs) {
  let s = texte;
  for (const [marqueur, valeur] of Object.entries(valeurs)) s = s.split(marqueur).join(String(valeur));
  return s;
}
