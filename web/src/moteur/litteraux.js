// Texts put into a page script or an attribute by literal replacement, outside the
// template language's rounds.
import { jsString } from './echappements.js';

// The inside of a single-quoted script string. An opening bracket is written "\x5B", so
// that a "[strong]" typed by the teacher is not read as a template marker.
export const dansScript = (t) => jsString(t).slice(1, -1).replace(/\[/g, '\\x5B');
export const chaineScript = (t) => jsString(t).replace(/\[/g, '\\x5B');

export const attribut = (t) =>
  String(t ?? '').replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// Every occurrence of each marker, replaced by its value as written.
export function remplacer(texte, valeurs) {
  let s = texte;
  for (const [marqueur, valeur] of Object.entries(valeurs)) s = s.split(marqueur).join(String(valeur));
  return s;
}
