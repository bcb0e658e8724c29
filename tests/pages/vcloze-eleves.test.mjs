// VCloze pupil pages in headless Chromium: what a pupil does in each format and the score it
// gives, Finish and the end of time, the dictation's sounds, and the teachers' real files in
// all eight formats.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerChromium, servir, contraste, prendreOnglet } from './outils-navigateur.mjs';
import { preparerVCloze, cloze, pageVCloze, glisserVers, verifierPuisAttendre } from './vcloze-outils.mjs';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jcloze');
const ATTENTE = attente(30000);
const FORMATS = ['standard', 'fia', 'fib', 'jcdd', 'choix', 'jg', 'dictee', 'glisser'];

let navigateur;
let genre;
const serveurs = [];
before(async () => {
  genre = await preparerVCloze();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

async function ouvrir(modele, { documents = {}, viewport = { width: 900, height: 700 }, contexte = {} } = {}) {
  const s = await servir({ '/page.html': pageVCloze(modele), ...documents });
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, { viewport, ...contexte });
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete' && Array.isArray(window.State) && State.length === I.length, null, ATTENTE);
  return { page, ctx, erreurs };
}

// Runs the pupil's actions in the page (each closes the feedback box after it), then reads
// the score and the gaps' scores.
async function jouer(page, actions) {
  return page.evaluate((liste) => {
    const $ = (id) => document.getElementById(id);
    const mot = (texte) => Words.findIndex((w) => w.Text === texte && w.In < 0);
    for (const [quoi, a, b] of liste) {
      if (quoi === 'taper') $('Gap' + a).value = b;
      if (quoi === 'quitter') { $('Gap' + a).focus(); $('Gap' + a).blur(); }
      if (quoi === 'verifier') $('CheckButton1').click();
      if (quoi === 'aide') $('HintButton').click();
      if (quoi === 'indice') ShowClue(a);
      if (quoi === 'finir') $('FinishButton').click();
      if (quoi === 'choisir') $(`Choice${a}_${b}`).click();
      if (quoi === 'liste') $('Gap' + a).value = String(Lists[a].indexOf(b));
      if (quoi === 'cliquerMot') [...document.querySelectorAll('#ClozeForm span.GapSpan:not([id])')].find((s) => s.textContent === a).click();
      if (quoi === 'cliquerErreur') $('GapSpan' + a).click();
      if (quoi === 'solution') $('SolutionButton').click();
      if (quoi === 'poser') { $('Mot' + mot(b)).click(); $('GapSlot' + a).dispatchEvent(new PointerEvent('pointerup', { bubbles: true })); }
      HideFeedback();
    }
    return { score: Score, gaps: State.map((s) => Math.round(s.ItemScore * 1000) / 1000), fini: Finished };
  }, actions);
}

test('pupil actions and the score they give, format by format', async () => {
  const PHRASE = 'The cat [[is|are||a verb]] on the [[mat]].';
  const ERREURS = 'The [[cats|dogs]] sat [[|of]] on the [[mat|hat]] today.';
  const cas = [
    ['standard: all right first time', 'standard', PHRASE, {}, {}, [['taper', 0, ' are '], ['taper', 1, 'MAT'], ['verifier']], 100, [1, 1]],
    ['standard: a wrong check costs a letter', 'standard', PHRASE, {}, {}, [['taper', 0, 'x'], ['taper', 1, 'mat'], ['verifier'], ['taper', 0, 'is'], ['verifier']], 75, [0.5, 1]],
    ['standard: hint then check', 'standard', PHRASE, {}, {}, [['taper', 1, 'mat'], ['taper', 0, 'i'], ['aide'], ['verifier']], 75, [0.5, 1]],
    ['standard: the clue halves the gap', 'standard', PHRASE, {}, {}, [['indice', 0], ['taper', 0, 'is'], ['taper', 1, 'mat'], ['verifier']], 75, [0.5, 1]],
    ['standard: case-sensitive', 'standard', PHRASE, { 'case-sensitive': '1' }, {}, [['taper', 0, 'Is'], ['taper', 1, 'mat'], ['verifier']], 50, [0, 1]],
    ['standard: automatic mode, wrong checks cost nothing', 'standard', PHRASE, {}, { 'user-string-3': '1' },
      [['taper', 0, 'x'], ['quitter', 0], ['taper', 0, 'is'], ['taper', 1, 'mat'], ['quitter', 1]], 100, [1, 1]],
    ['fia: two found, one wrong click', 'fia', ERREURS, {}, {}, [['cliquerMot', 'sat'], ['cliquerErreur', 0], ['cliquerErreur', 1], ['solution']], 50, [1, 1, 0]],
    ['fia: all found ends the exercise', 'fia', ERREURS, {}, {}, [['cliquerErreur', 0], ['cliquerErreur', 1], ['cliquerErreur', 2]], 100, [1, 1, 1]],
    ['fib: typed corrections, an extra word needs none', 'fib', ERREURS, {}, {},
      [['cliquerErreur', 0], ['taper', 0, 'cat'], ['verifier'], ['taper', 0, 'cats'], ['cliquerErreur', 1], ['cliquerErreur', 2], ['taper', 2, 'mat'], ['verifier']], 91, [0.75, 1, 1]],
    ['jcdd: own list, a wrong try', 'jcdd', PHRASE, {}, {}, [['liste', 0, 'are'], ['liste', 1, 'mat'], ['verifier'], ['liste', 0, 'is'], ['verifier']], 75, [0.5, 1]],
    ['choix: wrong then right', 'choix', PHRASE, {}, {}, [['choisir', 0, 1], ['choisir', 1, 0], ['verifier'], ['choisir', 0, 0], ['verifier']], 75, [0.5, 1]],
    ['choix: the hint shows the solution', 'choix', PHRASE, {}, {}, [['choisir', 1, 0], ['verifier'], ['aide']], 50, [0, 1]],
    ['glisser: equal answers interchangeable', 'glisser', 'A [[x]] B [[x]] C [[|y]].', {}, {}, [['poser', 1, 'x'], ['poser', 0, 'x'], ['verifier']], 100, [1, 1, 0]],
    ['glisser: a distractor first', 'glisser', 'A [[x]] C [[|y]] D [[|z]].', {}, {}, [['poser', 0, 'y'], ['verifier'], ['poser', 0, 'x'], ['verifier']], 66, [0.667, 0, 0]],
    ['glisser: the hint solves what is left', 'glisser', PHRASE, {}, {}, [['poser', 1, 'mat'], ['verifier'], ['aide']], 50, [0, 1]],
    ['glisser: another accepted answer still scores', 'glisser', 'A [[x|y]] B [[y]].', {}, {}, [['poser', 0, 'y'], ['verifier']], 50, [1, 0]],
    ['glisser: two gaps a try each out of five words make 90, not 89', 'glisser', 'A [[a]] B [[b]] C [[c]] D [[d]] E [[|z]].', {}, {},
      [['poser', 0, 'a'], ['poser', 1, 'b'], ['poser', 2, 'z'], ['verifier'], ['poser', 2, 'c'], ['poser', 3, 'z'], ['verifier'], ['poser', 3, 'd'], ['verifier']],
      90, [1, 1, 0.8, 0.8, 0]],
  ];
  for (const [nom, format, texte, jc, g, actions, score, gaps] of cas) {
    const { page, ctx, erreurs } = await ouvrir(cloze({ texte, format, jc, g }));
    const r = await jouer(page, actions);
    assert.equal(r.score, score, nom);
    assert.deepEqual(r.gaps, gaps, nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('find-it: the mistakes counter, wrong clicks marked, extra word struck', async () => {
  const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'fia', texte: 'A [[b|c]] d [[|e]] f.', g: { 'user-string-1': '1' } }));
  const compteur = () => page.textContent('#RemainingErrors');
  assert.equal(await compteur(), 'Mistakes left: 2');
  await jouer(page, [['cliquerMot', 'd'], ['cliquerErreur', 1]]);
  assert.equal(await compteur(), 'Mistakes left: 1');
  assert.match(await page.getAttribute('#GapSpan1', 'class'), /GapSpanFoundError GapSpanEnTrop/);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('GapSpan1')).textDecorationLine), 'line-through');
  assert.equal(await page.evaluate(() => WrongClicks), 1);
  await jouer(page, [['cliquerErreur', 0]]);
  // Display mode 1: the wrong word struck, then the correction.
  assert.equal(await page.textContent('#GapSpan0'), 'c b');
  assert.equal(await page.isVisible('#RemainingErrors'), false);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('drop-down lists: own lists for several answers, the shared list for one', async () => {
  const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'jcdd', texte: '[[a|b|a]] [[c]] [[d]] [[c]]' }));
  const options = await page.evaluate(() => I.map((x, n) => [...document.getElementById('Gap' + n).options].slice(1).map((o) => o.textContent).sort()));
  assert.deepEqual(options, [['a', 'b'], ['a', 'c', 'd'], ['a', 'c', 'd'], ['a', 'c', 'd']]);
  // A choice is right when its text is the gap's reference answer.
  const r = await jouer(page, [['liste', 0, 'a'], ['liste', 1, 'c'], ['liste', 2, 'd'], ['liste', 3, 'c'], ['verifier']]);
  assert.equal(r.score, 100);
  assert.deepEqual(erreurs, []);
  await ctx.close();
  const avecListe = await ouvrir(cloze({ format: 'jcdd', texte: '[[c]] [[d]]', jc: { 'include-word-list': '1' } }));
  assert.deepEqual(await avecListe.page.evaluate(() => Lists.map((l) => l.length)), [1, 1]);
  await avecListe.ctx.close();
});

test('choix: a wrong choice is disabled, a second click clears the selection', async () => {
  const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'choix', texte: '[[is|are|be]] [[x]]' }));
  await jouer(page, [['choisir', 0, 1]]);
  assert.match(await page.getAttribute('#Choice0_1', 'class'), /ChoiceSelected/);
  await jouer(page, [['choisir', 0, 1]]);
  assert.equal(await page.evaluate(() => Chosen[0]), -1);
  await jouer(page, [['choisir', 0, 2], ['verifier']]);
  assert.equal(await page.isDisabled('#Choice0_2'), true);
  await jouer(page, [['choisir', 0, 2]]);
  assert.equal(await page.evaluate(() => Chosen[0]), -1);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('glisser: by mouse, by touch and by keyboard; a wrong word goes back at the next check', async () => {
  const texte = 'Le [[chat]] boit du [[lait]] [[|pain]].';
  const id = (page, t) => page.evaluate((x) => Words.findIndex((w) => w.Text === x), t);
  // Mouse: the distractor first, then the right words.
  const souris = await ouvrir(cloze({ format: 'glisser', texte }));
  assert.deepEqual(await souris.page.evaluate(() => [...document.querySelectorAll('#BanqueMots .Mot')].map((b) => b.textContent).sort()), ['chat', 'lait', 'pain']);
  assert.equal(await souris.page.locator('.GapEnTrop').count(), 0);
  await glisserVers(souris.page, await id(souris.page, 'pain'), 0);
  assert.equal(await souris.page.evaluate(() => SlotWord[0] === Words.findIndex((w) => w.Text === 'pain')), true);
  await verifierPuisAttendre(souris.page);
  await souris.page.evaluate(() => HideFeedback());
  assert.match(await souris.page.getAttribute('#GapSlot0', 'class'), /GapFaux/);
  // Still in its slot until the next check.
  assert.equal(await souris.page.evaluate(() => Words.find((w) => w.Text === 'pain').In), 0);
  await glisserVers(souris.page, await id(souris.page, 'lait'), 1);
  await verifierPuisAttendre(souris.page);
  await souris.page.evaluate(() => HideFeedback());
  assert.equal(await souris.page.evaluate(() => Words.find((w) => w.Text === 'pain').In), -1);
  await glisserVers(souris.page, await id(souris.page, 'chat'), 0);
  await souris.page.click('#CheckButton1');
  assert.equal(await souris.page.evaluate(() => Score), 83);
  assert.deepEqual(souris.erreurs, []);
  await souris.ctx.close();
  // Touch: tap a word, then tap the slot.
  const doigt = await ouvrir(cloze({ format: 'glisser', texte }), { contexte: { hasTouch: true } });
  await doigt.page.tap(`#Mot${await id(doigt.page, 'chat')}`);
  await doigt.page.tap('#GapSlot0');
  await doigt.page.tap(`#Mot${await id(doigt.page, 'lait')}`);
  await doigt.page.tap('#GapSlot1');
  assert.deepEqual(await doigt.page.evaluate(() => SlotWord.map((k) => (k < 0 ? '' : Words[k].Text))), ['chat', 'lait', '']);
  assert.deepEqual(doigt.erreurs, []);
  await doigt.ctx.close();
  // Keyboard: Enter on a word, Enter on a slot.
  const clavier = await ouvrir(cloze({ format: 'glisser', texte }));
  await clavier.page.focus(`#Mot${await id(clavier.page, 'lait')}`);
  await clavier.page.keyboard.press('Enter');
  await clavier.page.focus('#GapSlot1');
  await clavier.page.keyboard.press('Enter');
  await clavier.page.focus(`#Mot${await id(clavier.page, 'chat')}`);
  await clavier.page.keyboard.press('Space');
  await clavier.page.focus('#GapSlot0');
  await clavier.page.keyboard.press('Space');
  await clavier.page.click('#CheckButton1');
  assert.equal(await clavier.page.evaluate(() => Score), 100);
  assert.deepEqual(clavier.erreurs, []);
  await clavier.ctx.close();
});

test('glisser: copies of one word sit together in one frame, and go back into it', async () => {
  const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'glisser', texte: 'Le [[chat]] voit le [[chat]] et le [[chien]] boit du [[lait]].' }));
  // Each frame's words, and the words standing alone, as the bank shows them.
  const banque = () => page.evaluate(() => [...document.getElementById('BanqueMots').children]
    .filter((e) => getComputedStyle(e).display !== 'none')
    .map((e) => (e.matches('.MotsPareils') ? [...e.querySelectorAll('.Mot')].map((b) => b.textContent) : e.textContent)));
  const mots = (t) => page.evaluate((x) => Words.flatMap((w, k) => (w.Text === x ? [k] : [])), t);
  const [chat1, chat2] = await mots('chat');
  assert.deepEqual((await banque()).filter(Array.isArray), [['chat', 'chat']]);
  assert.deepEqual((await banque()).filter((e) => !Array.isArray(e)).sort(), ['chien', 'lait']);
  // Side by side: the two cards touch the same frame.
  const cadre = await page.locator('.MotsPareils').boundingBox();
  for (const k of [chat1, chat2]) {
    const b = await page.locator(`#Mot${k}`).boundingBox();
    assert.ok(b.x >= cadre.x && b.x + b.width <= cadre.x + cadre.width && b.y >= cadre.y && b.y + b.height <= cadre.y + cadre.height, `Mot${k}`);
  }
  await glisserVers(page, chat1, 2);
  assert.deepEqual((await banque()).filter(Array.isArray), [['chat']]);
  await glisserVers(page, chat2, 0);
  assert.deepEqual((await banque()).filter(Array.isArray), [], 'an empty frame is not shown');
  // A tap on a placed word sends it back beside its copies.
  await page.locator(`#Mot${chat1}`).click();
  assert.deepEqual((await banque()).filter(Array.isArray), [['chat']]);
  await page.locator(`#Mot${chat2}`).click();
  assert.deepEqual((await banque()).filter(Array.isArray), [['chat', 'chat']]);
  // Either copy is right in either gap.
  await glisserVers(page, chat2, 0);
  await glisserVers(page, chat1, 1);
  await glisserVers(page, (await mots('chien'))[0], 2);
  await glisserVers(page, (await mots('lait'))[0], 3);
  await verifierPuisAttendre(page);
  assert.equal(await page.evaluate(() => Score), 100);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('glisser: the bank offers one word a gap (its first answer) and the distractors; a perfect run leaves only these', async () => {
  const texte = 'Le [[cœur|coeur]] de la [[bûche|buche]] compte [[13|treize]] bougies [[|sapin]].';
  const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'glisser', texte }));
  const banque = () => page.evaluate(() => [...document.querySelectorAll('#BanqueMots .Mot')].map((b) => b.textContent).sort());
  assert.deepEqual(await banque(), ['13', 'bûche', 'cœur', 'sapin']);
  const r = await jouer(page, [['poser', 0, 'cœur'], ['poser', 1, 'bûche'], ['poser', 2, '13'], ['verifier']]);
  assert.equal(r.score, 100);
  assert.deepEqual(await banque(), ['sapin']);
  // The distractor's place leaves no blank before the full stop.
  assert.match(await page.evaluate(() => document.getElementById('ClozeForm').textContent.replace(/\s+/g, ' ')), /compte 13 bougies\./);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('glossary: the bubble under the word, above it at the bottom, inside the window sides', async () => {
  const definition = 'Une longue définition qui prend de la place sur plusieurs lignes dans la bulle du glossaire.';
  const texte = `[[début||${definition}]]` + ' mot'.repeat(400) + ` [[fin||${definition}]]`;
  const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'jg', texte }), { viewport: { width: 420, height: 500 } });
  const bulle = async (n) => {
    await page.locator(`#Gloss${n}`).scrollIntoViewIfNeeded();
    await page.hover(`#Gloss${n}`);
    return page.evaluate((k) => {
      const a = document.getElementById('Gloss' + k).getBoundingClientRect();
      const b = document.getElementById('GlossBubble').getBoundingClientRect();
      return { dessous: Math.round(b.top - a.bottom), dessus: Math.round(a.top - b.bottom), gauche: b.left, droite: innerWidth - b.right, largeur: b.width };
    }, n);
  };
  const premiere = await bulle(0);
  assert.equal(premiere.dessous, 6);
  assert.ok(premiere.gauche >= 8 && premiere.droite >= 8 && premiere.largeur <= 420 * 0.9, JSON.stringify(premiere));
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await page.evaluate(() => { const a = document.getElementById('Gloss1'); window.scrollBy(0, a.getBoundingClientRect().bottom - innerHeight + 4); });
  await page.hover('#Gloss1');
  const derniere = await page.evaluate(() => {
    const a = document.getElementById('Gloss1').getBoundingClientRect();
    const b = document.getElementById('GlossBubble').getBoundingClientRect();
    return { dessus: Math.round(a.top - b.bottom), gauche: b.left, droite: innerWidth - b.right };
  });
  assert.equal(derniere.dessus, 6);
  assert.ok(derniere.gauche >= 8 && derniere.droite >= 8);
  await page.mouse.move(5, 5);
  assert.equal(await page.isVisible('#GlossBubble'), false);
  assert.equal(await page.locator('#FinishButton').count(), 0);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

// A tiny WAV file of silence, enough for a browser to play and end.
function wav(ms = 120) {
  const n = Math.round(8000 * ms / 1000);
  const b = Buffer.alloc(44 + n);
  b.write('RIFF', 0); b.writeUInt32LE(36 + n, 4); b.write('WAVE', 8); b.write('fmt ', 12);
  b.writeUInt32LE(16, 16); b.writeUInt16LE(1, 20); b.writeUInt16LE(1, 22); b.writeUInt32LE(8000, 24);
  b.writeUInt32LE(8000, 28); b.writeUInt16LE(1, 32); b.writeUInt16LE(8, 34); b.write('data', 36); b.writeUInt32LE(n, 40);
  b.fill(128, 44);
  return { type: 'audio/wav', corps: b };
}
const son = (f) => `<a href="javascript:void(0);" onclick="play('${f}');">&#9658;</a>`;

test('dictation: word-by-word correction, the warning once, practice mode', async () => {
  const texte = `${son('s1.wav')} [[Le chat dort.]]`;
  const cas = [
    ['3/3: case and punctuation ignored', {}, [['taper', 0, 'le chat, dort'], ['verifier']], 100, '3 / 3', true],
    ['2/4: a missing word and an extra one', {}, [['taper', 0, 'chat dort bien'], ['verifier']], 50, '2 / 4', true],
    ['practice mode: correct and check again', { 'user-string-3': '1' }, [['taper', 0, 'chat dort'], ['verifier'], ['taper', 0, 'Le chat dort'], ['verifier']], 100, '3 / 3', true],
    ['practice mode keeps the page open while wrong', { 'user-string-3': '1' }, [['taper', 0, 'chat'], ['verifier']], 33, '1 / 3', false],
    ['Arabic: words of any script, Arabic comma and question mark ignored', {}, [['taper', 0, 'هل القطّ نائم، في البيت'], ['verifier']], 100, '5 / 5', true,
      `${son('s1.wav')} [[هل القطّ نائم في البيت؟]]`],
    ['Arabic: a wrong word and one missing', {}, [['taper', 0, 'هل الكلب نائم في'], ['verifier']], 60, '3 / 5', true,
      `${son('s1.wav')} [[هل القطّ نائم في البيت؟]]`],
  ];
  for (const [nom, g, actions, score, note, fini, texteCas = texte] of cas) {
    const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'dictee', texte: texteCas, g }));
    const r = await jouer(page, actions);
    assert.equal(r.score, score, nom);
    assert.equal(r.fini, fini, nom);
    assert.equal(await page.textContent('#Corr0 .DNote'), note, nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
  const { page, ctx } = await ouvrir(cloze({ format: 'dictee', texte: '[[Un deux.]] [[Trois quatre.]]' }));
  await jouer(page, [['taper', 0, 'un deux'], ['verifier']]);
  assert.match(await page.textContent('#FeedbackContent'), /^1 gap\(s\) not correct yet/);
  assert.equal(await page.evaluate(() => Finished), false);
  const r = await jouer(page, [['verifier']]);
  assert.equal(r.score, 50);
  assert.equal(await page.evaluate(() => document.getElementById('Gap1').readOnly), true);
  // The subtitle is the dictation's, the rows follow the sentence's length.
  assert.equal(await page.textContent('h3.ExerciseSubtitle'), 'Dictation');
  await ctx.close();
});

test('dictation: play-all hidden with one sound, plays two in order', async () => {
  const un = await ouvrir(cloze({ format: 'dictee', texte: `${son('s1.wav')} [[a]]` }), { documents: { '/s1.wav': wav() } });
  assert.equal(await un.page.isVisible('#DicteeToutBouton'), false);
  await un.ctx.close();
  const { page, ctx, erreurs } = await ouvrir(cloze({ format: 'dictee', texte: `${son('s1.wav')} [[a]] ${son('s2.wav')} [[b]]`, g: { 'user-string-1': '0,2' } }),
    { documents: { '/s1.wav': wav(), '/s2.wav': wav() } });
  await page.evaluate(() => {
    window.joues = [];
    const lecteur = document.createElement('audio');
    lecteur.addEventListener('play', () => window.joues.push(lecteur.src.replace(/^.*\//, '')));
    window.DicteeLecteur = lecteur;
  });
  await page.click('#DicteeToutBouton');
  assert.equal(await page.getAttribute('#DicteeToutBouton', 'aria-pressed'), 'true');
  await page.waitForFunction(() => window.joues.length === 2 && !DicteeEnCours, null, ATTENTE);
  assert.deepEqual(await page.evaluate(() => window.joues), ['s1.wav', 's2.wav']);
  assert.equal(await page.getAttribute('#DicteeToutBouton', 'aria-pressed'), 'false');
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('Finish asks once, then ends with what is done; the end of time ends it too', async () => {
  const texte = 'A [[b]] c [[d]] e [[f]].';
  // [format, actions, score, what the warning says is left]: the find-it page has mistakes to find.
  const cas = [
    ['standard', [['taper', 0, 'b'], ['finir'], ['finir']], 33, /^3 gap\(s\) not correct yet/],
    ['choix', [['choisir', 0, 0], ['finir'], ['finir']], 33, /^3 gap\(s\) not correct yet/],
    ['jcdd', [['liste', 0, 'b'], ['finir'], ['finir']], 33, /^3 gap\(s\) not correct yet/],
    ['glisser', [['poser', 0, 'b'], ['finir'], ['finir']], 33, /^3 gap\(s\) not correct yet/],
    ['fia', [['cliquerErreur', 0], ['finir'], ['finir']], 33, /^3 mistake\(s\) not found yet/],
    ['dictee', [['taper', 0, 'b'], ['finir'], ['finir']], 33, /^3 gap\(s\) not correct yet/],
  ];
  for (const [format, actions, score, reste] of cas) {
    const { page, ctx, erreurs } = await ouvrir(cloze({ format, texte }));
    const avertissement = await page.evaluate((a) => {
      document.getElementById('FinishButton').click();
      const t = document.getElementById('FeedbackContent').textContent;
      HideFeedback();
      return t;
    });
    assert.match(avertissement, reste, format);
    const r = await jouer(page, actions.filter((x, i) => i < actions.length - 1));
    assert.equal(r.score, score, format);
    assert.equal(r.fini, true, format);
    assert.equal(await page.isVisible('#FinishButton'), false, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
  // Every format, the glossary too: a text to read with a time limit.
  for (const format of FORMATS) {
    const { page, ctx, erreurs } = await ouvrir(cloze({ format, texte, minuteur: { actif: true, secondes: '1' } }));
    await page.waitForFunction(() => Finished && Locked, null, ATTENTE);
    assert.match(await page.textContent('#FeedbackContent'), /Your time is over/, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('every real file, in all eight formats, runs with no script error', async () => {
  const fichiers = readdirSync(FIXTURES).filter((f) => f.endsWith('.jcl'));
  for (const f of fichiers) {
    const lu = genre.lire(new Uint8Array(readFileSync(path.join(FIXTURES, f))));
    for (const format of FORMATS) {
      const { page, ctx, erreurs } = await ouvrir({ ...lu, format });
      await page.evaluate(() => {
        const b = document.getElementById('CheckButton1');
        if (b) b.click();
        if (typeof HideFeedback === 'function') HideFeedback();
      });
      assert.deepEqual(erreurs, [], `${f} ${format}`);
      await ctx.close();
    }
  }
});

// Pictures of every format, light and dark, for a look (VM_CAPTURES keeps them).
test('screenshots of each format', async () => {
  const dossier = process.env.VM_CAPTURES;
  if (!dossier) return;
  mkdirSync(dossier, { recursive: true });
  const texte = 'The cat [[is|are||a verb]] on the [[mat]].\nIt [[likes|like]] milk [[|of]] and [[fish]].';
  for (const format of FORMATS) {
    for (const mode of ['clair', 'sombre']) {
      const { page, ctx } = await ouvrir(cloze({ format, texte, titre: 'Le chat' }), { contexte: { colorScheme: mode === 'sombre' ? 'dark' : 'light' } });
      await page.screenshot({ path: path.join(dossier, `vcloze-${format}-${mode}.png`), fullPage: true });
      await ctx.close();
    }
  }
});


test('find-it: the mistake counter reads at 4.5:1 on a teacher\'s dark page colour, in every look, light and dark', async () => {
  const { LOOKS } = await import('../../web/src/moteur/habillages.js');
  for (const look of Object.keys(LOOKS)) {
    for (const schema of ['light', 'dark']) {
      const nom = `${look} ${schema}`;
      const m = cloze({ format: 'fia', texte: 'The [[cats|dogs]] sat [[|of]] on the [[mat|hat]] today.', g: { 'page-look': look, 'page-bg-color': '#1E1B4B' } });
      const { page, ctx, erreurs } = await ouvrir(m, { contexte: { colorScheme: schema } });
      const c = await page.evaluate(() => {
        const e = document.getElementById('RemainingErrors');
        let n = e;
        let fond = 'rgba(0, 0, 0, 0)';
        while (n && /^rgba\(.*, 0\)$/.test(fond)) {
          fond = getComputedStyle(n).backgroundColor;
          n = n.parentElement;
        }
        return { texte: e.textContent, couleur: getComputedStyle(e).color, fond };
      });
      assert.match(c.texte, /3/, nom);
      assert.ok(contraste(c.couleur, c.fond) >= 4.5, `${nom}: ${JSON.stringify(c)}`);
      assert.deepEqual(erreurs, [], nom);
      await ctx.close();
    }
  }
});
