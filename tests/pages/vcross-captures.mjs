// Screenshots of the VCross word-search pages (both variants) and the crossword, in two
// looks, light and dark, at 1000 and 390 pixels wide, with one word already found, written
// to a temporary folder (printed at the end). Not a test: for looking.
//   node tests/pages/vcross-captures.mjs [look…]
import { mkdtemp } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { preparerVCross, croise, grille, pageVCross } from './vcross-outils.mjs';

await preparerVCross();
const looks = process.argv.slice(2).length ? process.argv.slice(2) : ['tuiles', 'velmora'];
const FORMATS = ['motsmeles', 'motsmelesdef', 'standard'];
const modele = (format, look) => croise({
  titre: 'Le système solaire',
  format,
  reperes: format === 'standard',
  grille: grille(
    '.S.....E....',
    'POMMEDETERRE',
    '.L.....O....',
    '.E.....I....',
    '.I.....L....',
    '.LUNE..E....',
  ),
  indices: { POMMEDETERRE: 'Elle pousse sous la terre', SOLEIL: "L'astre du jour", LUNE: 'Elle brille la nuit', ETOILE: '' },
  g: { 'page-look': look },
});
const documents = {};
for (const look of looks) for (const f of FORMATS) documents[`/${look}-${f}.html`] = pageVCross(modele(f, look));
const serveur = await servir(documents);
const dossier = await mkdtemp(path.join(os.tmpdir(), 'vcross-captures-'));
const navigateur = await lancerChromium();
try {
  for (const nom of Object.keys(documents)) {
    for (const schema of ['light', 'dark']) {
      for (const largeur of [1000, 390]) {
        const contexte = await navigateur.newContext({ viewport: { width: largeur, height: 900 }, colorScheme: schema });
        const page = await contexte.newPage();
        const erreurs = [];
        page.on('pageerror', (e) => erreurs.push(e.message));
        await page.goto(`${serveur.adresse}${nom}`);
        await page.waitForFunction(() => document.readyState === 'complete');
        // One word found, so that the found state shows too.
        if (!nom.endsWith('standard.html')) {
          await page.evaluate(() => {
            const n = WsTaille;
            const lettre = (r, c) => document.getElementById(`Ws_${r}_${c}`).textContent;
            const mot = WsLettres(WsMots[0].m);
            for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) {
              for (const [dr, dc] of [[0, 1], [1, 0], [1, 1], [0, -1], [-1, 0], [-1, -1], [-1, 1], [1, -1]]) {
                const rf = r + dr * (mot.length - 1);
                const cf = c + dc * (mot.length - 1);
                if (rf < 0 || rf >= n || cf < 0 || cf >= n) continue;
                if (mot.every((l, i) => lettre(r + dr * i, c + dc * i) === l)) {
                  WsValider({ r, c }, { r: rf, c: cf });
                  return;
                }
              }
            }
          });
        }
        const fichier = path.join(dossier, `${nom.slice(1, -5)}-${schema}-${largeur}.png`);
        await page.screenshot({ path: fichier, fullPage: true });
        if (erreurs.length) console.error(fichier, erreurs);
        await contexte.close();
      }
    }
  }
} finally {
  await navigateur.close();
  await serveur.fermer();
}
console.log(dossier);
