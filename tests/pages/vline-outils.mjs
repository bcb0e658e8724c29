// VLine pupil pages for the browser tests: the engine files, the skin step and the kind's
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

export async function preparerVLine() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  await import('../../web/src/moteur/jtl/index.js');
  return TYPES.jtl;
}

export const evenement = (date, label, autres = {}) => ({ date, label, image: null, son: null, ordre: 0, ...autres });

// A timeline over the defaults; `jtl` and `g` overlay their sections.
export function frise({ evenements, jtl = {}, g = {}, ...reste }) {
  const m = TYPES.jtl.modeleVide();
  Object.assign(m, reste, { evenements });
  Object.assign(m.jtl, jtl);
  Object.assign(m.g, g);
  return m;
}

// n dated events "Carte 1"… in chronological order.
export const cartes = (n) => Array.from({ length: n }, (_, i) => evenement(String(1900 + i * 10), `Carte ${i + 1}`));

export const pageVLine = (modele) => integrerPlayer(TYPES.jtl.genererHtm(modele));
