// The VMix worksheet: one item per sentence, its parts printed in a jumbled order (never the
// right one when the parts allow another), the sentence and its accepted versions in the key.
import { joindreParties } from './phrase.js';
import {
  estBlanc, francais, melanger, nombreVersions, numeroter, permNonIdentitaire, texteBrut, titreOu, titreVersion,
  version,
} from '../papier/commun.js';

const ESSAIS = 50;

// The parts in an order whose text differs from the right one; with all parts alike, the
// only order there is.
function desordre(parties, alea) {
  const juste = parties.join('\u0000');
  let ordre = parties;
  for (let i = 0; i < ESSAIS && ordre.join('\u0000') === juste; i++) {
    ordre = permNonIdentitaire(parties.length, alea).map((k) => parties[k]);
  }
  // Many equal parts may defeat the draws: moving the first part last then differs, unless
  // every part is the same.
  if (ordre.join('\u0000') === juste) ordre = [...parties.slice(1), parties[0]];
  return ordre;
}

// The key's sentence is written as the pupil page shows it once done.
function itemPhrase(p, alea, ecriture) {
  const parties = (Array.isArray(p.segments) ? p.segments : []).map(texteBrut).filter((s) => s !== '');
  if (!parties.length) return null;
  const phrase = joindreParties(parties, ecriture);
  const autres = (Array.isArray(p.alternatives) ? p.alternatives : []).map(texteBrut)
    .filter((a) => !estBlanc(a) && a !== phrase);
  return { kind: 'shortAnswer', number: 0, question: desordre(parties, alea).join(' / '), reponses: [phrase, ...new Set(autres)] };
}

// `francais`: the pupil page speaks French, whose spacing the key keeps.
export function printVersions(m, n, alea = Math.random, { T = francais, francais: pageFrancaise = false } = {}) {
  // The model's own parts are the first sentence, whichever the editor shows.
  const phrases = [m || {}, ...(Array.isArray(m && m.phrasesSuivantes) ? m.phrasesSuivantes : [])];
  const ecriture = {
    francais: !!pageFrancaise,
    majuscule: String(((m && m.jx) || {})['capitalize-first-letter'] ?? '').trim() === '1',
  };
  const items = () => phrases.map((p) => itemPhrase(p || {}, alea, ecriture)).filter(Boolean);
  const titre = titreOu(m && m.titre, T('Phrases à remettre en ordre'));
  const versions = [version({ title: titre, items: numeroter(items()), module: 'VMix', audio: null })];
  if (nombreVersions(n) === 2) {
    // Version B jumbles the parts again as well as the order of the sentences.
    const b = melanger(items(), alea);
    versions.push(version({ title: titreVersion(titre, 1), items: numeroter(b), module: 'VMix', audio: null }));
  }
  return versions;
}
