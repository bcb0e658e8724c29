// Oral pupil pages in headless Chromium: the page as "Créer la page" writes it, a fake
// microphone playing a WAV made with espeak-ng and sox, and the stand-in recogniser.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, readdir } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { fichiersMoteur } from '../../scripts/fichiers-moteur.mjs';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { CHROMIUM, DRAPEAUX } from './outils-navigateur.mjs';

export const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const RECOGNISEUR = path.join(RACINE, 'tests/pages/vspeak-recogniseur');

export async function preparerVSpeak() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  await import('../../web/src/moteur/jspeak/index.js');
  return TYPES.jspeak;
}

export function exercice({ items, jsk = {}, g = {}, ...reste }) {
  const m = TYPES.jspeak.modeleVide();
  Object.assign(m, reste, { items });
  Object.assign(m.jsk, jsk);
  Object.assign(m.g, g);
  return m;
}

// Sound files for the fake microphone: `secondes` of silence after the spoken words (or
// silence alone), 16 kHz mono.
export function fabriquerWav(dossier, nom, { texte = null, silence }) {
  const sortie = path.join(dossier, nom);
  if (texte === null) {
    execFileSync('sox', ['-n', '-r', '16000', '-c', '1', '-b', '16', sortie, 'trim', '0', String(silence)]);
  } else {
    const brut = path.join(dossier, nom + '.voix.wav');
    execFileSync('espeak-ng', ['-v', 'en', '-s', '150', '-w', brut, texte]);
    execFileSync('sox', [brut, '-r', '16000', '-c', '1', '-b', '16', sortie, 'gain', '-n', '-3', 'pad', '0.3', String(silence)]);
  }
  return sortie;
}

export const dureeWav = (fichier) => Number(execFileSync('soxi', ['-D', fichier]).toString().trim());

// The length of the spoken part: the file up to its last loud sample.
export function dureeParole(fichier) {
  const sans = fichier + '.fin.wav';
  execFileSync('sox', [fichier, sans, 'reverse', 'silence', '1', '0.05', '1%', 'reverse']);
  return dureeWav(sans);
}

export const dossierTemporaire = () => mkdtemp(path.join(os.tmpdir(), 'vm-vspeak-'));

export function lancerAvecMicro(wav) {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      ...DRAPEAUX,
      '--use-fake-ui-for-media-stream',
      '--use-fake-device-for-media-stream',
      `--use-file-for-fake-audio-capture=${wav}`,
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
}

// The stand-in recogniser folder's files, as documents of the test server under `prefixe`.
export async function documentsRecogniseur(prefixe) {
  const docs = {};
  for (const nom of await readdir(path.join(RECOGNISEUR, 'lib'))) {
    docs[`${prefixe}lib/${nom}`] = { type: 'text/javascript', corps: await readFile(path.join(RECOGNISEUR, 'lib', nom)) };
  }
  return docs;
}
