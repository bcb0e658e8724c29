// The configuration dialog in headless Chromium, on the built editor scripts and the test
// editor page with the page tests' host double (kind jquiz, sections from the engine):
//  - start-up: the editor page loaded with and without the dialog's field lists (without
//    config-spec.js the base builds no tabs), until the document is loaded;
//  - F8 (the menu channel) until the dialog is shown and painted;
//  - a pupil-language switch until the fields show the new texts (the dialog's list), and the
//    tool-bar list until the status line says so.
// Prints medians. Needs a build (VM_BUILD, default build/).
//   node bench/config-dialogue.mjs [runs]
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerNavigateur, ORIGINE } from '../tests/pages/editeur/outils.mjs';
import { modeles, textesLangues } from '../tests/pages/editeur/config-donnees.mjs';

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const GEN = path.join(process.env.VM_BUILD ?? path.join(racine, 'build'), 'web/gen/app');
const SITE = path.join(racine, 'tests/pages/editeur/site');
const essais = Number(process.argv[2]) || 15;
const depart = { modeles: modeles(), textesLangues: textesLangues('jquiz', ['de', 'fr']) };

async function page(navigateur, avecSpec) {
  const p = await navigateur.newPage({ viewport: { width: 1280, height: 820 } });
  await p.route('**/*', async (route) => {
    const nom = decodeURIComponent(new URL(route.request().url()).pathname);
    if (!avecSpec && nom === '/config-spec.js') return route.fulfill({ status: 404, body: '' });
    const fichier = nom === '/hote-api.js' ? path.join(racine, 'tests/pages/editeur/hote-double.js')
      : existsSync(path.join(SITE, nom)) ? path.join(SITE, nom) : path.join(GEN, nom);
    try {
      const type = { '.js': 'text/javascript', '.css': 'text/css', '.html': 'text/html' }[path.extname(nom)];
      return route.fulfill({ body: await readFile(fichier), contentType: type ?? 'application/octet-stream' });
    } catch {
      return route.fulfill({ status: 404, body: '' });
    }
  });
  await p.addInitScript((d) => { if (window === window.top) window.__hoteDepart = d; }, depart);
  const t0 = Date.now();
  await p.goto(`${ORIGINE}/editeur-essai.html?type=jquiz`);
  await p.waitForFunction(() => window.M !== null && window.M !== undefined);
  p.chargement = await p.evaluate(() => performance.now());
  p.mur = Date.now() - t0;
  return p;
}

const mediane = (t) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)];
const navigateur = await lancerNavigateur();
try {
  const mesures = { sans: [], avec: [], f8: [], langue: [], barre: [] };
  for (let k = 0; k < essais; k++) {
    const sans = await page(navigateur, false);
    mesures.sans.push(sans.chargement);
    await sans.close();
    const p = await page(navigateur, true);
    mesures.avec.push(p.chargement);
    mesures.f8.push(await p.evaluate(() => new Promise((fin) => {
      const t0 = performance.now();
      window.__vmMenu('config');
      const voir = () => (document.getElementById('voile-config').hidden ? requestAnimationFrame(voir)
        : requestAnimationFrame(() => fin(performance.now() - t0)));
      voir();
    })));
    mesures.langue.push(await p.evaluate(() => new Promise((fin) => {
      const champ = document.getElementById('f-jq-guess_correct');
      const avant = champ.value;
      const l = document.getElementById('c-langue');
      const t0 = performance.now();
      l.value = 'de';
      l.dispatchEvent(new Event('change'));
      const voir = () => (champ.value === avant ? setTimeout(voir, 0) : fin(performance.now() - t0));
      voir();
    })));
    await p.evaluate(() => { window.annulerConfig(); });
    mesures.barre.push(await p.evaluate(() => new Promise((fin) => {
      const l = document.getElementById('b-langue-eleves-liste');
      const t0 = performance.now();
      l.value = 'fr';
      l.dispatchEvent(new Event('change'));
      const voir = () => (document.getElementById('etat').textContent === 'Textes en Français' ? fin(performance.now() - t0) : setTimeout(voir, 0));
      voir();
    })));
    await p.close();
  }
  const ms = (t) => `${mediane(t).toFixed(1)} ms`;
  console.log(`editor loaded without the dialog's fields: median ${ms(mesures.sans)}; with them: ${ms(mesures.avec)} ` +
    `(difference ${(mediane(mesures.avec) - mediane(mesures.sans)).toFixed(1)} ms) over ${essais} runs`);
  console.log(`F8 to the dialog shown: median ${ms(mesures.f8)}`);
  console.log(`dialog language list to the fields refreshed: median ${ms(mesures.langue)}`);
  console.log(`tool-bar language list to the status line: median ${ms(mesures.barre)}`);
} finally {
  await navigateur.close();
}
