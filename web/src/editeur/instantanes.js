// Snapshots of the whole model for the undo history. A long text (a map picture carried as a
// data address, typically) is stored once in `gros` and stands in every snapshot as a short
// key, so that a picture of several megabytes is not copied at every change. A snapshot can be
// written and read back a slice at a time, so that a model of thousands of items never holds
// the page in one long task.
import { ENTIER, TABLEAU, morceauxJson, parTranches, remplacerLongs } from './json-tranches.js';

export const SEUIL_GROS = 20000;
const PREFIXE = '\u0000gros';

// `gros`: key → text; `index`: text → key, the same pairs the other way round.
export function nouveauxGros() {
  return { gros: new Map(), index: new Map() };
}

// The value with its long strings put in the store and replaced by their keys.
function mettreAPart(valeur, stock) {
  return remplacerLongs(valeur, SEUIL_GROS, (texte) => {
    let k = stock.index.get(texte);
    if (k === undefined) {
      k = PREFIXE + stock.gros.size;
      stock.gros.set(k, texte);
      stock.index.set(texte, k);
    }
    return k;
  });
}

export function prendre(modele, stock) {
  return JSON.stringify(mettreAPart(modele, stock));
}

// The snapshot's text written from its pieces, with its plan: where each member of the model,
// and each item of its arrays, lies in the text ([cle, debut, fin] or [cle, [debut, fin, …]]).
// No plan for a model that is not a plain object.
function ecriture() {
  const textes = [];
  const plan = [];
  let n = 0;
  let items = null;
  let objet = null;
  return {
    ajouter([texte, cle, rang]) {
      if (objet === null) objet = texte === '{' && cle === null;
      if (cle !== null) {
        if (rang === TABLEAU) plan.push([cle, (items = [])]);
        else if (rang === ENTIER) plan.push([cle, n, n + texte.length]);
        else items.push(n, n + texte.length);
      }
      textes.push(texte);
      n += texte.length;
    },
    fin: () => ({ texte: textes.join(''), plan: objet ? plan : null }),
  };
}

// The same text as `prendre`, with its plan.
export function prendreAvecPlan(modele, stock) {
  const e = ecriture();
  for (const m of morceauxJson(modele, (v) => mettreAPart(v, stock))) e.ajouter(m);
  return e.fin();
}

// The same, a slice at a time (see parTranches for the options); null once abandoned. The
// caller makes sure the model did not change between two slices.
export async function prendreEnTranches(modele, stock, options) {
  const e = ecriture();
  const fait = await parTranches(morceauxJson(modele, (v) => mettreAPart(v, stock)), (m) => e.ajouter(m), options);
  return fait ? e.fin() : null;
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

// Each member of the plan read into `modele`, a step per value read.
function* lecture(texte, plan, gros, modele) {
  const avecGros = texte.includes(JSON.stringify(PREFIXE).slice(1, -1));
  const lire = (debut, fin) => {
    const v = JSON.parse(texte.slice(debut, fin));
    return avecGros ? remettre(v, gros) : v;
  };
  for (const [cle, debut, fin] of plan) {
    let valeur;
    if (Array.isArray(debut)) {
      valeur = [];
      for (let i = 0; i < debut.length; i += 2) {
        valeur.push(lire(debut[i], debut[i + 1]));
        yield;
      }
    } else {
      valeur = lire(debut, fin);
      yield;
    }
    Object.defineProperty(modele, cle, { value: valeur, writable: true, enumerable: true, configurable: true });
  }
}

// The model of a snapshot read a slice at a time from its plan; null once abandoned.
export async function relireEnTranches(texte, stock, plan, options) {
  if (!plan) return relire(texte, stock);
  const modele = {};
  return (await parTranches(lecture(texte, plan, stock.gros, modele), () => {}, options)) ? modele : null;
}
