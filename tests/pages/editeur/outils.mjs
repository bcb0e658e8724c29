// Opens the test editor page in headless Chromium: the built editor scripts and shell, the
// test kind's page, and a host double in place of the shared page script. Timers are the
// page's fake clock, moved on by the tests.
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'esbuild';
import { fichiersMoteur } from '../../../scripts/fichiers-moteur.mjs';
import { NOM_PAQUET, paquetGenreEssai } from '../genre-essai/paquet.mjs';
import { CHROMIUM, DRAPEAUX } from '../outils-navigateur.mjs';
import { delai } from '../../lenteur.mjs';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const RACINE = path.resolve(ICI, '../../..');
const GEN = path.join(process.env.VM_BUILD ?? path.join(RACINE, 'build'), 'web/gen/app');
export const NAVIGATEUR = '/usr/bin/chromium';
export const ORIGINE = 'http://velmora.test';
export const sansChromium = !existsSync(NAVIGATEUR) && 'no Chromium';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png' };

let paquet = null;

async function fichier(nom) {
  if (nom === '/hote-api.js') return readFile(path.join(ICI, 'hote-double.js'));
  if (nom === `/${NOM_PAQUET}`) return (paquet ??= paquetGenreEssai());
  const site = path.join(ICI, 'site', nom);
  if (existsSync(site)) return readFile(site);
  return readFile(path.join(GEN, nom));
}

export async function lancerNavigateur() {
  if (!existsSync(path.join(GEN, 'editeur-base.js'))) {
    throw new Error(`editor scripts not built in ${GEN}: build the project first`);
  }
  return chromium.launch({ executablePath: CHROMIUM, args: DRAPEAUX });
}

// requete: the address's query part; avant(arg): a script run before the page's own.
export async function ouvrirEditeur(navigateur, { requete = '', avant, arg, stockage = {}, largeur = 1280, hauteur = 820, fichierPage = 'editeur-essai.html', scripts = [] } = {}) {
  const contexte = await navigateur.newContext({ viewport: { width: largeur, height: hauteur } });
  contexte.setDefaultTimeout(delai(30000));
  const page = await contexte.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e));
  page.erreurs = erreurs;
  await page.route('**/*', async (route) => {
    const url = new URL(route.request().url());
    if (url.origin !== ORIGINE) return route.abort();
    // A preview's page, kept by the host double, under the policy the host gives it.
    const apercu = /^\/apercu\/([\w-]+)$/.exec(url.pathname);
    if (apercu) {
      const html = await page.evaluate((c) => window.__hote.apercus[c] ?? null, apercu[1]).catch(() => null);
      if (html === null) return route.fulfill({ status: 404, body: '' });
      return route.fulfill({ body: html, contentType: 'text/html; charset=utf-8',
        headers: { 'content-security-policy': 'sandbox allow-scripts allow-modals' } });
    }
    try {
      const corps = await fichier(decodeURIComponent(url.pathname));
      return route.fulfill({ body: corps, contentType: TYPES[path.extname(url.pathname)] ?? 'application/octet-stream' });
    } catch {
      return route.fulfill({ status: 404, body: '' });
    }
  });
  await page.clock.install({ time: new Date('2025-03-10T09:00:00') });
  // Also run in the previews' sandboxed frames, which have no storage.
  await page.addInitScript((s) => {
    if (window !== window.top) return;
    for (const [k, v] of Object.entries(s)) localStorage.setItem(k, v);
  }, stockage);
  for (const content of scripts) await page.addInitScript({ content });
  if (avant) await page.addInitScript(avant, arg);
  await page.goto(`${ORIGINE}/${fichierPage}${requete}`);
  await attendreQue(page, () => window.M !== null && window.M !== undefined, 'document loaded');
  return page;
}

// Keystrokes typed "quickly" must not depend on how busy the machine is: the page's clock
// stands still until the test moves it.
export async function figerHorloge(page) {
  const maintenant = await page.evaluate(() => Date.now());
  await page.clock.pauseAt(maintenant + 2000);
}

// What an editor writes once typing pauses: the clock moved past its timer.
export const apresPause = (page, ms = 400) => page.clock.runFor(ms);

// Polls the page from here (its own timers are fake) until the condition holds; generous limit.
export async function attendreQue(page, condition, message = 'condition', arg) {
  const fin = Date.now() + delai(20000);
  for (;;) {
    const v = await page.evaluate(condition, arg);
    if (v) return v;
    if (Date.now() > fin) throw new Error(`délai dépassé : ${message}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The header fits itself in an animation frame after each change of its contents (the file
// name shown once the document is read among them): a test that asks whether a create button
// is folded into the menu waits until two frames find the header alike. Not with the clock
// paused, which stops the frames too.
export function entetePose(page) {
  return attendreQue(page, async () => {
    const etat = () => {
      const entete = document.getElementById('entete');
      const plies = [...document.querySelectorAll('#menu-pages [data-creer]')].map((b) => b.id);
      return JSON.stringify([entete?.className, plies]);
    };
    const avant = etat();
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    return avant === etat();
  }, "l'en-tête posé");
}

// The calls the host double recorded, optionally of one member.
export async function appels(page, nom) {
  const tous = await page.evaluate(() => window.__hote.appels);
  return nom ? tous.filter((a) => a[0] === nom) : tous;
}

export async function dernierTitre(page) {
  const t = await appels(page, 'titre');
  return t.length ? t[t.length - 1][1] : null;
}

// The display of each matched text field's parent: a field laid out as a flex or grid item
// lays out its container again, and repaints it, at every key typed in it.
export const affichageParents = (page, selecteur) => page.evaluate((s) =>
  [...document.querySelectorAll(s)].map((c) => getComputedStyle(c.parentElement).display), selecteur);

// Types into the n-th item's text, key by key, as a teacher would.
// From now on, every change to the page goes into `window.ecrits`, named by its element, and
// marked "touche: " when made while a key was handled (the observer runs before the key's
// zero timer).
export const noterEcrits = (page) => page.evaluate(() => {
  window.ecrits = [];
  let touche = false;
  document.addEventListener('input', () => {
    touche = true;
    setTimeout(() => { touche = false; }, 0);
  }, true);
  const nom = (n) => {
    const e = n.nodeType === 1 ? n : n.parentElement;
    return (touche ? 'touche: ' : '') + (e.closest('[id]')?.id ?? '') + ' ' + e.className;
  };
  new MutationObserver((ms) => ms.forEach((m) => window.ecrits.push(nom(m.target))))
    .observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
});

export async function taper(page, n, texte) {
  const champ = page.locator('#items textarea').nth(n);
  await champ.click();
  await champ.pressSequentially(texte);
}

// A kind for the host double, bundled for the page: the engine files installed, then
// `corps`, a module body run from the project's root that sets window.genreEssai.
export async function genrePourDouble(corps) {
  const table = await fichiersMoteur(path.join(RACINE, 'web/moteur'));
  const r = await build({
    stdin: {
      contents: `import { installerFichiers } from './web/src/moteur/fichiers-virtuels.js';
        installerFichiers(${JSON.stringify(table)});
        ${corps}`,
      resolveDir: RACINE,
    },
    bundle: true, format: 'iife', platform: 'browser', write: false, logLevel: 'warning',
  });
  return r.outputFiles[0].text;
}

// The same for a kind whose document module (`document`, from the root) exports modeleVide
// and the reader and writer named `lire` and `ecrire`.
export const genreDocument = (document, lire, ecrire) =>
  genrePourDouble(`import { modeleVide, ${lire}, ${ecrire} } from './${document}';
    window.genreEssai = { modeleVide, lire: ${lire}, ecrire: ${ecrire} };`);
