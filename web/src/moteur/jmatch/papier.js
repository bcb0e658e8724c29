// The VMatch worksheet: one matching item, the left texts numbered in pair order, the right
// texts in another order, each keyed with the number of its partner (0 for a right text that
// belongs to no left one). A sort into categories numbers each category once, and keys each
// item with its category's number, so that every right answer is the key's. Version B also
// shuffles the pairs.
import {
  estBlanc, francais, melanger, nombreVersions, permNonIdentitaire, texteBrut, titreOu, titreVersion, version,
} from '../papier/commun.js';

const TRI = new Set(['jms', 'jmsv']);
const ESSAIS = 100;

// True when the keyed right entries read in the left column's order (1, 2, 3… or, for
// categories, all of one before the next): the key would be given away.
function dansLOrdre(droites) {
  const cles = droites.map((d) => d.correct).filter((c) => c > 0);
  if (new Set(cles).size < 2) return false;
  return cles.every((c, i) => i === 0 || cles[i - 1] <= c);
}

// The right entries in an order other than the left column's whenever two of them can differ.
export function ordreDroite(droites, alea) {
  let ordre = droites;
  for (let i = 0; i < ESSAIS; i++) {
    ordre = permNonIdentitaire(droites.length, alea).map((k) => droites[k]).filter(Boolean);
    if (!dansLOrdre(ordre)) return ordre;
  }
  // Draws that keep failing: the last keyed entry goes first, which breaks the order.
  const k = ordre.findLastIndex((d) => d.correct > 0);
  return [ordre[k], ...ordre.slice(0, k), ...ordre.slice(k + 1)];
}

function item(paires, alea, categories) {
  const left = [];
  const droites = [];
  for (const p of paires) {
    const g = texteBrut(p.g);
    const d = texteBrut(p.d);
    let numero = 0;
    if (g !== '') {
      // A category is listed once, however many items it holds.
      if (!categories || !left.includes(g)) left.push(g);
      numero = categories ? left.indexOf(g) + 1 : left.length;
    }
    if (d !== '') droites.push({ text: d, correct: numero });
  }
  return { kind: 'matching', leftTitle: '', rightTitle: '', left, right: ordreDroite(droites, alea) };
}

export function printVersions(m, n, alea = Math.random, { T = francais } = {}) {
  const paires = (Array.isArray(m && m.paires) ? m.paires : []).filter((p) => p && !(estBlanc(texteBrut(p.g)) && estBlanc(texteBrut(p.d))));
  const categories = TRI.has(m && m.format);
  const titre = titreOu(m && m.titre, T('Associer, ordonner'));
  const versions = [version({ title: titre, items: [item(paires, alea, categories)], module: 'VMatch', audio: null })];
  if (nombreVersions(n) === 2) {
    const b = melanger([...paires], alea);
    versions.push(version({ title: titreVersion(titre, 1), items: [item(b, alea, categories)], module: 'VMatch', audio: null }));
  }
  return versions;
}
