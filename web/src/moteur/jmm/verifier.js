// The question "Créer la page" asks about a map before its page or package, read from the
// pairs it is saved as: the same for the editor, the SCORM export and a unit. Null when none.
import { francais } from '../papier/commun.js';
import { lireCarte } from './carte.js';

export function verifierAvantCreer(M, { T = francais } = {}) {
  const { src, zones } = lireCarte(M && M.paires);
  if (String(src ?? '').trim() === '') return T("Aucune image n'a été choisie. Créer la page quand même ?");
  if (!zones.length) return T("Aucune zone n'a été tracée. Créer la page quand même ?");
  const sans = zones.filter((z) => String(z.label ?? '').trim() === '').length;
  if (sans) return T('{0} zone(s) sans étiquette. Créer la page quand même ?', sans);
  return null;
}
