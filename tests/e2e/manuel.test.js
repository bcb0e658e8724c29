// The user manual and its samples on the real program. "Manuel" opens the page of the
// interface language in a window of its own (any other language: the English page), every
// picture of it served by the program; each sample exercise opens in its editor from the
// recent files, in its page format, and the page that editor generates runs in Chromium
// without a script error. One launch for all the manuals, one for all the samples.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { ouvrirParLesRecents } from './lib/recents.mjs';
import { fenetreParRole, titre } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { EXERCICES } from '../web/aides/exemples.mjs';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const EXEMPLES = path.resolve('web/manuel/exemples');
const CLE = "Velmora - Manuel de l'utilisateur";

// The manual window's title as the host's translation gives it for `code`.
async function titreTraduit(code) {
  if (code === 'fr') return CLE;
  const dico = await readFile(path.resolve(`web/langue-${code}.js`), 'utf8');
  return JSON.parse(new RegExp(`"${CLE.replace(/[-']/g, '\\$&')}": ("(?:[^"\\\\]|\\\\.)*")`).exec(dico)[1]);
}

async function ecrireLangue(v, code) {
  await writeFile(path.join(v.dossiers.config, 'Velmora', 'langue.txt'), code);
}

// An unknown code in langue.txt reads as French before the manual is chosen; the English
// fallback of the page table itself is a host unit test.
test('"Manuel" opens the page of the interface language, titled in it', async () => {
  const cas = [
    ['nl', 'manuel/manuel-utilisateur-nl.html', 'nl'],
    ['fr', 'manuel/manuel-utilisateur.html', 'fr'],
    ['en', 'manuel/manuel-utilisateur-en.html', 'en'],
    ['de', 'manuel/manuel-utilisateur-de.html', 'de'],
    ['es', 'manuel/manuel-utilisateur-es.html', 'es'],
    ['it', 'manuel/manuel-utilisateur-it.html', 'it'],
    ['pt', 'manuel/manuel-utilisateur-pt.html', 'pt'],
  ];
  assert.equal(await titreTraduit('nl'), 'Velmora - Gebruikershandleiding');
  const v = await Velmora.lancer({ env: ENV });
  try {
    const accueil = await v.page('accueil.html');
    await mkdir(path.join(v.dossiers.config, 'Velmora'), { recursive: true });
    for (const [n, [code, page, langue]] of cas.entries()) {
      // Read on every call: a language changed while a manual is open applies to the next one.
      await ecrireLangue(v, code);
      assert.equal(await accueil.evaluer(`hp.manuel().then(() => 'ok')`), 'ok');
      const id = await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `fenêtre du manuel ${code}` });
      assert.equal(await titre(id), await titreTraduit(langue), `${code} (vm-${n})`);
      // One more window; the earlier ones stay.
      const cibles = await attendreQue(async () => {
        const l = (await v.cibles()).filter((c) => c.url.includes('/manuel/'));
        return l.length === n + 1 && l;
      }, { message: `${code} : ${n + 1} fenêtres du manuel` });
      assert.ok(cibles.some((c) => c.url.endsWith('/' + page)), `${code} : ${cibles.map((c) => c.url)}`);
    }
    // The window's page as the program serves it: its language, no script, every picture found.
    const manuel = await v.page('manuel-utilisateur-de.html');
    await attendreQue(() => manuel.evaluer(`[...document.images].every((i) => i.complete)`), { message: 'images chargées' });
    const etat = await manuel.evaluer(`({ lang: document.documentElement.lang, scripts: document.scripts.length,
      images: document.images.length, manquantes: [...document.images].filter((i) => !i.naturalWidth).map((i) => i.getAttribute('src')),
      chapitres: document.querySelectorAll('h2[id]').length, largeur: innerWidth })`);
    assert.deepEqual({ ...etat, images: etat.images >= 25 }, { lang: 'de', scripts: 0, images: true, manquantes: [], chapitres: 16, largeur: 980 });
  } finally {
    await v.arreter();
  }
});


// One program opens `liste` one sample after another: from the recent files, checked in its
// editor, its page written as "Créer la page" would, the window closed; the page then runs in
// Chromium.
async function verifierExemples(liste, navigateur) {
  const v = await Velmora.lancer({ env: ENV });
  try {
    const classe = path.join(v.dossiers.racine, 'Exemples du manuel');
    await cp(EXEMPLES, classe, { recursive: true });
    await mkdir(path.join(v.dossiers.config, 'Velmora'), { recursive: true });
    const accueil = await v.page('accueil.html');
    for (const [n, [fichier, type, format]] of liste.entries()) {
      assert.equal(await ouvrirParLesRecents(v, accueil, path.join(classe, fichier), type), true, fichier);
      const id = await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `éditeur de ${fichier}` });
      const page = await v.page(`editeur-${type}.html`);
      await attendreQue(() => page.evaluer(`!!window.M && window.chemin === ${JSON.stringify(path.join(classe, fichier))}`),
        { message: `${fichier} ouvert` });
      assert.match(await titre(id), new RegExp(`— ${fichier.replace('.', '\\.')} — Velmora$`), fichier);
      assert.equal((await page.evaluer('M.format ?? null')) ?? undefined, format, fichier);
      // The page text "Créer la page" writes, beside the sample's media.
      const html = await page.evaluer(`hp.apercuHtml(typeof TYPE !== "undefined" ? TYPE : window.TYPE, M)`);
      const cible = path.join(classe, fichier.replace(/\.\w+$/, '.htm'));
      await writeFile(cible, html);
      await v.fermerFenetreX(id);
      await attendreQue(async () => !(await fenetreParRole(v, `vm-${n}`)), { message: `${fichier} fermé` });
      // The inspector may list the closed page a while longer: the next editor of the same
      // kind must not be taken for it.
      await attendreQue(async () => !(await v.cibles()).some((c) => c.chemin === page.chemin),
        { message: `${fichier} : page retirée de l’inspecteur` });

      const onglet = await navigateur.newPage();
      onglet.setDefaultTimeout(120000);
      const erreurs = [];
      onglet.on('pageerror', (e) => erreurs.push(e.message));
      onglet.on('console', (m) => m.type() === 'error' && erreurs.push(m.text()));
      await onglet.goto(pathToFileURL(cible).href);
      await onglet.waitForLoadState('load');
      await onglet.waitForFunction(() => [...document.images].every((i) => i.complete));
      const rendu = await onglet.evaluate(() => ({
        titre: document.title,
        manquantes: [...document.images].filter((i) => !i.naturalWidth).map((i) => i.getAttribute('src')),
      }));
      assert.deepEqual(erreurs, [], fichier);
      assert.deepEqual(rendu.manquantes, [], fichier);
      assert.notEqual(rendu.titre.trim(), '', fichier);
      await onglet.close();
    }
  } finally {
    await v.arreter();
  }
}

// Three programs share the samples: on a busy machine most of the time goes to waiting for
// windows to load, and three such waits overlap.
test('every sample opens in its editor in its format, and the page it generates runs in Chromium', async () => {
  const navigateur = await lancerChromium();
  try {
    const parts = [0, 1, 2].map((k) => EXERCICES.filter((_, i) => i % 3 === k));
    const resultats = await Promise.allSettled(parts.map((liste) => verifierExemples(liste, navigateur)));
    for (const r of resultats) if (r.status === 'rejected') throw r.reason;
  } finally {
    await navigateur.close();
  }
});
