// Screenshots of one test-kind page in every look, light and dark, at 1000 and 390 pixels
// wide, written to a temporary folder (printed at the end). Not a test: for looking.
//   node tests/pages/captures.mjs [look…]
import { mkdtemp } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { preparerEssai, modeleEssai, pageEssai } from './genre-essai/essai.mjs';
import { modeleDemonstration } from './genre-essai/demonstration.mjs';
import { LOOKS } from '../../web/src/moteur/habillages.js';
import { lancerChromium, servir } from './outils-navigateur.mjs';

await preparerEssai();
const looks = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(LOOKS);
const documents = {};
for (const nom of looks) documents[`/${nom}.html`] = pageEssai(modeleEssai(modeleDemonstration({ 'page-look': nom })));
const serveur = await servir(documents);
const dossier = await mkdtemp(path.join(os.tmpdir(), 'velmora-captures-'));
const navigateur = await lancerChromium();
try {
  for (const nom of looks) {
    for (const schema of ['light', 'dark']) {
      for (const largeur of [1000, 390]) {
        const contexte = await navigateur.newContext({ viewport: { width: largeur, height: 900 }, colorScheme: schema });
        const page = await contexte.newPage();
        await page.goto(`${serveur.adresse}/${nom}.html`);
        await page.screenshot({ path: path.join(dossier, `${nom}-${schema}-${largeur}.png`), fullPage: true });
        await contexte.close();
      }
    }
  }
} finally {
  await navigateur.close();
  await serveur.fermer();
}
console.log(dossier);
