// The VMatch kind: its model and file, its pages, and its entry in the registry, made
// when the bundle loads.
import { enregistrerType } from '../registre.js';
import { verifierAvantCreer } from './verifier.js';
import { FORMATS, modeleVide, paireVide, lireJmt, ecrireJmt, imageJmm, formatDe } from './document.js';
import { genererHtm, definirGenerateurCarte, DOSSIER_TEMPLATES } from './page.js';

export { FORMATS, modeleVide, paireVide, lireJmt, ecrireJmt, imageJmm, formatDe, genererHtm, definirGenerateurCarte, DOSSIER_TEMPLATES };

export const VMatch = {
  templates: DOSSIER_TEMPLATES,
  FORMATS,
  modeleVide,
  paireVide,
  lire: lireJmt,
  ecrire: ecrireJmt,
  lireJmt,
  ecrireJmt,
  imageJmm,
  genererHtm,
  verifierAvantCreer,
  DOSSIER_TEMPLATES,
};

enregistrerType('jmatch', VMatch);
