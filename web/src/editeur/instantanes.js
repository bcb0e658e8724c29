// Snapshots of the whole model for the undo history. A long text (a map picture carried as a
// data address, typically) is stored once in `gros` and stands in every snapshot as a short
// key, so that a picture of several megabytes is not copied at every change.

export const SEUIL_GROS = 20000;
const PREFIXE = '\u0000gros';

// `gros`: key → text; `index`: text → key, the same pairs the other way round.
export function nouveauxGros() {
  return { gros: new Map(), index: new Map() };
}

// Whether a string of the value is long enough to be stored apart.
function aDesGros(valeur) {
  if (typeof valeur === 'string') return valeur.length >= SEUIL_GROS;
  if (valeur === null || typeof valeur !== 'object') return false;
  for (const cle in valeur) if (aDesGros(valeur[cle])) return true;
  return false;
}

// The value with its long strings put in the store and replaced by their keys: only the
// objects on a path to a long string are copied. The engine's JSON then runs without a call
// back per value, many times faster on a model of thousands of items.
function mettreAPart(valeur, stock) {
  if (typeof valeur === 'string') {
    if (valeur.length < SEUIL_GROS) return valeur;
    let k = stock.index.get(valeur);
    if (k === undefined) {
      k = PREFIXE + stock.gros.size;
      stock.gros.set(k, valeur);
      stock.index.set(valeur, k);
    }
    return k;
  }
  if (!aDesGros(valeur)) return valeur;
  // What JSON would write: a toJSON result, arrays by index, objects by own keys.
  if (typeof valeur.toJSON === 'function') return mettreAPart(valeur.toJSON(), stock);
  if (Array.isArray(valeur)) return valeur.map((v) => mettreAPart(v, stock));
  // Without a prototype, a "__proto__" key stays a key of its own.
  const copie = Object.create(null);
  for (const cle of Object.keys(valeur)) copie[cle] = mettreAPart(valeur[cle], stock);
  return copie;
}

export function prendre(modele, stock) {
  return JSON.stringify(mettreAPart(modele, stock));
}

// The stored keys put back in place, in the parsed value itself.
function remettre(valeur, gros) {
  if (typeof valeur === 'string') return gros.has(valeur) ? gros.get(valeur) : valeur;
  if (valeur === null || typeof valeur !== 'object') return valeur;
  for (const cle of Object.keys(valeur)) {
    const avant = valeur[cle];
    const apres = remettre(avant, gros);
    // Defined rather than assigned: a "__proto__" key stays a key.
    if (apres !== avant) Object.defineProperty(valeur, cle, { value: apres, writable: true, enumerable: true, configurable: true });
  }
  return valeur;
}

export function relire(texte, stock) {
  const valeur = JSON.parse(texte);
  if (!texte.includes(JSON.stringify(PREFIXE).slice(1, -1))) return valeur;
  return remettre(valeur, stock.gros);
}
