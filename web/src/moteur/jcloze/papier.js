// The VCloze worksheet: the text with each gap replaced by its number and a line to write
// on, and one short-answer item per gap whose prompt is the gap's clue (never its answer).
// Version B numbers the gaps in another order; its text and its key follow that order.
import { decouper } from './decoupe.js';
import { francais, melanger, nombreVersions, texteBrut, titreOu, titreVersion, version } from '../papier/commun.js';

const LIGNE = '_'.repeat(10);

// numeros[k]: the number of the k-th gap of the text in this version.
function consigne(parties, numeros) {
  let k = 0;
  return texteBrut(parties.map((p) => (p.type === 'trou' ? `(${numeros[k++]}) ${LIGNE}` : p.contenu)).join(''));
}

function uneVersion(parties, trous, ordre, title) {
  const numeros = [];
  ordre.forEach((k, i) => { numeros[k] = i + 1; });
  const items = ordre.map((k, i) => ({
    kind: 'shortAnswer', number: i + 1, question: texteBrut(trous[k].indice), reponses: trous[k].reponses.map(texteBrut).filter((r) => r !== ''),
  }));
  return version({ title, instructions: consigne(parties, numeros), items, module: 'VCloze', audio: null });
}

export function printVersions(m, n, alea = Math.random, { T = francais } = {}) {
  const parties = decouper(m && m.texte);
  const trous = parties.filter((p) => p.type === 'trou');
  // Without a gap there is nothing to print: the export then writes nothing.
  if (!trous.length) return [];
  const titre = titreOu(m && m.titre, T('Texte à trous'));
  const ordre = trous.map((_, k) => k);
  const versions = [uneVersion(parties, trous, ordre, titre)];
  if (nombreVersions(n) === 2) versions.push(uneVersion(parties, trous, melanger([...ordre], alea), titreVersion(titre, 1)));
  return versions;
}
