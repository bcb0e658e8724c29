// The VMap kind: a picture with labelled zones, stored as a matching file, published in three
// modes; its entry in the registry, made when the bundle loads. Pages go through the matching
// generator, which hands the map variants to this kind's generator.
import { enregistrerType } from '../registre.js';
import { verifierAvantCreer } from './verifier.js';
import { genererHtm, definirGenerateurCarte } from '../jmatch/index.js';
import { modeleVide, lire, ecrire, imageJmm, ERREUR_PAS_CARTE } from './document.js';
import { genererCarte, DOSSIER_TEMPLATES, VARIANTES } from './page.js';

export { modeleVide, lire, ecrire, imageJmm, genererCarte, VARIANTES, ERREUR_PAS_CARTE };

definirGenerateurCarte(genererCarte);

export const VMap = {
  templates: DOSSIER_TEMPLATES,
  modeleVide,
  lire,
  ecrire,
  imageJmm,
  genererHtm,
  verifierAvantCreer,
  DOSSIER_TEMPLATES,
};

enregistrerType('jmm', VMap);
