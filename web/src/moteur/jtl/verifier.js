// What "Créer la page" says about a timeline before its page or package, read from the model
// as saved (its format the variant made): the same for the editor, the SCORM export and a unit.
import { francais } from '../papier/commun.js';

const plein = (t) => String(t ?? '').trim() !== '';
const rempli = (e) => !!e && (plein(e.date) || plein(e.label));

export function verifierAvantCreer(M, { T = francais } = {}) {
  const evenements = Array.isArray(M && M.evenements) ? M.evenements : [];
  const remplis = evenements.filter(rempli).length;
  if (remplis === 0) return T('La frise est vide : ajoutez au moins un événement avant de créer la page.');
  if (M.son && M.son.actif && !plein(M.son.fichier)) {
    return T('Compréhension orale activée sans document audio. Créer la page quand même ?');
  }
  if (M.format === 'exercice' && remplis < 2) return T('Il faut au moins deux événements pour un exercice. Créer la page quand même ?');
  const vides = evenements.length - remplis;
  if (vides) return T('{0} événement(s) sans date ni texte seront ignorés. Créer la page quand même ?', vides);
  return null;
}
