// VMatch pupil pages for the browser tests: the engine files, the skin step and the kind's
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

export async function preparerVMatch() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  await import('../../web/src/moteur/jmatch/index.js');
  return TYPES.jmatch;
}

export const paire = (g, d, gfixe = false, dfixe = false) => ({ g, gfixe, d, dfixe });

// An exercise over the defaults; `jm` and `g` overlay their sections.
export function exercice({ paires, format = 'liste', jm = {}, g = {}, ...reste }) {
  const m = TYPES.jmatch.modeleVide();
  Object.assign(m, reste, { paires, format });
  Object.assign(m.jm, jm);
  Object.assign(m.g, g);
  return m;
}

export const pageVMatch = (modele) => integrerPlayer(TYPES.jmatch.genererHtm(modele));
