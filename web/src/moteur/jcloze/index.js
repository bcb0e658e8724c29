// The VCloze kind: its model and file, its pages, and its entry in the registry, made when
// the bundle loads.
import { enregistrerType } from '../registre.js';
import { verifierAvantCreer } from './verifier.js';
import { FORMATS, modeleVide, decouper, lireJcl, ecrireJcl } from './document.js';
import { genererHtm, DOSSIER_TEMPLATES } from './page.js';

export { FORMATS, modeleVide, decouper, lireJcl, ecrireJcl, genererHtm, DOSSIER_TEMPLATES };

export const VCloze = {
  templates: DOSSIER_TEMPLATES,
  FORMATS,
  modeleVide,
  decouper,
  lire: lireJcl,
  ecrire: ecrireJcl,
  lireJcl,
  ecrireJcl,
  genererHtm,
  verifierAvantCreer,
  DOSSIER_TEMPLATES,
};

enregistrerType('jcloze', VCloze);
