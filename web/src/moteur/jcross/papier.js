// The VCross worksheet: one item per word, across words then down words then the words kept
// out of the grid; each is asked by its clue (or its length), never shown.
import { recadrer, analyser } from './grille.js';
import { estBlanc, francais, melanger, nombreVersions, numeroter, texteBrut, titreOu, titreVersion, version } from '../papier/commun.js';

export function printVersions(m, n, alea = Math.random, { T = francais } = {}) {
  const { horiz, vert } = analyser(recadrer((m && m.grille) || []));
  const dehors = (Array.isArray(m && m.horsGrille) ? m.horsGrille : []).map((v) => String(v ?? '')).filter((v) => !estBlanc(v));
  const indices = (m && m.indices) || {};
  const item = (mot) => {
    const indice = Object.hasOwn(indices, mot.toUpperCase()) ? texteBrut(indices[mot.toUpperCase()]) : '';
    return {
      kind: 'shortAnswer', number: 0,
      question: indice !== '' ? indice : T('({0} lettres)', [...mot.normalize('NFC')].length),
      reponses: [mot],
    };
  };
  const mots = [...horiz.map((h) => h.mot), ...vert.map((v) => v.mot), ...dehors];
  const items = mots.map(item);
  const titre = titreOu(m && m.titre, T('Mots croisés'));
  const versions = [version({ title: titre, items: numeroter(items), module: 'VCross', audio: null })];
  if (nombreVersions(n) === 2) {
    const b = melanger(items.map((it) => ({ ...it })), alea);
    versions.push(version({ title: titreVersion(titre, 1), items: numeroter(b), module: 'VCross', audio: null }));
  }
  return versions;
}
