// VMix pupil pages for the browser tests: the engine files, the skin step and the kind's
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

export async function preparerVMix() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  await import('../../web/src/moteur/jmix/index.js');
  return TYPES.jmix;
}

// An exercise over the defaults: `phrases` is a list of [parts, alternatives]; `jx` and
// `g` overlay their sections.
export function exercice({ phrases, jx = {}, g = {}, ...reste }) {
  const m = TYPES.jmix.modeleVide();
  const [premiere, ...suivantes] = phrases;
  m.segments = premiere[0];
  m.alternatives = premiere[1] || [];
  m.phrasesSuivantes = suivantes.map(([segments, alternatives = []]) => ({ segments, alternatives }));
  Object.assign(m, reste);
  Object.assign(m.jx, jx);
  Object.assign(m.g, g);
  return m;
}

export const pageVMix = (modele) => integrerPlayer(TYPES.jmix.genererHtm(modele));
