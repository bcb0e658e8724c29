// The program's own exercise files (.jtl, .jsk): a marker comment, then the model as JSON.
import { Buffer } from 'buffer/index.js';

// The platform's decoder where there is one: the Buffer module's own takes seconds on a file
// of thousands of items. A byte order mark is kept, as Buffer keeps it, and taken off below.
function texteUtf8(octets) {
  if (typeof TextDecoder === 'function' && (ArrayBuffer.isView(octets) || octets instanceof ArrayBuffer)) {
    return new TextDecoder('utf-8', { ignoreBOM: true }).decode(octets);
  }
  return Buffer.from(octets).toString('utf8');
}

// The JSON value after the marker. Any text may stand before the marker, which may carry
// extra or missing spaces; a file without it throws `erreur`. A JSON syntax error is thrown
// with the parser's own message.
export function jsonApresMarqueur(octets, marqueur, erreur) {
  let s = typeof octets === 'string' ? octets : texteUtf8(octets);
  if (s.charCodeAt(0) === 0xfeff) s = s.slice(1);
  const debut = s.indexOf('{');
  const sansBlancs = (t) => t.replace(/\s+/g, '');
  if (debut < 0 || !sansBlancs(s.slice(0, debut)).includes(sansBlancs(marqueur))) {
    throw new Error(erreur);
  }
  const lu = JSON.parse(s.slice(debut));
  // Some parsers take any depth; the editor's copies of the model then overflow the stack.
  if (profondeurDepasse(lu, PROFONDEUR_MAX)) throw new Error(erreur);
  return lu;
}

// Far beyond any exercise the program writes.
export const PROFONDEUR_MAX = 200;

// Walked without recursion, so that the walk itself cannot overflow.
export function profondeurDepasse(valeur, max) {
  const pile = [[valeur, 0]];
  while (pile.length) {
    const [v, n] = pile.pop();
    if (v === null || typeof v !== 'object') continue;
    if (n >= max) return true;
    for (const e of Array.isArray(v) ? v : Object.values(v)) if (e !== null && typeof e === 'object') pile.push([e, n + 1]);
  }
  return false;
}
