// The VQuiz kind: its model and file, its page, and its entry in the registry, made when
// the bundle loads.
import { enregistrerType } from '../registre.js';
import { verifierAvantCreer } from './verifier.js';
import { modeleVide, questionVide, lireJqz, ecrireJqz } from './document.js';
import { genererHtm, DOSSIER_TEMPLATES } from './page.js';

export { modeleVide, questionVide, lireJqz, ecrireJqz, genererHtm, DOSSIER_TEMPLATES };

export const VQuiz = {
  templates: DOSSIER_TEMPLATES,
  modeleVide,
  questionVide,
  lire: lireJqz,
  ecrire: ecrireJqz,
  lireJqz,
  ecrireJqz,
  genererHtm,
  verifierAvantCreer,
  DOSSIER_TEMPLATES,
};

enregistrerType('jquiz', VQuiz);
