// The VCross kind: its model and file, the grid analysis, its pages, and its entry in the
// registry, made when the bundle loads.
import { enregistrerType } from '../registre.js';
import { verifierAvantCreer } from './verifier.js';
import { FORMATS, modeleVide, lireJcw, ecrireJcw } from './document.js';
import { grilleVide, recadrer, analyser, motsDuModele } from './grille.js';
import { genererGrille, meilleureGrille } from './disposition.js';
import { genererHtm, DOSSIER_TEMPLATES } from './page.js';

export {
  FORMATS, modeleVide, grilleVide, lireJcw, ecrireJcw, recadrer, analyser, motsDuModele, genererHtm,
  genererGrille, meilleureGrille, DOSSIER_TEMPLATES,
};

export const VCross = {
  templates: DOSSIER_TEMPLATES,
  FORMATS,
  modeleVide,
  grilleVide,
  lire: lireJcw,
  ecrire: ecrireJcw,
  lireJcw,
  ecrireJcw,
  recadrer,
  analyser,
  motsDuModele,
  genererGrille,
  meilleureGrille,
  genererHtm,
  verifierAvantCreer,
  DOSSIER_TEMPLATES,
};

enregistrerType('jcross', VCross);
