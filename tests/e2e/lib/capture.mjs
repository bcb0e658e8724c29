// A window's page as a picture, through the inspector.
import { writeFile } from 'node:fs/promises';

export async function capture(page, fichier) {
  const { width, height } = await page.evaluer('({ width: innerWidth, height: innerHeight })');
  const r = await page.envoyer('Page.snapshotRect', { x: 0, y: 0, width, height, coordinateSystem: 'Viewport' });
  await writeFile(fichier, Buffer.from(r.dataURL.replace(/^data:image\/png;base64,/, ''), 'base64'));
}
