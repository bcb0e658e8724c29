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

// The word search: the words' places read from the drawn grid, in all eight directions.
export async function places(page) {
  return page.evaluate(() => {
    const n = WsTaille;
    const lettre = (r, c) => document.getElementById(`Ws_${r}_${c}`).textContent;
    const r = {};
    for (const li of document.querySelectorAll('#WsListe li')) {
      const k = Number(li.id.slice(6));
      const mot = WsLettres(WsMots[k].m);
      for (let r0 = 0; r0 < n && !r[k]; r0++) for (let c0 = 0; c0 < n && !r[k]; c0++) {
        for (const [dr, dc] of [[0, 1], [1, 0], [1, 1], [0, -1], [-1, 0], [-1, -1], [-1, 1], [1, -1]]) {
          const rf = r0 + dr * (mot.length - 1);
          const cf = c0 + dc * (mot.length - 1);
          if (rf < 0 || rf >= n || cf < 0 || cf >= n) continue;
          if (mot.every((l, i) => lettre(r0 + dr * i, c0 + dc * i) === l)) {
            r[k] = { mot: WsMots[k].m, debut: [r0, c0], fin: [rf, cf] };
            break;
          }
        }
      }
    }
    return r;
  });
}
