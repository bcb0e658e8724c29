// Built units in headless Chromium: the contents page and the exercise pages keep the
// pupil's progress in the browser, enforce one attempt, post the report and reset on the
// teacher's code. The exercise pages' finishing hook is called as the pages call it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { TYPES } from '../../web/src/moteur/registre.js';
import * as masher from '../../web/src/moteur/masher.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { modeleGlobalDefaut } from '../../web/src/moteur/defauts.js';
import { preparerMoteur, quiz } from '../web/aides/unites-outils.mjs';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { attente } from '../lenteur.mjs';

const attendre = attente(30000);
let navigateur;
let serveur;
const documents = {};

// Builds a unit of three quizzes under /<dossier>/ and answers its contents page's address.
function publier(dossier, options = {}, { titre = 'Unité', titres = ['Animaux', 'Couleurs', 'Nombres'], g = {} } = {}) {
  const u = masher.modeleVide();
  u.titre = titre;
  u.g = { ...modeleGlobalDefaut(), ...g };
  u.options = { ...u.options, ...options };
  u.exercices = titres.map((t, i) => ({ fichier: `q${i + 1}.jqz`, titre: t }));
  const r = masher.construire(u, (rel) => quiz('Quiz ' + rel), { types: TYPES });
  for (const p of r.pages) documents[`/${dossier}/${p.nom}`] = integrerPlayer(p.html);
  documents[`/${dossier}/${r.sommaire.nom}`] = r.sommaire.html;
  return `${serveur.adresse}/${dossier}/${r.sommaire.nom}`;
}

before(async () => {
  await preparerMoteur();
  serveur = await servir(documents);
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
});

async function contexte(reponses = {}) {
  const c = await navigateur.newContext();
  const page = await c.newPage();
  page.on('dialog', (d) => {
    const r = d.type() === 'prompt' ? reponses[d.message()] : undefined;
    if (d.type() === 'prompt' && r === null) return d.dismiss();
    return d.accept(r ?? '');
  });
  return { c, page };
}

const finir = (page, score) => page.evaluate((s) => window.SendResults(s), score);
const badges = (page) => page.$$eval('li.MasherExercice', (li) => li.map((l) => (l.querySelector('.MasherNote') || { textContent: '' }).textContent));
const stockage = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, JSON.parse(localStorage.getItem(k))])));

test('best of 60, 80 and 70 is ticked with 80 % and three tries; two units never share records', async () => {
  const u1 = publier('u1');
  const u2 = publier('u2');
  const { c, page } = await contexte();
  for (const score of [60, 80, 70]) {
    await page.goto(u1);
    await page.click('li.MasherExercice >> nth=0 >> a');
    await page.waitForURL(/q1\.htm$/, attendre);
    await finir(page, score);
  }
  await page.goto(u1 + '?x=1#fin');  // a query or fragment: the same record
  assert.deepEqual(await badges(page), ['✔ 80 %', '', '']);
  const s = await stockage(page);
  assert.deepEqual(Object.keys(s), ['Velmora.unite:' + u1]);
  const r = s['Velmora.unite:' + u1]['q1.htm'];
  assert.equal(r.etat, 'fini');
  assert.equal(r.essais, 3);
  assert.equal(r.score, 70);
  assert.equal(r.meilleur, 80);
  await page.goto(u2);
  assert.deepEqual(await badges(page), ['', '', '']);
  await c.close();
});

test('one attempt: an exercise left unfinished is marked abandoned and cannot be taken again', async () => {
  const u = publier('un', { essais: 'un' });
  const { c, page } = await contexte();
  await page.goto(u.replace('index.htm', 'q1.htm'));
  await page.waitForSelector('#VMUnSeulEssai', attendre);
  await page.goto(u);  // leaves before the end (the leaving question is accepted)
  await page.waitForSelector('.MasherAbandon', attendre);
  assert.deepEqual(await badges(page), ['✘ not finished', '', '']);
  await page.goto(u.replace('index.htm', 'q1.htm'));
  await page.waitForSelector('#VMMessageUnite', attendre);
  assert.match(await page.textContent('#VMMessageUnite'), /You have already started this exercise/);
  await page.goto(u.replace('index.htm', 'q2.htm'));
  await finir(page, 90);
  await finir(page, 10);  // a finished page never changes again
  await page.goto(u.replace('index.htm', 'q2.htm'));
  await page.waitForSelector('#VMMessageUnite', attendre);
  assert.match(await page.textContent('#VMMessageUnite'), /You have already done this exercise\.\s*90 %/);
  await c.close();
});

test('mode "fait" ticks without score, and the report posts its fields in order, scores null', async () => {
  const u = publier('fait', { suivi: 'fait', envoiNotes: true }, { g: { 'formmail-url': `${serveur.adresse}/rapport` } });
  const { c, page } = await contexte({ 'Please enter your name:': 'Léa' });
  const rapports = [];
  await page.route('**/rapport', async (route) => {
    rapports.push(route.request().postData());
    await route.fulfill({ status: 200, body: 'ok' });
  });
  for (const n of [1, 2, 3]) {
    await page.goto(u.replace('index.htm', `q${n}.htm`));
    await finir(page, 50 + n);
  }
  await page.waitForFunction(() => Object.values(localStorage).some((v) => JSON.parse(v)._envoi), null, attendre);
  assert.equal(rapports.length, 1, 'sent once, automatically, when the unit is complete');
  const champs = [...new URLSearchParams(rapports[0])];
  assert.deepEqual(champs.map(([k]) => k), ['realname', 'Unite', 'mode', 'bilan', 'httpReferrer']);
  assert.deepEqual(champs.slice(0, 3).map(([, v]) => v), ['Léa', 'Unité', 'fait']);
  assert.equal(champs[4][1], u);
  const bilan = JSON.parse(champs[3][1]);
  assert.deepEqual(bilan.map((b) => [b.titre, b.etat, b.score, b.essais]), [['Animaux', 'fini', null, 1], ['Couleurs', 'fini', null, 1], ['Nombres', 'fini', null, 1]]);
  await page.goto(u);
  assert.deepEqual(await badges(page), ['✔', '✔', '✔']);
  assert.match(await page.textContent('.MasherEnvoiEtat'), /^✔ Results sent \(/);
  await page.click('.MasherEnvoi button');
  await page.waitForFunction(() => !document.querySelector('.MasherEnvoi button').disabled, null, attendre);
  assert.equal(rapports.length, 2, 'sent again on demand');
  await c.close();
});

test('titles holding markup or the end of a script stay text, and the tracking still runs', async () => {
  const titres = ['a</script><b>gras</b> & co', 'Deux', 'Trois'];
  const u = publier('balises', {}, { titre: 'Unité </script> "x"', titres });
  const { c, page } = await contexte();
  await page.goto(u.replace('index.htm', 'q1.htm'));
  await finir(page, 100);
  await page.goto(u);
  const textes = await page.$$eval('li.MasherExercice a', (a) => a.map((x) => x.textContent));
  // Shown as text: the tags removed, never escaped into view.
  assert.equal(textes[0], '1 agras & co✔ 100 %');
  assert.equal(await page.title(), 'Unité "x"');
  await c.close();
});

test('the reset code is matched without its blanks; a wrong code does nothing', async () => {
  const u = publier('raz', { codeEnseignant: 'prof 42' });
  const reponses = { 'Teacher code:': 'faux' };
  const { c, page } = await contexte(reponses);
  await page.goto(u.replace('index.htm', 'q1.htm'));
  await finir(page, 75);
  await page.goto(u);
  await page.click('button.MasherRaz');
  assert.deepEqual(await badges(page), ['✔ 75 %', '', '']);
  assert.equal(Object.keys(await stockage(page)).length, 1);
  reponses['Teacher code:'] = '  prof 42  ';
  await Promise.all([page.waitForEvent('load', attendre), page.click('button.MasherRaz')]);
  assert.deepEqual(await stockage(page), {});
  assert.deepEqual(await badges(page), ['', '', '']);
  await c.close();
});

test('screenshots of a contents page, light and dark', async () => {
  const u = publier('captures', { codeEnseignant: 'x', envoiNotes: true, essais: 'un' }, {
    titre: 'Les animaux de la ferme', g: { 'formmail-url': `${serveur.adresse}/rapport` },
  });
  // VM_CAPTURES keeps the pictures for looking; otherwise they are taken and thrown away.
  const garder = process.env.VM_CAPTURES;
  const dossier = garder || await mkdtemp(path.join(os.tmpdir(), 'velmora-unite-'));
  for (const schema of ['light', 'dark']) {
    const c = await navigateur.newContext({ viewport: { width: 900, height: 700 }, colorScheme: schema });
    const page = await c.newPage();
    page.on('dialog', (d) => d.accept('Léa'));
    await page.route('**/rapport', (route) => route.fulfill({ status: 200, body: 'ok' }));
    await page.goto(u.replace('index.htm', 'q1.htm'));
    await finir(page, 80);
    await page.goto(u.replace('index.htm', 'q2.htm'));
    await page.goto(u);
    await page.waitForSelector('.MasherAbandon', attendre);
    await page.screenshot({ path: path.join(dossier, `sommaire-${schema}.png`), fullPage: true });
    await c.close();
  }
  if (garder) console.log('# captures : ' + dossier);
  else await rm(dossier, { recursive: true, force: true });
});
