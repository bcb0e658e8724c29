// Screenshots of the test editor page, light and dark, with an insert dialog open: for looking
// at, not for comparing. Output in a temporary folder (printed).
// Usage: node tests/pages/editeur/captures.mjs
import { mkdtemp } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { attendreQue, lancerNavigateur, ouvrirEditeur } from './outils.mjs';

const sortie = await mkdtemp(path.join(os.tmpdir(), 'vm-captures-editeur-'));
const navigateur = await lancerNavigateur();
try {
  for (const mode of ['clair', 'sombre']) {
    const page = await ouvrirEditeur(navigateur, { stockage: { 'vm-mode': mode } });
    await page.locator('#titre').fill('Les volcans d’Europe');
    await page.evaluate(() => {
      M.questions = [{ texte: 'Quel volcan domine la baie de Naples ?' }, { texte: 'Où se trouve l’Etna ?' }, { texte: '' }];
      sel = 1;
      dessiner();
      majStatut();
    });
    await page.clock.runFor(1000);
    await page.screenshot({ path: path.join(sortie, `editeur-${mode}.png`) });
    await page.locator('#items textarea').first().click();
    await page.evaluate(() => window.__vmMenu('inserer', 'lien'));
    await page.locator('#d2-url').fill('https://fr.wikipedia.org/wiki/V%C3%A9suve');
    await page.clock.runFor(500);
    await attendreQue(page, () => !!document.getElementById('voile2'), 'dialog');
    await page.screenshot({ path: path.join(sortie, `lien-${mode}.png`) });
    await page.locator('#d2-annul').click();
    await page.evaluate(() => window.__vmMenu('inserer', 'video'));
    await page.locator('#d2-url').fill('https://youtu.be/dQw4w9WgXcQ');
    await page.clock.runFor(500);
    await page.screenshot({ path: path.join(sortie, `video-${mode}.png`) });
    await page.close();
  }
} finally {
  await navigateur.close();
}
console.log(sortie);
