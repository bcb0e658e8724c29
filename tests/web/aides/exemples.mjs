// The manual's sample exercises read by the engine as the editors read them, and their pupil
// pages as "Créer la page" writes them (player inline).
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../../scripts/fichiers-moteur.mjs';
import { installerFichiers } from '../../../web/src/moteur/fichiers-virtuels.js';
import * as fs from '../../../web/src/moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from '../../../web/src/moteur/registre.js';
import { habiller } from '../../../web/src/moteur/habillages.js';
import { brancher } from '../../../web/src/hote/dependances.js';
import { integrerPlayer, typeDuFichier } from '../../../web/src/hote/exercices.js';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const EXEMPLES = path.join(RACINE, 'web/manuel/exemples');
const GENRES = ['jquiz', 'jcloze', 'jmix', 'jmatch', 'jmm', 'jcross'];

export async function preparerMoteur() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs, TYPES });
  for (const k of GENRES) await import(`../../../web/src/moteur/${k}/index.js`);
  return TYPES;
}

// { type, modele } of a sample, the kind chosen by name and content as the host does.
export async function lireExemple(chemin) {
  const octets = new Uint8Array(await readFile(chemin));
  const type = typeDuFichier(chemin, octets);
  if (!type || !TYPES[type]) throw new Error(`pas d'éditeur pour ${path.basename(chemin)}`);
  return { type, modele: TYPES[type].lire(octets) };
}

// The sample's pupil page; `g` overlays its global section (a page look, for instance).
export async function pageDe(chemin, g = {}) {
  const { type, modele } = await lireExemple(chemin);
  Object.assign(modele.g, g);
  return integrerPlayer(TYPES[type].genererHtm(modele));
}

// The exercise samples: file, editor kind, page format as the editor reads it (the quiz has
// none). The oral sample and the unit have editors of their own, not in this table.
export const EXERCICES = [
  ['animaux.jqz', 'jquiz', undefined],
  ['capitales.jmt', 'jmatch', 'jmh'],
  ['categories.jmt', 'jmatch', 'jms'],
  ['couleurs.jmt', 'jmatch', 'liste'],
  ['memoire.jmt', 'jmatch', 'jmem'],
  ['cartes.jmt', 'jmatch', 'cartes'],
  ['pomme-de-terre.jmt', 'jmm', 'jmm'],
  ['carte-hotspot.jmt', 'jmm', 'jhs'],
  ['carte-jct.jmt', 'jmm', 'jct'],
  ['maison.jcl', 'jcloze', 'standard'],
  ['chasse-aux-erreurs.jcl', 'jcloze', 'fia'],
  ['listes-deroulantes.jcl', 'jcloze', 'jcdd'],
  ['choix-dans-le-texte.jcl', 'jcloze', 'choix'],
  ['glossaire.jcl', 'jcloze', 'jg'],
  ['dictee.jcl', 'jcloze', 'dictee'],
  ['phrase.jmx', 'jmix', 'standard'],
  ['trois-questions.jmx', 'jmix', 'plusieurs'],
  ['dialogue.jmx', 'jmix', 'lignes'],
  ['animaux.jcw', 'jcross', 'standard'],
  ['mots-meles.jcw', 'jcross', 'motsmelesdef'],
];
