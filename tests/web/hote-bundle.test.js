// The built shared page script, run as a classic script in a page, publishes the host API.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { Worker } from 'node:worker_threads';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { JSDOM, VirtualConsole } from 'jsdom';

let dossier;
let script;
let serveur;
let adresse;

before(async () => {
  dossier = await mkdtemp(path.join(tmpdir(), 'vm-bundle-'));
  await promisify(execFile)(process.execPath, ['scripts/construire-web.mjs', '--sortie', dossier]);
  script = await readFile(path.join(dossier, 'hote-api.js'), 'utf8');
  // The script fetches the engine's files beside it, as the host serves them. Its request is
  // synchronous: the server answers from a thread of its own.
  serveur = new Worker(`
    const { createServer } = require('node:http');
    const { readFile } = require('node:fs/promises');
    const path = require('node:path');
    const { parentPort, workerData } = require('node:worker_threads');
    const s = createServer(async (req, res) => {
      try {
        const corps = await readFile(path.join(workerData, path.basename(new URL(req.url, 'http://x').pathname)));
        res.writeHead(200, { 'content-type': 'application/json' });
        res.end(corps);
      } catch {
        res.writeHead(404);
        res.end();
      }
    });
    s.listen(0, '127.0.0.1', () => parentPort.postMessage(s.address().port));`, { eval: true, workerData: dossier });
  const port = await new Promise((r) => serveur.once('message', r));
  adresse = `http://127.0.0.1:${port}/accueil.html`;
});

after(async () => {
  await serveur.terminate();
  await rm(dossier, { recursive: true, force: true });
});

function charger({ hote }) {
  const console = new VirtualConsole();
  const w = new JSDOM('<body></body>', {
    url: adresse,
    runScripts: 'outside-only',
    virtualConsole: console,
  }).window;
  const appels = [];
  if (hote) {
    w.eval(`window.__vmCadre = Object.freeze({ invoquer: (nom, args) => {
      window.__appels.push([nom, args]);
      return nom === 'recents_lire' ? Promise.resolve([]) : Promise.reject('refusé : ' + nom);
    } });`);
  }
  w.__appels = appels;
  w.eval(script);
  return { w, appels };
}

test('under the host the script publishes hp, __vmMenu and vmMoteur, and hp reaches the host', async () => {
  const { w, appels } = charger({ hote: true });
  assert.equal(typeof w.hp, 'object');
  assert.equal(typeof w.__vmMenu, 'function');
  assert.equal(typeof w.vmMoteur, 'object');
  assert.equal(w.vmInvoquer, undefined);
  assert.equal((await w.hp.fichiersRecentsObtenirListe()).length, 0);
  await assert.rejects(w.hp.choisirLangue('xx'), (e) => e === 'refusé : choisir_langue');
  assert.deepEqual(JSON.parse(JSON.stringify(appels)), [['recents_lire', null], ['choisir_langue', { code: 'xx' }]]);
});

test('under the host vmMoteur.IA is the prompt catalogue', () => {
  const { w } = charger({ hote: true });
  const ia = w.vmMoteur.IA;
  assert.deepEqual(Object.keys(ia.PROMPTS), ['jquiz', 'jcloze', 'jmatch', 'jcross', 'jmix', 'jtl']);
  assert.deepEqual([...ia.NIVEAUX], ['6e', '5e', '4e', '3e', 'SEGPA']);
  assert.deepEqual([...ia.LANGUES], ['fr', 'en', 'es', 'de', 'it', 'pt', 'nl']);
  const paire = ia.fabriquer('jtl', { langue: 'de', niveau: '4e', theme: 'Erfindungen', nombre: 6 });
  assert.match(paire.systeme, /^Du bist ein pädagogischer Assistent/);
  assert.equal(paire.utilisateur.split('\n')[2], 'Anzahl der Ereignisse: 6');
  assert.throws(() => ia.fabriquer('jmm', {}), { message: 'module sans prompt IA' });
});

test('outside the host the script publishes nothing', () => {
  const { w } = charger({ hote: false });
  assert.equal(w.hp, undefined);
  assert.equal(w.__vmMenu, undefined);
  assert.equal(w.vmMoteur, undefined);
});

test('the built script reads the engine\'s files beside it: the pupil-language files, and a language switch', async () => {
  const { w, appels } = charger({ hote: true });
  const liste = await w.hp.cfgLangues();
  assert.equal(liste.length, 25);
  const de = await w.hp.cfgLangue('jmm', 'de');
  assert.equal(de.sec['exercise-subtitle'], 'Zuordnungsübung');
  assert.equal(de.sec['finish-caption'], 'Beenden');
  assert.equal(de.g['check-caption'], 'Prüfen');
  const el = await w.hp.cfgLangue('jcross', 'el');
  assert.equal(el.sec['exercise-subtitle'], 'Σταυρόλεξο');
  assert.ok(el.defauts.includes('Kreuzworträtsel'));
  await assert.rejects(w.hp.cfgLangue('jquiz', 'xx'), { message: 'langue inconnue : xx' });
  // The language a model's pupil page speaks, from its texts.
  for (const code of ['fr', 'de']) {
    const t = await w.hp.cfgLangue('jmix', code);
    assert.equal(await w.hp.langueEleves('jmix', { jx: t.sec, g: t.g }), code);
  }
  assert.equal(appels.length, 0);
});
