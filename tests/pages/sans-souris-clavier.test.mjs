// The drag formats without a mouse, in headless Chromium: the keyboard alone (Tab, arrows,
// Enter, Space, Escape) and a finger at phone width (tap to pick, tap to drop) finish every
// drag page with the score the mouse gives, find-it words take the focus, and the focus
// always shows, in every look, light and dark.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { preparerVMatch, exercice, paire, pageVMatch } from './vmatch-outils.mjs';
import { preparerVMap, carte, pageVMap, QUATRE } from './vmap-outils.mjs';
import { preparerVCloze, cloze, pageVCloze } from './vcloze-outils.mjs';
import { preparerVQuiz, quiz, question, reponse, pageVQuiz } from './vquiz-outils.mjs';
import { LOOKS } from '../../web/src/moteur/habillages.js';
import {
  ATTENTE, BUREAU, navigateurPour, ouvrir, tabVers, PILOTES, fermerSiOuvert, parcourir, presser, taper, contrasteAnneau,
} from './sans-souris-outils.mjs';

navigateurPour(preparerVMatch, preparerVMap, preparerVCloze, preparerVQuiz);

const PAYS = () => [paire('France', 'Paris'), paire('Italie', 'Rome'), paire('Espagne', 'Madrid'), paire('Grèce', 'Athènes')];
const SORTES = () => [paire('Fruit', 'Pomme'), paire('Fruit', 'Poire'), paire('Légume', 'Carotte'), paire('Légume', 'Poireau')];
const ligne = (i) => `.MatchRow:has(#L_${i}) .DropZone`;
const vmatch = (i, j) => [`#R_${i}`, ligne(j), `#L_${j}`];
// Cards put back to the tray a moment after a wrong check.
const retoursAuPlateau = (page) => page.waitForFunction(() => Cards.every((C) => C.locked || C.on < 0), null, ATTENTE);
const motDe = (page, texte) => page.evaluate((t) => '#Mot' + Words.findIndex((w) => w.Text === t && w.In < 0), texte);

const zoneDemandee = (page) => page.evaluate(() => Ordre[Position]);

const PHRASE = 'The cat [[is|are||a verb]] on the [[mat]].';

const FORMATS = [
  ['glisser', () => pageVMatch(exercice({ paires: PAYS(), format: 'glisser' })),
    [vmatch(0, 1), vmatch(1, 0), vmatch(2, 2), vmatch(3, 3), 'verifier', vmatch(0, 0), vmatch(1, 1), 'verifier'], 75],
  ['jmh', () => pageVMatch(exercice({ paires: PAYS(), format: 'jmh' })),
    [vmatch(0, 1), vmatch(2, 2), vmatch(3, 3), 'verifier', vmatch(1, 1), vmatch(0, 0), 'verifier'], 75],
  ['jms', () => pageVMatch(exercice({ paires: SORTES(), format: 'jms' })),
    [vmatch(0, 2), vmatch(1, 0), vmatch(2, 2), vmatch(3, 2), 'verifier', vmatch(0, 0), 'verifier'], 75],
  ['jmsv', () => pageVMatch(exercice({ paires: SORTES(), format: 'jmsv' })),
    [vmatch(0, 0), vmatch(1, 2), vmatch(2, 2), vmatch(3, 2), 'verifier', vmatch(1, 0), 'verifier'], 75],
  ['jmm', () => pageVMap(carte({ format: 'jmm', zones: QUATRE() })),
  [['#Card_0', '#Zone_1'], ['#Card_1', '#Zone_0'], ['#Card_2', '#Zone_2'], ['#Card_3', '#Zone_3'], 'verifier', retoursAuPlateau,
    ['#Card_0', '#Zone_0'], ['#Card_1', '#Zone_1'], 'verifier'], 75],
  ['glisser (mots)', () => pageVCloze(cloze({ format: 'glisser', texte: 'A [[x]] C [[|y]] D [[|z]].' })),
    // The second drop lands on a slot that a word still holds.
    [async (page, p) => p.poser(page, await motDe(page, 'y'), '#GapSlot0'), 'verifier',
      async (page, p) => p.poser(page, await motDe(page, 'x'), '#GapSlot0'), 'verifier'], 66],
  // The memory game (one wrong pair first) and the flashcards (one card sent back once).
  ['jmem', () => pageVMatch(exercice({ paires: PAYS(), format: 'jmem' })),
    // A card of the wrong pair stays up until the next card turns: that one starts the pair.
    ['L_0', 'R_1', 'R_0', 'L_0', 'L_1', 'R_1', 'L_2', 'R_2', 'L_3', 'R_3'].map((id) => presser(`#${id}`)), 60],
  ['cartes', () => pageVMatch(exercice({ paires: PAYS(), format: 'cartes', jm: { 'shuffle-questions': '0' } })),
    [...['#BoutonRevoir', '#BoutonSavais', '#BoutonSavais', '#BoutonSavais', '#BoutonSavais']
      .flatMap((juge) => [presser('#BoutonRetourner'), presser(juge)])], 75],
  // The map's other formats: a zone pressed for the label asked (one wrong press first), and
  // the labels typed in the numbered boxes (one wrong label checked first).
  ['jhs', () => pageVMap(carte({ format: 'jhs', zones: QUATRE() })),
    [async (page, p) => p.presser(page, `#Zone_${(await zoneDemandee(page) + 1) % 4}`),
      ...Array.from({ length: 4 }, () => async (page, p) => p.presser(page, `#Zone_${await zoneDemandee(page)}`))], 87],
  ['jct', () => pageVMap(carte({ format: 'jct', zones: QUATRE() })),
    [taper('#JctIn0', 'Sud-Est'), ...QUATRE().slice(1).map((z, k) => taper(`#JctIn${k + 1}`, z.label)), 'verifier',
      taper('#JctIn0', QUATRE()[0].label), 'verifier'], 87],
  // Gap-fills typed and chosen, one wrong check each: the second answer of the first gap
  // costs half of it.
  ['standard', () => pageVCloze(cloze({ texte: PHRASE })),
    [taper('#Gap0', 'x'), taper('#Gap1', 'mat'), 'verifier', taper('#Gap0', 'is'), 'verifier'], 75],
  ['choix', () => pageVCloze(cloze({ format: 'choix', texte: PHRASE })),
    [presser('#Choice0_1'), presser('#Choice1_0'), 'verifier', presser('#Choice0_0'), 'verifier'], 75],
];

// The find-it formats have no card: each word is pressed where it stands.
const MOTS = 'The [[cats|dogs]] sat [[|of]] on the [[mat|hat]] today.';
const motTexte = (t) => `#ClozeForm span.GapSpan[data-mot="${t}"]`;
const TROUVER = [
  ['fia', [motTexte('sat'), '#GapSpan0', '#GapSpan1', '#GapSpan2'], null, 75],
  ['fib', ['#GapSpan0', ['#Gap0', 'cats'], '#GapSpan1', '#GapSpan2', ['#Gap2', 'mat'], 'verifier'], null, 100],
];

test('every drag format, the map formats, the memory game, the flashcards and two gap-fills finish by mouse, by keyboard alone and by finger at phone width, with one score', async () => {
  for (const [format, html, etapes, attendu] of FORMATS) {
    for (const [nom, pilote] of Object.entries(PILOTES)) {
      const { page, ctx, erreurs } = await ouvrir(html(), pilote.contexte);
      const score = await parcourir(page, pilote, etapes).catch((e) => assert.fail(`${format} ${nom}: ${e.message}`));
      assert.equal(score, attendu, `${format} ${nom}`);
      assert.deepEqual(erreurs, [], `${format} ${nom}`);
      await ctx.close();
    }
  }
});

test('find-it words take the focus and the press of Enter, a tap or a click alike', async () => {
  for (const [format, etapes, , attendu] of TROUVER) {
    for (const [nom, pilote] of Object.entries(PILOTES)) {
      const { page, ctx, erreurs } = await ouvrir(pageVCloze(cloze({ format, texte: MOTS })), pilote.contexte);
      await page.evaluate(() => {
        for (const s of document.querySelectorAll('#ClozeForm span.GapSpan:not([id])')) s.dataset.mot = s.textContent;
      });
      for (const e of etapes) {
        if (e === 'verifier') await pilote.presser(page, '#CheckButton1');
        else if (Array.isArray(e)) {
          // The correction box takes the focus as it appears: the pupil types at once.
          await page.waitForFunction((id) => document.activeElement?.id === id.slice(1), e[0], ATTENTE);
          await page.keyboard.type(e[1]);
        } else await pilote.presser(page, e);
        await fermerSiOuvert(page, pilote);
      }
      await page.waitForFunction(() => Finished === true, null, ATTENTE);
      assert.equal(await page.evaluate(() => Score), attendu, `${format} ${nom}`);
      assert.deepEqual(erreurs, [], `${format} ${nom}`);
      await ctx.close();
    }
  }
});

test('a picked card shows it, Escape puts it down, the arrows step between cards and targets', async () => {
  const { page, ctx, erreurs } = await ouvrir(pageVMatch(exercice({ paires: PAYS(), format: 'glisser' })), BUREAU);
  await tabVers(page, '#R_2');
  await page.keyboard.press('Space');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('R_2').getAttribute('aria-pressed'), document.querySelectorAll('.Choisie').length]), ['true', 1]);
  await page.keyboard.press('Escape');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('R_2').getAttribute('aria-pressed'), document.querySelectorAll('.Choisie').length]), ['false', 0]);
  // From the last left item the arrow goes on to the first card of the pool and back.
  const derniere = await page.evaluate(() => [...document.querySelectorAll('.MatchLeft > [tabindex]')].pop().id);
  await tabVers(page, '#' + derniere);
  await page.keyboard.press('ArrowDown');
  const premiere = await page.evaluate(() => document.querySelector('#CardPool .CardStyle').id);
  assert.equal(await page.evaluate(() => document.activeElement.id), premiere);
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement.id), derniere);
  // A card dropped on a taken place by keyboard keeps the focus; the one it replaced goes back.
  await PILOTES.clavier.poser(page, '#R_0', ligne(3), '#L_3');
  await PILOTES.clavier.poser(page, '#R_3', `#R_0`);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('R_3').parentNode.className, document.getElementById('R_0').parentNode.id, document.activeElement.id]),
    ['DropZone', 'CardPool', 'R_3']);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('a quiz answered by keyboard alone in every look, light and dark: the focus shows on every stop, the answer box\'s ring against its card', async () => {
  for (const look of Object.keys(LOOKS)) {
    for (const colorScheme of ['light', 'dark']) {
      const html = pageVQuiz(quiz({ questions: [question('2', [reponse('Paris', true)])], g: { 'page-look': look } }));
      const { page, ctx, erreurs } = await ouvrir(html, { ...BUREAU, colorScheme });
      await tabVers(page, '#Q_0_Guess');
      // The box's ring stands out from the card around it.
      const anneau = await contrasteAnneau(page);
      assert.ok(anneau >= 3, `${look} ${colorScheme}: ring contrast ${anneau.toFixed(2)}`);
      await page.keyboard.type('Paris');
      await tabVers(page, '#Q_0_SA button.FuncButton');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => Finished === true, null, ATTENTE);
      assert.equal(await page.evaluate(() => Score), 100, `${look} ${colorScheme}`);
      assert.deepEqual(erreurs, [], `${look} ${colorScheme}`);
      await ctx.close();
    }
  }
});
