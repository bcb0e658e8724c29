// VMap pupil pages for the browser tests: the engine files, the skin step and the kind's
// registration, a small generated picture, then the page as "Créer la page" writes it.
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../scripts/fichiers-moteur.mjs';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from '../../web/src/moteur/registre.js';
import { habiller } from '../../web/src/moteur/habillages.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { brancher } from '../../web/src/hote/dependances.js';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { construirePaires } from '../../web/src/moteur/jmm/carte.js';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export async function preparerVMap() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  await import('../../web/src/moteur/jmm/index.js');
  return TYPES.jmm;
}

function morceauPng(type, donnees) {
  const longueur = Buffer.alloc(4);
  longueur.writeUInt32BE(donnees.length);
  const corps = Buffer.concat([Buffer.from(type, 'latin1'), donnees]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(corps) >>> 0);
  return Buffer.concat([longueur, corps, crc]);
}

// A w × h RGB picture: four coloured quarters on a light ground, with a grid every 50 px,
// enough to see where zones fall on a screenshot. Drawn once per size: the page tables ask for
// it with every page they build, and drawing and deflating it cost more than the page.
const cartesFaites = new Map();
export function pngCarte(w = 400, h = 300) {
  const cle = `${w}x${h}`;
  if (!cartesFaites.has(cle)) cartesFaites.set(cle, dessinerCarte(w, h));
  return Buffer.from(cartesFaites.get(cle));
}

function dessinerCarte(w, h) {
  const quarts = [[0x9c, 0xc7, 0xe8], [0xb8, 0xdc, 0x9a], [0xf2, 0xd0, 0x8a], [0xe8, 0xa9, 0xa0]];
  const lignes = [];
  for (let y = 0; y < h; y++) {
    const ligne = Buffer.alloc(1 + 3 * w);
    for (let x = 0; x < w; x++) {
      let c = quarts[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)];
      if (x % 50 === 0 || y % 50 === 0) c = [0x70, 0x70, 0x70];
      ligne.set(c, 1 + 3 * x);
    }
    lignes.push(ligne);
  }
  const entete = Buffer.alloc(13);
  entete.writeUInt32BE(w, 0);
  entete.writeUInt32BE(h, 4);
  entete.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    morceauPng('IHDR', entete),
    morceauPng('IDAT', zlib.deflateSync(Buffer.concat(lignes))),
    morceauPng('IEND', Buffer.alloc(0)),
  ]);
}

// A map over the defaults: zones {x1, y1, x2, y2, label}, stored as the editor stores them.
export function carte({ format = 'jmm', zones, image = { nom: 'carte.png', w: 400, h: 300 }, jm = {}, g = {}, ...reste }) {
  const genre = TYPES.jmm;
  const m = genre.modeleVide();
  Object.assign(m, reste, { format });
  m.paires = construirePaires(image, zones);
  Object.assign(m.jm, jm);
  Object.assign(m.g, g);
  return m;
}

// Four zones in the four quarters of the 400 × 300 picture.
export const QUATRE = () => [
  { x1: 20, y1: 20, x2: 180, y2: 130, label: 'Nord-Ouest' },
  { x1: 220, y1: 20, x2: 380, y2: 130, label: 'Nord-Est' },
  { x1: 20, y1: 170, x2: 180, y2: 280, label: 'Sud-Ouest' },
  { x1: 220, y1: 170, x2: 380, y2: 280, label: 'Sud-Est' },
];

export const pageVMap = (modele) => integrerPlayer(TYPES.jmm.genererHtm(modele));
