// The question "Créer la page" asks about a crossword before its page or package, read from
// the model as saved: the same for the editor, the SCORM export and a unit. Null when none.
import { francais } from '../papier/commun.js';
import { analyser, recadrer } from './grille.js';

export function verifierAvantCreer(M, { T = francais } = {}) {
  const { horiz, vert } = analyser(recadrer((M && M.grille) || []));
  const mots = [...horiz, ...vert];
  if (!mots.length) return T('La grille ne contient aucun mot. Créer la page quand même ?');
  // A word search has no clues.
  if (M.format === 'motsmeles') return null;
  const indices = (M && M.indices) || {};
  const sans = mots.filter((m) => String(indices[m.mot.toLocaleUpperCase()] ?? '').trim() === '').length;
  return sans ? T('{0} mot(s) sans définition. Créer la page quand même ?', sans) : null;
}
