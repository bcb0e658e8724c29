// VCross pupil pages for the browser tests: the engine files, the skin step and the kind's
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
export const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jcross');

export async function preparerVCross() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  await import('../../web/src/moteur/jcross/index.js');
  return TYPES.jcross;
}

// A grid from rows written as text, "." for an empty cell.
export const grille = (...lignes) => lignes.map((l) => [...l].map((x) => (x === '.' ? '' : x)));

// A VCross exercise over the defaults; `jw` and `g` overlay their sections.
export function croise({ jw = {}, g = {}, ...reste }) {
  const m = TYPES.jcross.modeleVide();
  Object.assign(m, reste);
  Object.assign(m.jw, jw);
  Object.assign(m.g, g);
  return m;
}

export const pageVCross = (modele) => integrerPlayer(TYPES.jcross.genererHtm(modele));
