// The VMatch worksheet: one matching item, the left texts numbered in pair order, the right
// texts in another order, each keyed with the number of its partner (0 for a right text that
// belongs to no left one). Version B also shuffles the pairs.
import { estBlanc, francais, melanger, nombreVersions, permNonIdentitaire, texteBrut, titreOu, titreVersion, version } from '../papier/commun.js';

function item(paires, alea) {
  const left = [];
  const droites = [];
  for (const p of paires) {
    const g = texteBrut(p.g);
    const d = texteBrut(p.d);
    if (g !== '') left.push(g);
    if (d !== '') droites.push({ text: d, correct: g !== '' ? left.length : 0 });
  }
  const right = permNonIdentitaire(droites.length, alea).map((k) => droites[k]).filter(Boolean);
  return { kind: 'matching', leftTitle: '', rightTitle: '', left, right };
}

export function printVersions(m, n, alea = Math.random, { T = francais } = {}) {
  const paires = (Array.isArray(m && m.paires) ? m.paires : []).filter((p) => p && !(estBlanc(texteBrut(p.g)) && estBlanc(texteBrut(p.d))));
  const titre = titreOu(m && m.titre, T('Associer, ordonner'));
  const versions = [version({ title: titre, items: [item(paires, alea)], module: 'VMatch', audio: null })];
  if (nombreVersions(n) === 2) {
    const b = melanger([...paires], alea);
    versions.push(version({ title: titreVersion(titre, 1), items: [item(b, alea)], module: 'VMatch', audio: null }));
  }
  return versions;
}
