// The question "Créer la page" asks about a jumbled-sentence exercise before its page or
// package, read from the model as saved: the same for the editor, the SCORM export and a unit.
import { francais } from '../papier/commun.js';
import { phrasePage } from './permutation.js';

const liste = (v) => (Array.isArray(v) ? v : []);

// The first sentence is the model itself, the others follow it.
function phrases(M) {
  if (!M) return [];
  return [M, ...liste(M.phrasesSuivantes)].map((p) => ({
    segments: liste(p && p.segments),
    alternatives: liste(p && p.alternatives),
  }));
}

export function verifierAvantCreer(M, { T = francais } = {}) {
  const toutes = phrases(M);
  const courtes = toutes.map((p, i) => [p, i + 1]).filter(([p]) => p.segments.filter((s) => String(s ?? '').trim() !== '').length < 2);
  if (courtes.length) {
    if (toutes.length > 1) {
      return T('Phrase(s) {0} : il faut au moins deux parties pour créer un exercice. Créer la page quand même ?', courtes.map(([, n]) => n).join(', '));
    }
    return T('Il faut au moins deux parties pour créer un exercice. Créer la page quand même ?');
  }
  // The very mapping the page makes: what it drops is what the warning counts.
  const ignorees = toutes.reduce((n, p) => n + phrasePage(p).ignorees, 0);
  if (ignorees) return T('{0} phrase(s) alternative(s) ne correspondent pas aux parties et seront ignorées. Créer la page quand même ?', ignorees);
  return null;
}
