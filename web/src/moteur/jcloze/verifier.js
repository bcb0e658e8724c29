// The question "Créer la page" asks about a gap-fill before its page or package, read from
// the model as saved: the same for the editor, the SCORM export and a unit. Null when none.
import { francais } from '../papier/commun.js';
import { trous } from './decoupe.js';

export function verifierAvantCreer(M, { T = francais } = {}) {
  const liste = trous(M && M.texte);
  if (!liste.length) return T('Le texte ne contient aucun trou. Créer la page quand même ?');
  const vides = liste.filter((t) => !t.reponses.length).length;
  if (vides) return T('{0} trou(s) sans réponse. Créer la page quand même ?', vides);
  return null;
}
