// The test kind "essai" under Node (the kind itself is ./genre.js):
//
//   await preparerEssai({ cle })   engine files, skin step, templates, registration
//   modeleEssai({ ... })           a model over the configuration layers' defaults
//   pageEssai(modele)              the finished pupil page, player inline
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../../scripts/fichiers-moteur.mjs';
import * as fs from '../../../web/src/moteur/fichiers-virtuels.js';
import { TYPES, enregistrerType, definirHabillage } from '../../../web/src/moteur/registre.js';
import { habiller } from '../../../web/src/moteur/habillages.js';
import { integrerPlayer } from '../../../web/src/hote/exercices.js';
// The editors' connections: the player is read through the engine's files.
import '../../../web/src/hote/branchements.js';
import { CLE_ESSAI, DOSSIER_ESSAI, GABARITS, genreEssai, modeleVide } from './genre.js';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const RACINE = path.resolve(ICI, '../../..');

// A model over the defaults: `jq` and `g` given here overlay the layers' sections.
export function modeleEssai(options = {}) {
  const m = modeleVide();
  const { jq, g, minuteur, lecture, ...reste } = options;
  Object.assign(m, reste);
  Object.assign(m.jq, jq || {});
  Object.assign(m.g, g || {});
  Object.assign(m.minuteur, minuteur || {});
  Object.assign(m.lecture, lecture || {});
  return m;
}

// The registry takes only the table's keys: the test kind stands in for the kind the
// test names (VQuiz by default, whose configuration section it uses).
export async function preparerEssai({ cle = CLE_ESSAI } = {}) {
  fs.installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  for (const nom of GABARITS) {
    fs.writeFileSync(DOSSIER_ESSAI + '/' + nom, readFileSync(path.join(ICI, 'gabarits', nom)));
  }
  definirHabillage(habiller);
  return enregistrerType(cle, genreEssai);
}

// The page as "Créer la page" writes it: generated, skinned, with the player inline.
export function pageEssai(modele, cle = CLE_ESSAI) {
  return integrerPlayer(TYPES[cle].genererHtm(modele));
}
