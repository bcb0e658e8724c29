// The VMap kind: a picture with labelled zones, stored as a matching file, published in three
// modes; its entry in the registry, made when the bundle loads.
import { enregistrerType } from '../registre.js';
import { modeleVide, lire, ecrire, imageJmm, ERREUR_PAS_CARTE } from './document.js';
import { genererCarte, DOSSIER_TEMPLATES, VARIANTES } from './page.js';
import { construirePaires, lirePaires, lireCarte } from './carte.js';

export { modeleVide, lire, ecrire, imageJmm, genererCarte, construirePaires, lirePaires, lireCarte, VARIANTES, ERREUR_PAS_CARTE };

export const VMap = {
  templates: DOSSIER_TEMPLATES,
  modeleVide,
  lire,
  ecrire,
  imageJmm,
  genererHtm: (modele, dossier) => genererCarte(modele, dossier),
  DOSSIER_TEMPLATES,
};

enregistrerType('jmm', VMap);
