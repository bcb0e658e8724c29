// Units: the unit model, its .vmu and .jms files, and the builder of its pages.
export { TEXTES, modeleVide } from './masher/modele.js';
export { ecrire, lire, lireJms } from './masher/fichiers.js';
export { typeDe, nomPage, relatif, nomPageScorm, construire, textesPropresRemplaces } from './masher/construire.js';
export { pageSommaire, empreinte } from './masher/sommaire.js';
