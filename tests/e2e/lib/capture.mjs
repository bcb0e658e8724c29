// A window's page as a picture, through the inspector.
import { execFile } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { promisify } from 'node:util';
import path from 'node:path';
import { attendreQue } from './pilote.mjs';
import { attente } from '../../lenteur.mjs';

export async function capture(page, fichier) {
  const { width, height } = await page.evaluer('({ width: innerWidth, height: innerHeight })');
  const r = await page.envoyer('Page.snapshotRect', { x: 0, y: 0, width, height, coordinateSystem: 'Viewport' });
  await writeFile(fichier, Buffer.from(r.dataURL.replace(/^data:image\/png;base64,/, ''), 'base64'));
}

// The X window `id` as a picture, native views laid over its page included (the live preview).
export async function captureFenetre(id, fichier) {
  await promisify(execFile)('import', ['-window', String(id), fichier], attente(60000));
}

// The page light then dark, as `<nom>-clair.png` and `<nom>-sombre.png` in `dossier`; the page
// is left light.
export async function captureClairSombre(page, dossier, nom) {
  await capture(page, path.join(dossier, `${nom}-clair.png`));
  await page.evaluer(`(vmMode.choisir('sombre'), true)`);
  await attendreQue(() => page.evaluer(`document.documentElement.dataset.mode === 'sombre'`), { delai: 30000, message: 'mode sombre' });
  await attendreQue(() => page.evaluer(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))`));
  await capture(page, path.join(dossier, `${nom}-sombre.png`));
  await page.evaluer(`(vmMode.choisir('clair'), true)`);
}
