// Snapshots of the whole model for the undo history. A long text (a map picture carried as a
// data address, typically) is stored once in `gros` and stands in every snapshot as a short
// key, so that a picture of several megabytes is not copied at every change.

export const SEUIL_GROS = 20000;
const PREFIXE = '\u0000gros';

// `gros`: key → text; `index`: text → key, the same pairs the other way round.
export function nouveauxGros() {
  return { gros: new Map(), index: new Map() };
}

export function prendre(modele, stock) {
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
  return JSON.parse(texte, (cle, valeur) =>
    typeof valeur === 'string' && stock.gros.has(valeur) ? stock.gros.get(valeur) : valeur);
}
