// VQuiz pupil pages for the browser tests: the engine files, the skin step and the kind's
// registration, then the page as "Créer la page" writes it (player inline).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../scripts/fichiers-moteur.mjs';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from '../../web/src/moteur/registre.js';
import { habiller } from '../../web/src/moteur/habillages.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { brancher } from '../../web/src/hote/dependances.js';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export async function preparerVQuiz() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  await import('../../web/src/moteur/jquiz/index.js');
  return TYPES.jquiz;
}

export const reponse = (texte, correct = false, pct = correct ? '100' : '0', autres = {}) =>
  ({ texte, feedback: '', correct, pct, mc: true, ...autres });

export function question(type, reponses, autres = {}) {
  return { texte: 'Question', indice: '', categorie: '', poids: '100', fixe: false, type, toutSelectionner: true, reponses, ...autres };
}

// A quiz over the defaults; `jq` and `g` overlay their sections.
export function quiz({ questions, jq = {}, g = {}, ...reste }) {
  const m = TYPES.jquiz.modeleVide();
  Object.assign(m, reste, { questions });
  Object.assign(m.jq, jq);
  Object.assign(m.g, g);
  return m;
}

export const pageVQuiz = (modele) => integrerPlayer(TYPES.jquiz.genererHtm(modele));
