// A timeline whose picture and sound were inserted with "Ranger les sons et les images insérés
// à côté de la page": its page, written beside them, shows the picture and plays the sound
// from there in headless Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { TYPES } from '../../web/src/moteur/registre.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import '../../web/src/hote/branchements.js';
import { preparerMoteur } from '../web/aides/unites-outils.mjs';
import { lancerChromium } from './outils-navigateur.mjs';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

let navigateur;
let tmp;
before(async () => {
  await preparerMoteur();
  await import('../../web/src/moteur/jtl/index.js');
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vm-a-cote-'));
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  if (tmp) fs.rmSync(tmp, { recursive: true, force: true });
});

test('a timeline with its media beside the page shows its picture and asks for its sound there', async () => {
  const m = TYPES.jtl.modeleVide();
  m.titre = 'Révolution';
  m.g = { ...(m.g || {}), 'media-a-cote': '1' };
  m.evenements = [{ date: '1789', label: 'Bastille', image: 'bastille.png', son: 'cri.mp3', ordre: 0 }];
  m.medias = [
    { nom: 'bastille.png', dossier: '', source: '/ailleurs/bastille.png' },
    { nom: 'cri.mp3', dossier: '', source: '/ailleurs/cri.mp3' },
  ];
  fs.writeFileSync(path.join(tmp, 'frise.htm'), integrerPlayer(await TYPES.jtl.genererHtm(m)));
  fs.writeFileSync(path.join(tmp, 'bastille.png'), PNG);
  fs.writeFileSync(path.join(tmp, 'cri.mp3'), Buffer.alloc(0));

  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  const demandes = [];
  const echecs = [];
  page.on('request', (q) => demandes.push(decodeURIComponent(new URL(q.url()).pathname)));
  page.on('requestfailed', (q) => echecs.push(q.url()));
  await page.goto(pathToFileURL(path.join(tmp, 'frise.htm')).href);
  await page.waitForFunction(() => [...document.images].some((i) => /bastille\.png$/.test(i.src) && i.complete && i.naturalWidth > 0), null, ATTENTE);
  const son = page.waitForRequest((q) => q.url().endsWith('/cri.mp3'), ATTENTE);
  await page.locator('a[onclick*="cri.mp3"]').first().click();
  assert.equal(decodeURIComponent(new URL((await son).url()).pathname), path.join(tmp, 'cri.mp3'));
  assert.ok(!demandes.some((d) => /\/(images|sounds)\//.test(d)), JSON.stringify(demandes));
  assert.deepEqual(echecs.filter((u) => !u.endsWith('cri.mp3')), []);
  await ctx.close();
});
