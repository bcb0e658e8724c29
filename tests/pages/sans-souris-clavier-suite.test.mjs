// The formats that the drag table leaves, without a mouse, in headless Chromium: the
// matching and gap-fill lists, the glossary, the dictation, every jumbled-sentence format, the
// crossword, the word search, the timeline and the oral page finish with the keyboard alone
// (Tab, Shift+Tab, Enter, Space, arrows, typing) with the score the mouse gives, and the
// focus shows on every stop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { preparerTout, modelesDeChaqueFormat, genererPage } from './toutes-pages.mjs';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { FORMATS as MENUS } from '../../web/src/menu/menus.js';
import { places } from './vcross-outils.mjs';
import {
  preparerVSpeak, exercice as exerciceOral, fabriquerWav, dossierTemporaire, lancerAvecMicro, documentsRecogniseur,
} from './vspeak-outils.mjs';
import { servir } from './outils-navigateur.mjs';
import {
  ATTENTE, BUREAU, navigateurPour, ouvrir, tabVers, etatFocus, PILOTES, parcourir, presser, taper,
} from './sans-souris-outils.mjs';

navigateurPour(preparerTout, preparerVSpeak);

const { souris, clavier } = PILOTES;
const LES_DEUX = { souris, clavier };

const choisir = (sel, texte) => (page, p) => p.choisir(page, sel, texte);
const chaque = (n, etape) => Array.from({ length: n }, (_, i) => etape(i));

// The matching list: each row's list given a right side by its left item; an answer taken
// by another list is left first (a list offers no answer that another one holds).
const listeMatch = (droites) => async (page, p) => {
  const lignes = await page.evaluate(() => [...document.querySelectorAll('select[id^="R_"]')]
    .map((s) => [s.id, document.getElementById(s.getAttribute('aria-labelledby')).textContent.trim()]));
  // A list checked right gives way to its answer's text.
  const ouverte = (id) => page.evaluate((i) => document.getElementById(i).getClientRects().length > 0, id);
  for (const [id] of lignes) if (await ouverte(id)) await p.choisir(page, '#' + id, '???');
  for (const [id, gauche] of lignes) if (await ouverte(id)) await p.choisir(page, '#' + id, droites[gauche]);
};
const JUSTES = { France: 'Paris', Italie: 'Rome', Espagne: 'Madrid' };

// Lines and timeline cards put in the order of their numbers, each moved up by its own
// "before" button, pressed or clicked.
const ordonner = async (page, p) => {
  for (;;) {
    const q = await page.evaluate(() => {
      const p0 = Ordre.findIndex((c, i) => c !== i);
      return p0 < 0 ? -1 : Ordre.indexOf(p0);
    });
    if (q < 0) return;
    await p.presser(page, `#Lignes > li:nth-child(${q + 1}) button:nth-of-type(1)`);
  }
};

// A word of the word search marked from its first letter to its last: clicked, or reached
// with the arrows from the grid's one focusable cell and marked with Enter, then Space.
const cellule = async (page, p, [r, c]) => {
  if (p === souris) return page.click(`#Ws_${r}_${c}`);
  await tabVers(page, 'td.WsCell[tabindex="0"]');
  const [r0, c0] = await page.evaluate(() => document.activeElement.id.split('_').slice(1).map(Number));
  for (let i = 0; i < Math.abs(r - r0); i++) await page.keyboard.press(r > r0 ? 'ArrowDown' : 'ArrowUp');
  for (let i = 0; i < Math.abs(c - c0); i++) await page.keyboard.press(c > c0 ? 'ArrowRight' : 'ArrowLeft');
  assert.equal(await page.evaluate(() => document.activeElement.id), `Ws_${r}_${c}`);
  assert.ok((await etatFocus(page, 'td')).visible, 'the focus shows on the grid');
};
const motsMeles = async (page, p) => {
  for (const { debut, fin } of Object.values(await places(page))) {
    await cellule(page, p, debut);
    if (p === clavier) await page.keyboard.press('Enter');
    await cellule(page, p, fin);
    if (p === clavier) await page.keyboard.press('Space');
  }
};
const MOTS_MELES = [[motsMeles], 100];

// Every page format: the engine's tables, and the timeline's two pages (read in order, or
// shuffled to put back) as its page command offers them.
function pages() {
  const liste = modelesDeChaqueFormat();
  const frise = liste.find((f) => f.cle === 'jtl');
  return [...liste.filter((f) => f !== frise),
    ...MENUS.jtl.map(([, format]) => ({ ...frise, format, modele: { ...frise.modele, format } }))];
}

// Each format's path, one wrong check first where the format has checks: [steps, score].
const CHEMINS = {
  'jmatch/liste': [[listeMatch({ ...JUSTES, Italie: 'Madrid', Espagne: 'Rome' }), 'verifier', listeMatch(JUSTES), 'verifier'], 67],
  'jcloze/jcdd': [[choisir('#Gap0', 'soleil'), choisir('#Gap1', 'soleil'), choisir('#Gap2', 'toit'), 'verifier',
    choisir('#Gap0', 'chat'), 'verifier'], 88],
  'jcloze/dictee': [[taper('#Gap0', 'chien'), taper('#Gap1', 'soleil'), taper('#Gap2', 'toit'), 'verifier',
    taper('#Gap0', 'chat'), 'verifier'], 66],
  'jmix/standard': [[presser('#Seg1'), 'verifier', ...chaque(6, (i) => presser(`#Seg${i}`)), 'verifier'], 83],
  'jmix/glisser': [[presser('#Card1'), 'verifier', ...chaque(6, (i) => presser(`#Card${i}`)), 'verifier'], 83],
  'jmix/plusieurs': [[...chaque(6, (i) => presser(`#Seg${i}`)), 'verifier', presser('#Seg1'), 'verifier',
    ...chaque(4, (i) => presser(`#Seg${i}`)), 'verifier'], 87],
  'jmix/glisserplusieurs': [[...chaque(6, (i) => presser(`#Card${i}`)), 'verifier', presser('#Card1'), 'verifier',
    ...chaque(4, (i) => presser(`#Card${i}`)), 'verifier'], 87],
  'jmix/lignes': [['verifier', ordonner, 'verifier'], 66],
  'jtl/decouverte': [['verifier'], 100],
  'jtl/exercice': [['verifier', ordonner, 'verifier'], 66],
  'jcross/standard': [[presser('a.GridNum'), taper('#Box_A_0_0', 'chot', true), taper('#Box_D_0_0', 'chien', true), 'verifier',
    presser('a.GridNum'), taper('#Box_A_0_0', 'chat', true), 'verifier'], 87],
  'jcross/motsmeles': MOTS_MELES,
  'jcross/motsmelesdef': MOTS_MELES,
};
// Finished by the first table (drags, map, memory, flashcards, typed and chosen gaps,
// find-it, quiz), by the glossary and oral tests below.
const AILLEURS = ['jmatch/glisser', 'jmatch/jmh', 'jmatch/jms', 'jmatch/jmsv', 'jmatch/jmem', 'jmatch/cartes', 'jmm/jmm',
  'jmm/jhs', 'jmm/jct', 'jcloze/glisser', 'jcloze/standard', 'jcloze/choix', 'jcloze/fia', 'jcloze/fib', 'jquiz/standard',
  'jcloze/jg', 'jspeak/standard'];

test('every format of the engine\'s tables has a keyboard path', async () => {
  const formats = [...pages().map((f) => `${f.cle}/${f.format}`), 'jspeak/standard'];
  assert.ok(TYPES.jspeak, 'the oral kind is registered');
  assert.deepEqual(formats.filter((f) => !CHEMINS[f] && !AILLEURS.includes(f)), []);
  assert.deepEqual([...Object.keys(CHEMINS), ...AILLEURS].filter((f) => !formats.includes(f)), []);
});

test('lists, dictation, jumbled sentences, crossword, word search and timeline finish by mouse and by keyboard alone, with one score', async () => {
  for (const f of pages()) {
    const cle = `${f.cle}/${f.format}`;
    if (!CHEMINS[cle]) continue;
    const [etapes, attendu] = CHEMINS[cle];
    for (const [nom, pilote] of Object.entries(LES_DEUX)) {
      const { page, ctx, erreurs } = await ouvrir(integrerPlayer(genererPage(f)), pilote.contexte);
      const score = await parcourir(page, pilote, etapes).catch((e) => assert.fail(`${cle} ${nom}: ${e.message}`));
      assert.equal(score, attendu, `${cle} ${nom}`);
      assert.deepEqual(erreurs, [], `${cle} ${nom}`);
      await ctx.close();
    }
  }
});

test('the glossary shows each definition when its word takes the focus, as under the mouse', async () => {
  const f = modelesDeChaqueFormat().find((m) => m.format === 'jg');
  const definitions = ['un animal', 'une étoile'];
  f.modele.texte = `Le [[chat||${definitions[0]}]] dort au [[soleil||${definitions[1]}]].`;
  for (const [nom, pilote] of Object.entries(LES_DEUX)) {
    const { page, ctx, erreurs } = await ouvrir(integrerPlayer(genererPage(f)), pilote.contexte);
    for (const [n, definition] of definitions.entries()) {
      if (pilote === souris) await page.hover(`#Gloss${n}`);
      else await tabVers(page, `#Gloss${n}`);
      await page.waitForFunction((d) => {
        const b = document.getElementById('GlossBubble');
        return b && getComputedStyle(b).display !== 'none' && b.textContent === d;
      }, definition, ATTENTE);
    }
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

// The oral page with a fake microphone and the stand-in recogniser: the first item heard
// right, the second wrong with its one try.
test('the oral page is listened to, spoken and gone through with the keyboard alone, with the score the mouse gives', async () => {
  const dossier = await dossierTemporaire();
  const navigateur = await lancerAvecMicro(fabriquerWav(dossier, 'parole.wav', { texte: 'Hello', silence: 14 }));
  const serveur = await servir({
    ...await documentsRecogniseur('/exo/oral/'),
    '/exo/page.htm': TYPES.jspeak.genererHtm(exerciceOral({ items: ['Hello', 'Good morning'], jsk: { essais: '1' } })),
  });
  try {
    for (const [nom, pilote] of Object.entries(LES_DEUX)) {
      const ctx = await navigateur.newContext(BUREAU);
      const page = await ctx.newPage();
      const erreurs = [];
      page.on('pageerror', (e) => erreurs.push(e.message));
      await page.addInitScript(() => { window.__reponses = ['hello', 'good evening everybody']; });
      await page.goto(serveur.adresse + '/exo/page.htm');
      await page.waitForFunction(() => document.getElementById('o-etat')?.textContent.startsWith('Ready. ('), null, ATTENTE);
      for (let item = 0; item < 2; item++) {
        await pilote.presser(page, '#o-ecouter');
        // Pressed once to record, once to stop.
        await pilote.presser(page, '#o-parler');
        await page.waitForFunction(() => document.getElementById('o-parler').textContent.startsWith('⏹'), null, ATTENTE);
        await pilote.presser(page, '#o-parler');
        await page.waitForFunction(() => document.getElementById('o-essais').textContent.endsWith(' 0'), null, ATTENTE);
        // With no try left the focus goes on to Next, and after Next to the new item.
        if (pilote === clavier) assert.equal(await page.evaluate(() => document.activeElement.id), 'o-suivant', nom);
        await pilote.presser(page, '#o-suivant');
        if (pilote === clavier && item === 0) assert.equal(await page.evaluate(() => document.activeElement.id), 'o-ecouter', nom);
      }
      await page.waitForSelector('#VmScore', ATTENTE);
      assert.equal(await page.textContent('#VmScore'), 'Your score is 50 %', nom);
      if (pilote === clavier) {
        assert.equal(await page.evaluate(() => document.activeElement.id), 'VmScore', nom);
        await tabVers(page, '#o-recommencer');
        await page.keyboard.press('Enter');
        assert.equal(await page.evaluate(() => [document.querySelector('.o-progres').textContent, document.activeElement.id].join()), '1 / 2,o-ecouter');
      }
      assert.deepEqual(erreurs, [], nom);
      await ctx.close();
    }
  } finally {
    await navigateur.close();
    await serveur.fermer();
    await rm(dossier, { recursive: true, force: true });
  }
});
