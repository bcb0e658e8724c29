// The VCloze worksheet: the text, as body text, with each gap replaced by its number, a line
// to write on and its clue when it has one; under it, when the teacher asked for the word list
// on the page, the words to place in alphabetical order. One
// short-answer item per gap gives the key (the sheet prints no answer line for it: the text
// already numbers the gaps). Version B numbers the gaps in another order; its text and its key
// follow that order.
import { decouper } from './decoupe.js';
import { francais, melanger, nombreVersions, texteBrut, titreOu, titreVersion, version } from '../papier/commun.js';

const LIGNE = '_'.repeat(10);

// numeros[k]: the number of the k-th gap of the text in this version.
function texteATrous(parties, trous, numeros) {
  let k = 0;
  return texteBrut(parties.map((p) => {
    if (p.type !== 'trou') return p.contenu;
    const indice = texteBrut(trous[k].indice).trim();
    return `(${numeros[k++]}) ${LIGNE}${indice ? ` (${indice})` : ''}`;
  }).join(''));
}

// The distinct first answers of the gaps, sorted as the page sorts its word list.
function motsAPlacer(trous) {
  const mots = [...new Set(trous.map((t) => texteBrut(t.reponses[0] ?? '').trim()).filter((x) => x !== ''))];
  return mots.sort((a, b) => a.toLowerCase().localeCompare(b.toLowerCase()));
}

function uneVersion(parties, trous, ordre, title, m, T) {
  const numeros = [];
  ordre.forEach((k, i) => { numeros[k] = i + 1; });
  const items = ordre.map((k, i) => ({
    kind: 'shortAnswer', number: i + 1, question: texteBrut(trous[k].indice), reponses: trous[k].reponses.map(texteBrut).filter((r) => r !== ''),
  }));
  const jc = (m && m.jc) || {};
  let text = texteATrous(parties, trous, numeros);
  if (String(jc['include-word-list']) === '1' && m.format !== 'dictee') {
    const mots = motsAPlacer(trous);
    if (mots.length) text += '\n\n' + T('Mots à placer : {0}', mots.join(' · '));
  }
  // The page's instructions speak of its buttons: the sheet has none.
  return version({ title, text, items, module: 'VCloze', audio: null });
}

export function printVersions(m, n, alea = Math.random, { T = francais } = {}) {
  const parties = decouper(m && m.texte);
  const trous = parties.filter((p) => p.type === 'trou');
  // Without a gap there is nothing to print: the export then writes nothing.
  if (!trous.length) return [];
  const titre = titreOu(m && m.titre, T('Texte à trous'));
  const ordre = trous.map((_, k) => k);
  const versions = [uneVersion(parties, trous, ordre, titre, m, T)];
  if (nombreVersions(n) === 2) versions.push(uneVersion(parties, trous, melanger([...ordre], alea), titreVersion(titre, 1), m, T));
  return versions;
}
