// A window's page as a picture, through the inspector.
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { attendreQue } from './pilote.mjs';

export async function capture(page, fichier) {
  const { width, height } = await page.evaluer('({ width: innerWidth, height: innerHeight })');
  const r = await page.envoyer('Page.snapshotRect', { x: 0, y: 0, width, height, coordinateSystem: 'Viewport' });
  await writeFile(fichier, Buffer.from(r.dataURL.replace(/^data:image\/png;base64,/, ''), 'base64'));
}

// The window's page in the light mode, then the dark one (back to light after), as
// `<nom>-clair.png` and `<nom>-sombre.png` in `dossier`.
export async function capturesClairSombre(page, dossier, nom) {
  await capture(page, path.join(dossier, `${nom}-clair.png`));
  await page.evaluer(`(vmMode.choisir('sombre'), true)`);
  await attendreQue(() => page.evaluer(`document.documentElement.dataset.mode === 'sombre'`), { delai: 30000, message: 'mode sombre' });
  await attendreQue(() => page.evaluer(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))`));
  await capture(page, path.join(dossier, `${nom}-sombre.png`));
  await page.evaluer(`(vmMode.choisir('clair'), true)`);
}
