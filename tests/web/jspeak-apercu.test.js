// The oral preview's road: the editor takes the configuration out of the generated page and
// puts it into the preview page's address; the preview page reads it back as data.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import vm from 'node:vm';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, genererHtm } from '../../web/src/moteur/jspeak/index.js';
import { exerciceOral } from '../../web/src/moteur/jspeak/page.js';
import {
  ERREUR_CONFIG_ORALE, configurationOrale, encoderConfiguration, modeleApercuOral, urlApercuOral,
} from '../../web/src/editeur/apercu-oral.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
const CONF = await readFile(path.join(RACINE, 'web/oral/apercu-conf.js'), 'utf8');

// apercu-conf.js run as the preview page runs it, with `fragment` as its address's "#…".
function lirePage(fragment) {
  const ecoutes = {};
  const postes = [];
  const fenetre = {
    location: { hash: fragment },
    atob, TextDecoder,
    parent: { postMessage: (m, origine) => postes.push([m, origine]) },
    addEventListener: (nom, f) => { ecoutes[nom] = f; },
  };
  vm.runInNewContext(CONF, { window: fenetre, atob, TextDecoder, Uint8Array, JSON, decodeURIComponent });
  return { fenetre, ecoutes, postes };
}

const fragment = (url) => url.slice(url.indexOf('#'));

test('a generated page reaches the preview page as the same configuration, non-ASCII title included', () => {
  const m = modeleVide();
  Object.assign(m, { titre: 'Prononciation : élève, naïve, 日本, 🎤', items: ['Hello', '', 'Good morning </script>'] });
  Object.assign(m.jsk, { moteur: 'adresse', moteurUrl: 'https://ecole.example/oral/', texte: 'apres' });
  const url = urlApercuOral(genererHtm(modeleApercuOral(m)));
  assert.match(url, /^oral\/apercu\.html\?n=\d+#[A-Za-z0-9%]+$/);
  const { fenetre } = lirePage(fragment(url));
  assert.deepEqual(fenetre.EXERCICE_ORAL, JSON.parse(JSON.stringify(exerciceOral(m))));
  assert.equal(fenetre.EXERCICE_ORAL.titre, 'Prononciation : élève, naïve, 日本, 🎤');
  assert.equal(fenetre.ORAL_BASE, './');
  // The teacher's model is not changed by the preview's local recogniser.
  assert.equal(m.jsk.moteur, 'adresse');
  assert.equal(modeleApercuOral(m).jsk.moteur, 'local');
  assert.equal(modeleApercuOral({ titre: 'x' }).jsk.moteur, 'local');
});

test('every preview has a new query, so the frame reloads', () => {
  const html = genererHtm(modeleVide());
  const n = [1, 2, 3].map(() => Number(/\?n=(\d+)#/.exec(urlApercuOral(html))[1]));
  assert.deepEqual(n, [n[0], n[0] + 1, n[0] + 2]);
});

test('a page without both markers cannot be previewed', () => {
  for (const html of ['<html></html>', 'window.EXERCICE_ORAL = {}', '; window.ORAL_BASE = "x"; window.EXERCICE_ORAL = {}']) {
    assert.throws(() => configurationOrale(html), { message: ERREUR_CONFIG_ORALE }, html);
  }
  assert.equal(configurationOrale('a window.EXERCICE_ORAL = {"x":1}; window.ORAL_BASE = "oral/"; window.ORAL_BASE'), '{"x":1}');
});

test('a damaged address gives an empty exercise; Escape is posted to the editor', () => {
  const vide = { titre: 'VSpeak', consignes: '', items: [] };
  for (const f of ['', '#', '#%%%', '#' + encodeURIComponent(btoa('{"titre":')), '#' + encodeURIComponent(btoa('\xff\xfe')),
    '#' + encoderConfiguration('null'), '#' + encoderConfiguration('[1]')]) {
    // Made in the page's own realm: compared as data.
    assert.deepEqual(JSON.parse(JSON.stringify(lirePage(f).fenetre.EXERCICE_ORAL)), vide, f);
  }
  const { ecoutes, postes } = lirePage('#' + encoderConfiguration('{"titre":"T","items":["a"]}'));
  ecoutes.keydown({ key: 'a' });
  ecoutes.keydown({ key: 'Escape' });
  assert.deepEqual(postes, [['vm-apercu-echap', '*']]);
});

test('the preview page runs the program\'s three scripts from its own folder and nothing inline', async () => {
  const html = await readFile(path.join(RACINE, 'web/oral/apercu.html'), 'utf8');
  assert.deepEqual([...html.matchAll(/<script\b([^>]*)>/g)].map((m) => m[1].trim()),
    ['src="apercu-conf.js"', 'src="oral.js"', 'src="exercice.js"']);
  assert.match(html, /<html lang="en">/);
  assert.match(html, /<title>VSpeak<\/title>/);
  assert.match(html, /<div id="oral-app"><\/div>/);
});
