// File contents cross the bridge as base64 text. The buffer package is the page script's
// (connected, see dependances.js): the home page, which never calls these, carries none.
import { Buffer } from './dependances.js';

export function versBase64(octets) {
  if (typeof octets === 'string') return Buffer().from(octets, 'utf8').toString('base64');
  return Buffer().from(octets).toString('base64');
}

// The platform's decoder is native: the buffer package's own loop took a few hundred
// milliseconds on a large exercise. Text the platform refuses (another alphabet, padding
// in the middle) goes to the lenient decoder, as before.
function natif(texte) {
  if (typeof Uint8Array.fromBase64 === 'function') {
    const u = Uint8Array.fromBase64(texte);
    return Buffer().from(u.buffer, u.byteOffset, u.length);
  }
  const binaire = atob(texte);
  const u = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) u[i] = binaire.charCodeAt(i);
  return Buffer().from(u.buffer);
}

export function depuisBase64(texte) {
  const s = String(texte);
  try {
    return natif(s);
  } catch {
    return Buffer().from(s, 'base64');
  }
}
