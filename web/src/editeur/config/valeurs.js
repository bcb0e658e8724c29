// Where each field of the configuration dialog reads and writes its value in the model, and
// the conversions of the widgets that show a value otherwise than as it is stored.

const propre = (o, k) => Object.prototype.hasOwnProperty.call(o, k);
const estObjet = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// The model member holding the value and the last key: a `m` source follows the dotted path,
// any other source names the section. Answers [holder or undefined, key].
function porteur(M, source, cle, creer) {
  if (!M) return [undefined, cle];
  const chemin = source === 'm' ? String(cle).split('.') : [source, cle];
  let o = M;
  for (const membre of chemin.slice(0, -1)) {
    if (!estObjet(o[membre])) {
      if (!creer) return [undefined, chemin[chemin.length - 1]];
      o[membre] = {};
    }
    o = o[membre];
  }
  return [o, chemin[chemin.length - 1]];
}

// Raw value, undefined when absent.
export function valeurBrute(M, source, cle) {
  const [o, k] = porteur(M, source, cle, false);
  return o && propre(o, k) ? o[k] : undefined;
}

export function lireValeur(M, source, cle) {
  const v = valeurBrute(M, source, cle);
  return v === undefined || v === null ? '' : v;
}

// Creates the section (or the member of a dotted path) when it is missing.
export function ecrireValeur(M, source, cle, valeur) {
  const [o, k] = porteur(M, source, cle, true);
  if (o) o[k] = valeur;
}

// The model member a field belongs to: what the snapshot of the dialog keeps.
export function membreRacine(source, cle) {
  return source === 'm' ? String(cle).split('.')[0] : source;
}

export const COULEUR = /^#[0-9a-f]{6}$/i;

// A check box shows "1" and true as checked.
export const estCoche = (v) => v === true || String(v).trim() === '1';

// Stored seconds (text) → [minutes, seconds].
export function enMinSec(v) {
  const n = Math.max(0, Math.floor(Number(String(v).trim()) || 0));
  return [Math.floor(n / 60), n % 60];
}

// Typed minutes and seconds → stored text; an unreadable part counts as 0.
export function depuisMinSec(minutes, secondes) {
  const lire = (t) => {
    const n = Math.floor(Number(String(t).trim()));
    return Number.isFinite(n) && n > 0 ? n : 0;
  };
  return String(lire(minutes) * 60 + lire(secondes));
}
