// Connection point between the page entry and the modules of the other areas that the
// host API uses: the engine, the translation module, the page shell, the AI prompts and
// the update check. The page entry reads them only through this module, at call time.
//
// Each page script connects what its pages use (./branchements.js for the editors, the
// home page's entry for the home page), so that a page carries no module it never calls.
// Names expected:
//   engine:       Buffer (the buffer package's class: file bytes as the engine reads them),
//                 TYPES (kind registry), Defauts (definirCfgUtilisateur, lireCfg, ecrireCfg),
//                 fs (readFileSync, writeFileSync of the virtual files),
//                 langues (LISTE, textesEleves of the pupil-language module),
//                 languePage (model, kind → the code of the language its pupil page speaks)
//   translation:  T (texte, ...valeurs)
//   page shell:   construireMenu (type, options), champActif (), A_PROPOS
//   AI prompts:   IA
//   updates:      court (version), PAGE, FICHIER_VERSION, resultat (installee, donnees)
//   units:        unites (the unit orchestration module), masher (the unit builder)
// Until a name is connected, using it fails with a clear message; nothing here stands in
// for the real modules.

const branchees = Object.create(null);

export function brancher(modules) {
  for (const [nom, valeur] of Object.entries(modules)) {
    if (valeur !== undefined) branchees[nom] = valeur;
  }
}

// Tests connect their own doubles and then remove them.
export function debrancher(...noms) {
  for (const nom of noms) delete branchees[nom];
}

export function dependance(nom) {
  if (!(nom in branchees)) throw new Error(`Module de la page non branché : ${nom}`);
  return branchees[nom];
}

// For values that are only published as they are (vmMoteur): absent stays absent.
export function dependanceFacultative(nom) {
  return branchees[nom];
}

export const Buffer = () => dependance('Buffer');
export const TYPES = () => dependance('TYPES');
export const Defauts = () => dependance('Defauts');
export const fs = () => dependance('fs');
export const langues = () => dependance('langues');
export const languePage = () => dependance('languePage');
export const T = (texte, ...valeurs) => dependance('T')(texte, ...valeurs);
export const court = (version) => dependance('court')(version);
export const unites = () => dependance('unites');
export const masher = () => dependance('masher');
