// The question "Créer la page" asks about a matching exercise before its page or package,
// read from the model as saved: the same for the editor, the SCORM export and a unit.
import { francais } from '../papier/commun.js';

// The formats whose left items may stay empty: a right item alone is a distractor there.
export const AVEC_INTRUS = ['liste', 'glisser', 'jmh', 'jms', 'jmsv'];

const vide = (t) => String(t ?? '').trim() === '';

export function verifierAvantCreer(M, { T = francais } = {}) {
  const intrus = AVEC_INTRUS.includes(M && M.format);
  const paires = Array.isArray(M && M.paires) ? M.paires : [];
  const incomplete = paires.some((p) => vide(p && p.d) || (!intrus && vide(p && p.g)));
  return incomplete ? T('Certaines paires sont incomplètes. Créer la page quand même ?') : null;
}
