// Screenshots of the configuration dialog in the real program, for looking at: every tab,
// light and dark, then the Apparence tab at 820 px wide. Output folder printed at the end.
// Usage (from the repository, after a test build):
//   xvfb-run -a -s "-screen 0 1600x1000x24" node tests/e2e/outils/captures-config.mjs
import { mkdtemp, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { Velmora, attendre, attendreQue, dossiersEssai } from '../lib/pilote.mjs';
import { editeurEssai } from '../outils-editeur.mjs';

const executer = promisify(execFile);
const sortie = await mkdtemp(path.join(os.tmpdir(), 'vm-captures-config-'));

async function capture(page, nom) {
  const [l, h] = await page.evaluer('[innerWidth, innerHeight]');
  const { dataURL } = await page.envoyer('Page.snapshotRect', { x: 0, y: 0, width: l, height: h, coordinateSystem: 'Viewport' });
  await writeFile(path.join(sortie, `${nom}.png`), Buffer.from(dataURL.split(',')[1], 'base64'));
}

for (const mode of ['clair', 'sombre']) {
  const v = await Velmora.lancer({ dossiers: await dossiersEssai(), env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`(localStorage.setItem('vm-mode', '${mode}'), true)`);
    const { page, fenetre } = await editeurEssai(v, accueil, 0);
    await page.evaluer(`(M.titre = 'Les volcans d’Europe', M.questions = [{ texte: 'Quel volcan domine la baie de Naples ?' }], dessiner(), true)`);
    await page.evaluer('(ouvrirConfig(), true)');
    for (let n = 0; n < 8; n++) {
      await page.evaluer(`(document.getElementById('ong-${n}').click(), true)`);
      await attendre(n === 3 ? 1500 : 300);
      await capture(page, `${mode}-onglet-${n}`);
    }
    await executer('xdotool', ['windowsize', fenetre, '820', '700']);
    await attendreQue(async () => (await page.evaluer('innerWidth')) <= 820, { message: 'fenêtre étroite' });
    await page.evaluer(`(document.getElementById('ong-3').click(), true)`);
    await attendre(1500);
    await capture(page, `${mode}-820`);
  } finally {
    await v.arreter();
  }
}
console.log(sortie);
