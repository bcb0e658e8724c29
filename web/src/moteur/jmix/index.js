// The VMix kind: its model and file, its pages, and its entry in the registry, made when
// the bundle loads.
import { enregistrerType } from '../registre.js';
import { verifierAvantCreer } from './verifier.js';
import { FORMATS, modeleVide, lireJmx, ecrireJmx } from './document.js';
import { genererHtm, DOSSIER_TEMPLATES } from './page.js';
import { permutation, phrasePage } from './permutation.js';

export { FORMATS, modeleVide, lireJmx, ecrireJmx, genererHtm, permutation, phrasePage, DOSSIER_TEMPLATES };

export const VMix = {
  templates: DOSSIER_TEMPLATES,
  FORMATS,
  modeleVide,
  lire: lireJmx,
  ecrire: ecrireJmx,
  lireJmx,
  ecrireJmx,
  genererHtm,
  verifierAvantCreer,
  permutation,
  phrasePage,
  DOSSIER_TEMPLATES,
};

enregistrerType('jmix', VMix);
