// The VLine kind: its model and file, its page, and its entry in the registry, made when
// the bundle loads.
import { enregistrerType } from '../registre.js';
import { verifierAvantCreer } from './verifier.js';
import { modeleVide, evenementVide, lireJtl, ecrireJtl } from './document.js';
import { genererHtm, DOSSIER_TEMPLATES } from './page.js';

export { modeleVide, evenementVide, lireJtl, ecrireJtl, genererHtm, DOSSIER_TEMPLATES };

export const VLine = {
  templates: DOSSIER_TEMPLATES,
  modeleVide,
  lire: lireJtl,
  ecrire: ecrireJtl,
  genererHtm,
  verifierAvantCreer,
  DOSSIER_TEMPLATES,
};

enregistrerType('jtl', VLine);
