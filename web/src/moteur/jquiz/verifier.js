// The question "Créer la page" asks about a quiz before its page or package, read from the
// model as saved: the same for the editor, the SCORM export and a unit. Null when none.
import { francais } from '../papier/commun.js';

const blanc = (t) => String(t ?? '').trim() === '';
const liste = (v) => (Array.isArray(v) ? v : []);

export function verifierAvantCreer(M, { T = francais } = {}) {
  const son = M && M.son;
  if (son && son.actif && blanc(son.fichier)) {
    return T('Compréhension orale activée sans document audio. Créer la page quand même ?');
  }
  const questions = liste(M && M.questions).map((q) => q || {});
  const sansTexte = questions.filter((q) => blanc(q.texte)).length;
  if (sansTexte) return T('{0} question(s) sans texte. Créer la page quand même ?', sansTexte);
  const sansJuste = questions.filter((q) => !liste(q.reponses).some((r) => r && r.correct && !blanc(r.texte))).length;
  if (sansJuste) return T('{0} question(s) sans réponse correcte. Créer la page quand même ?', sansJuste);
  return null;
}
