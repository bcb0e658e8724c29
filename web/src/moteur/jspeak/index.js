// The VSpeak kind: its model and file, its page, and its entry in the registry, made when
// the bundle loads.
import { enregistrerType } from '../registre.js';
import { modeleVide, jskVide, lireJsk, ecrireJsk } from './document.js';
import { genererHtm, DOSSIER_TEMPLATES } from './page.js';

export { modeleVide, jskVide, lireJsk, ecrireJsk, genererHtm, DOSSIER_TEMPLATES };

export const VSpeak = {
  templates: DOSSIER_TEMPLATES,
  modeleVide,
  lire: lireJsk,
  ecrire: ecrireJsk,
  genererHtm,
  DOSSIER_TEMPLATES,
};

enregistrerType('jspeak', VSpeak);
