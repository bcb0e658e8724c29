// The VSpeak kind: its model and file, its page, and its entry in the registry, made when
// the bundle loads.
import { enregistrerType } from '../registre.js';
import { modeleGlobalDefaut } from '../defauts.js';
import { verifierAvantCreer as verifier } from './verifier.js';
import { modeleVide, jskVide, lireJsk, ecrireJsk } from './document.js';
import { genererHtm, DOSSIER_TEMPLATES } from './page.js';

export { modeleVide, jskVide, lireJsk, ecrireJsk, genererHtm, DOSSIER_TEMPLATES };

// The host name of the sample form address of the built-in configuration.
function hoteExemple() {
  try {
    return new URL(String(modeleGlobalDefaut()['formmail-url'])).hostname.toLowerCase();
  } catch {
    return 'example.invalid';
  }
}

const verifierAvantCreer = (M, options = {}) => verifier(M, { hoteExemple: hoteExemple(), ...options });

export const VSpeak = {
  templates: DOSSIER_TEMPLATES,
  modeleVide,
  lire: lireJsk,
  ecrire: ecrireJsk,
  genererHtm,
  verifierAvantCreer,
  DOSSIER_TEMPLATES,
};

enregistrerType('jspeak', VSpeak);
