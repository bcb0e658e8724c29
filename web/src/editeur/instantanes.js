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

// Without a long text the engine's own JSON runs without a call back per value, many times
// faster on a model of thousands of items.
export function prendre(modele, stock) {
  if (!aDesGros(modele)) return JSON.stringify(modele);
  return JSON.stringify(modele, (cle, valeur) => {
    if (typeof valeur !== 'string' || valeur.length < SEUIL_GROS) return valeur;
    let k = stock.index.get(valeur);
    if (k === undefined) {
      k = PREFIXE + stock.gros.size;
      stock.gros.set(k, valeur);
      stock.index.set(valeur, k);
    }
    return k;
  });
}

export function relire(texte, stock) {
  if (!texte.includes(JSON.stringify(PREFIXE).slice(1, -1))) return JSON.parse(texte);
  return JSON.parse(texte, (cle, valeur) =>
    typeof valeur === 'string' && stock.gros.has(valeur) ? stock.gros.get(valeur) : valeur);
}
