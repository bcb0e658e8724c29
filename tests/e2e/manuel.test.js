// The user manual and its samples on the real program. "Manuel" opens the page of the
// interface language in a window of its own (any other language: the English page), every
// picture of it served by the program; each sample exercise opens in its editor from the
// recent files, in its page format, and the page that editor generates runs in Chromium
// without a script error (the samples in manuel-exemples-*.test.js, each file on its own display).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { fenetreParRole, titre } from './outils-fenetres.mjs';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const CLE = "Velmora - Manuel de l'utilisateur";

// The manual window's title as the host's translation gives it for `code`.
async function titreTraduit(code) {
  if (code === 'fr') return CLE;
  const dico = await readFile(path.resolve(`web/langue-${code}.js`), 'utf8');
  return JSON.parse(new RegExp(`"${CLE.replace(/[-']/g, '\\$&')}": ("(?:[^"\\\\]|\\\\.)*")`).exec(dico)[1]);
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
      // Chosen as the home window's menu does: a language changed while a manual is open
      // applies to the next one.
      assert.equal(await accueil.evaluer(`VM_LANGUE.choisirLangue(${JSON.stringify(code)}).then(() => 'ok')`), 'ok');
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

