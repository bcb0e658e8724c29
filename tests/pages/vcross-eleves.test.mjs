// VCross pupil pages in headless Chromium: the crossword by mouse and keyboard, hints,
// checks and Finish; the word search, whose grid the test reads and selects itself; SCORM;
// the teachers' real files in the three variants.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { lancerChromium, servir, pageScorm, prendreOnglet } from './outils-navigateur.mjs';
import { preparerVCross, croise, grille, pageVCross, FIXTURES, places } from './vcross-outils.mjs';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
let navigateur;
let genre;
const serveurs = [];
before(async () => {
  genre = await preparerVCross();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

async function ouvrir(modele, { avant } = {}) {
  const s = await servir({ '/page.html': pageVCross(modele) });
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, {});
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  if (avant) await page.addInitScript(avant);
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
  return { page, erreurs, ctx };
}

// CAT across and CUP down from one cell, TAN down from the T: 7 letter cells.
const ANIMAUX = (autres = {}) =>
  croise({
    titre: 'Animaux',
    grille: grille('CAT', 'U.A', 'P.N'),
    indices: { CAT: 'un <b>chat</b>', CUP: 'une tasse', TAN: 'bronzé' },
    ...autres,
  });

// Enters a word through its clue box: opens the clue, types, presses Enter.
async function entrer(page, n, r, c, dir, mot) {
  await page.evaluate(([n, r, c]) => ShowClue(n, r, c), [n, r, c]);
  const boite = page.locator(`#Box_${dir}_${r}_${c}`);
  await boite.fill(mot);
  await boite.press('Enter');
}

const etat = (page) => page.evaluate(() => ({ score: Score, fini: Finished, penalites: Penalties, consigne: document.getElementById('InstructionsDiv').textContent }));

test('crossword by keyboard: Tab to a number, Enter, type, Enter; then the mouse; all right scores 100', async () => {
  const { page, erreurs } = await ouvrir(ANIMAUX());
  await page.locator('body').click({ position: { x: 2, y: 2 } });
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement.classList.contains('GridNum'))) break;
  }
  assert.equal(await page.evaluate(() => document.activeElement.textContent), '1');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Box_A_0_0');
  assert.match(await page.textContent('#ClueEntry'), /un chat/);
  await page.keyboard.type('cat');
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.evaluate(() => G[0]), ['c', 'a', 't']);
  assert.equal(await page.textContent('#L_0_2'), 'T');
  // The mouse: the numbered cell opens its clues.
  await page.click('td:has(> #L_0_2)');
  await page.fill('#Box_D_0_2', 'TAN');
  await page.click('#ClueEntry .ClueBox:last-child button:has-text("Enter")');
  await page.click('a.GridNum:has-text("1")');
  await page.fill('#Box_D_0_0', 'CUP');
  await page.press('#Box_D_0_0', 'Enter');
  await page.click('#CheckButton1');
  const e = await etat(page);
  assert.equal(e.score, 100);
  assert.equal(e.fini, true);
  assert.match(e.consigne, /Correct! Well done\.Your score is 100%\./);
  assert.deepEqual(erreurs, []);
});

test('crossword scores: hints, wrong letters, penalties', async () => {
  const cas = [
    // [actions, score, penalties after, finished]
    ['a hint, then all right', async (p) => {
      await p.evaluate(() => ShowClue(1, 0, 0));
      await p.click('#ClueEntry button:has-text("Hint")');
      await entrer(p, 1, 0, 0, 'A', 'CAT');
      await entrer(p, 1, 0, 0, 'D', 'CUP');
      await entrer(p, 2, 0, 2, 'D', 'TAN');
    }, 85, 1, true],
    ['two wrong letters are emptied and cost one penalty', async (p) => {
      await entrer(p, 1, 0, 0, 'A', 'COX');
      await entrer(p, 1, 0, 0, 'D', 'CUP');
    }, 42, 1, false],
    ['a second check counts the penalty of the first', async (p) => {
      await entrer(p, 1, 0, 0, 'A', 'COX');
      await entrer(p, 1, 0, 0, 'D', 'CUP');
      await p.click('#CheckButton1');
      await p.click('#FeedbackOKButton');
    }, 28, 1, false],
  ];
  for (const [nom, agir, score, penalites, fini] of cas) {
    const { page, ctx } = await ouvrir(ANIMAUX());
    await agir(page);
    await page.click('#CheckButton1');
    const e = await etat(page);
    assert.deepEqual([e.score, e.penalites, e.fini], [score, penalites, fini], nom);
    if (!fini) assert.equal(await page.evaluate(() => G[0][1] + G[0][2]), '', nom + ': wrong letters emptied');
    await ctx.close();
  }
});

test('automatic mode checks each entry silently; Finish scores missing letters 0', async () => {
  const auto = await ouvrir(ANIMAUX({ g: { 'user-string-3': '1' } }));
  await entrer(auto.page, 1, 0, 0, 'A', 'CAX');
  let e = await etat(auto.page);
  assert.deepEqual([e.score, e.penalites], [28, 0]);
  assert.match(e.consigne, /Your score is 28%/);
  assert.equal(await auto.page.evaluate(() => document.getElementById('FeedbackDialog').open), false);
  await entrer(auto.page, 1, 0, 0, 'A', 'CAT');
  await entrer(auto.page, 1, 0, 0, 'D', 'CUP');
  await entrer(auto.page, 2, 0, 2, 'D', 'TAN');
  e = await etat(auto.page);
  assert.deepEqual([e.score, e.fini], [100, true]);

  const { page } = await ouvrir(ANIMAUX());
  await entrer(page, 1, 0, 0, 'A', 'CAT');
  await page.click('#FinishButton');
  assert.match(await page.textContent('#FeedbackContent'), /missing letters will count 0/);
  await page.click('#FeedbackOKButton');
  await page.click('#FinishButton');
  e = await etat(page);
  assert.deepEqual([e.score, e.fini], [42, true]);
  assert.equal(await page.isVisible('#FinishButton'), false);
});

test('the teacher\'s hyphenated words, typed with their hyphen, score 100', async () => {
  const m = genre.lire(readFileSync(path.join(FIXTURES, 'metrologie-fr-hyphens-dup-clue.jcw')));
  const { page, erreurs } = await ouvrir(m);
  const mots = await page.evaluate(() => {
    const liste = [];
    for (let r = 0; r < L.length; r++) {
      for (let c = 0; c < L[r].length; c++) {
        for (const d of ['A', 'D']) if (CL[r][c] > 0 && StartsWord(d, r, c)) liste.push([CL[r][c], r, c, d, WordCells(d, r, c).map(([a, b]) => L[a][b]).join('')]);
      }
    }
    return liste;
  });
  assert.ok(mots.some((x) => x[4] === 'INTER-LABORATOIRE'));
  for (const [n, r, c, d, mot] of mots) await entrer(page, n, r, c, d, mot.toLowerCase());
  await page.click('#CheckButton1');
  assert.equal((await etat(page)).score, 100);
  assert.deepEqual(erreurs, []);
});

const MOTS = (format, autres = {}) =>
  croise({ titre: 'Maison', format, grille: grille('CHAT', 'H...', 'I...', 'E...', 'N...'), horsGrille: ['LOUP', 'OURS'],
    indices: { CHAT: 'cat', CHIEN: 'dog' }, ...autres });

const cellule = (page, [r, c]) => page.locator(`#Ws_${r}_${c}`);

test('word search: drag, click then click, keyboard, backwards; found words end with 100', async () => {
  const { page, erreurs } = await ouvrir(MOTS('motsmeles'));
  const p = Object.values(await places(page));
  assert.equal(p.length, 4);
  assert.equal(await page.textContent('#WsCompteur'), '🔍 0 / 4');
  // Drag from the first letter to the last.
  await cellule(page, p[0].debut).hover();
  await page.mouse.down();
  await cellule(page, p[0].fin).hover();
  await page.mouse.up();
  // Click, then click, from the last letter to the first (backwards).
  await cellule(page, p[1].fin).click();
  await cellule(page, p[1].debut).click();
  // Keyboard: arrows to the start, Enter, arrows to the end, Enter.
  for (const x of [p[2], p[3]]) {
    await cellule(page, [0, 0]).focus();
    const aller = async ([r, c], [r0, c0]) => {
      for (let i = 0; i < Math.abs(r - r0); i++) await page.keyboard.press(r > r0 ? 'ArrowDown' : 'ArrowUp');
      for (let i = 0; i < Math.abs(c - c0); i++) await page.keyboard.press(c > c0 ? 'ArrowRight' : 'ArrowLeft');
    };
    await aller(x.debut, [0, 0]);
    await page.keyboard.press('Enter');
    await aller(x.fin, x.debut);
    await page.keyboard.press(' ');
  }
  await page.waitForFunction(() => Finished, null, ATTENTE);
  assert.equal(await page.evaluate(() => Score), 100);
  assert.equal(await page.locator('#WsListe li.WsMotTrouve').count(), 4);
  assert.equal(await page.textContent('#WsCompteur'), '🔍 4 / 4');
  assert.deepEqual(erreurs, []);
});

test('word search scores: wrong and repeated selections, test and practice mode', async () => {
  const cas = [['test mode', '', 0], ['practice mode', '1', 50]];
  for (const [nom, pratique, attendu] of cas) {
    const { page, ctx } = await ouvrir(MOTS('motsmelesdef', { g: { 'user-string-3': pratique } }));
    const p = Object.values(await places(page));
    const selectionner = (a, b) => page.evaluate(([a, b]) => WsValider({ r: a[0], c: a[1] }, { r: b[0], c: b[1] }), [a, b]);
    await selectionner(p[0].debut, p[0].fin);
    await selectionner(p[0].debut, p[0].fin);
    await selectionner(p[1].debut, p[1].fin);
    await selectionner([0, 0], [0, 0]);
    await selectionner([0, 0], [1, 2]);
    // Two wrong straight lines of two cells that are no word.
    const faux = await page.evaluate(() => {
      const liste = [];
      for (let r = 0; r < WsTaille && liste.length < 2; r++) for (let c = 0; c + 1 < WsTaille && liste.length < 2; c++) {
        const t = WsGrille[r][c] + WsGrille[r][c + 1];
        if (!WsMots.some((m) => m.m === t || m.m === [...t].reverse().join(''))) liste.push([[r, c], [r, c + 1]]);
      }
      return liste;
    });
    for (const [a, b] of faux) await selectionner(a, b);
    assert.equal(await page.evaluate(() => Penalties), pratique ? 0 : 3, nom);
    await page.evaluate(() => WsFin());
    assert.equal(await page.evaluate(() => Score), attendu, nom);
    assert.equal(await page.locator('#WsListe li.WsMotManque').count(), 2, nom);
    assert.match(await page.textContent('#WsListe'), /→ /, nom);
    await ctx.close();
  }
});

test('word search grid size, clues without a definition, and words that could not be placed', async () => {
  const deux = await ouvrir(croise({ format: 'motsmeles', grille: grille('CHAT', 'H...', 'I...', 'E...', 'N...') }));
  assert.equal(await deux.page.evaluate(() => WsTaille), 8);
  assert.equal(await deux.page.locator('#WsBody tr').count(), 8);
  const def = await ouvrir(MOTS('motsmelesdef'));
  const textes = await def.page.evaluate(() => [...document.querySelectorAll('#WsListe li')].map((l) => l.textContent));
  assert.deepEqual(textes, ['cat', 'dog', 'L _ _ _', 'O _ _ _']);
  // Every draw at the top-left going right: only the longest word fits.
  const { page, erreurs } = await ouvrir(MOTS('motsmeles'), { avant: () => { Math.random = () => 0; } });
  assert.equal(await page.textContent('#WsCompteur'), '🔍 0 / 1');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#WsListe li')].map((l) => l.textContent)), ['CHIEN']);
  await page.evaluate(() => WsValider({ r: 0, c: 0 }, { r: 0, c: 4 }));
  assert.equal(await page.evaluate(() => [Finished, Score].join()), 'true,100');
  assert.deepEqual(erreurs, []);
});

test('word search in forced colours (high contrast): a found word stays marked in the grid, apart from the other cells', async () => {
  // Every draw at the top-left going right: CHIEN lies on row 0, columns 0 to 4.
  const { page, erreurs, ctx } = await ouvrir(MOTS('motsmeles'), { avant: () => { Math.random = () => 0; } });
  try {
    await page.emulateMedia({ forcedColors: 'active' });
    assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
    // What a pupil sees of a cell: its fill, its letter's colour, its border and outline.
    const vu = (id) => page.$eval(id, (td) => {
      const s = getComputedStyle(td);
      return [s.backgroundColor, s.color, s.borderTopStyle, s.borderTopColor, s.outlineStyle].join(' ');
    });
    const avant = await vu('#Ws_0_0');
    await page.evaluate(() => WsValider({ r: 0, c: 0 }, { r: 0, c: 4 }));
    const trouvees = await Promise.all([0, 1, 2, 3, 4].map((c) => vu(`#Ws_0_${c}`)));
    const autres = await Promise.all([[1, 0], [2, 3], [7, 7]].map(([r, c]) => vu(`#Ws_${r}_${c}`)));
    assert.equal(new Set(trouvees).size, 1, trouvees.join(' | '));
    assert.notEqual(trouvees[0], avant);
    for (const a of autres) assert.notEqual(trouvees[0], a);
    assert.deepEqual(erreurs, []);
  } finally {
    await ctx.close();
  }
});

test('word search: the filler letters come from the words\' own script', async () => {
  const cas = [
    ['latin', grille('CHAT', 'H...', 'I...', 'E...', 'N...'), '^[A-Z]$'],
    ['arabe', grille('كتاب', 'ل...', 'م...'), '^\\p{Script=Arabic}$'],
    ['grec', grille('ΝΕΡΟ', 'Α...'), '^\\p{Script=Greek}$'],
  ];
  for (const [nom, g, motif] of cas) {
    const { page, ctx, erreurs } = await ouvrir(croise({ format: 'motsmeles', grille: g }));
    const etrangeres = await page.evaluate((m) => WsGrille.flat().filter((l) => !new RegExp(m, 'u').test(l)), motif);
    assert.deepEqual(etrangeres, [], nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('SCORM 1.2 under scorm-again: no call answers an error', async () => {
  for (const format of ['standard', 'motsmeles']) {
    const m = format === 'standard' ? ANIMAUX({ g: { 'include-scorm-12': '1' } }) : MOTS(format, { g: { 'include-scorm-12': '1' } });
    const s = await servir({ '/page.html': pageVCross(m) });
    serveurs.push(s);
    s.documents['/lms.html'] = pageScorm('/page.html');
    const ctx = await navigateur.newContext();
    const page = await ctx.newPage();
    await page.goto(`${s.adresse}/lms.html`);
    await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'browsed', null, ATTENTE);
    const exo = page.frames().find((f) => f.url().endsWith('/page.html'));
    if (format === 'standard') {
      await exo.evaluate(() => { for (const [d, m] of [['A', 'CAT'], ['D', 'CUP']]) { ShowClue(1, 0, 0); document.getElementById('Box_' + d + '_0_0').value = m; EnterAnswer(d, 0, 0); } ShowClue(2, 0, 2); document.getElementById('Box_D_0_2').value = 'TAN'; EnterAnswer('D', 0, 2); CheckAnswers(); });
    } else {
      await exo.evaluate(() => { for (const k of WsActifs()) { const c = WsCellulesDe(k); WsValider(c[0], c[c.length - 1]); } });
    }
    await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'completed', null, ATTENTE);
    const appels = await page.evaluate(() => window.appels);
    assert.deepEqual(appels.filter((a) => a.erreur !== '0'), [], format);
    assert.equal(await page.evaluate(() => window.API.cmi.core.score.raw), '100', format);
    if (format !== 'standard') {
      assert.equal(await page.evaluate(() => window.ecrit['cmi.interactions.0.type']), 'performance');
      assert.equal(await page.evaluate(() => window.ecrit['cmi.objectives.0.id']), 'objWordsearch');
    }
    await ctx.close();
  }
});

test('each teacher file opens in the three variants without a script error', async () => {
  for (const f of readdirSync(FIXTURES).filter((x) => x.endsWith('.jcw'))) {
    for (const format of ['standard', 'motsmeles', 'motsmelesdef']) {
      const m = genre.lire(readFileSync(path.join(FIXTURES, f)));
      m.format = format;
      m.reperes = format !== 'motsmeles';
      const { page, erreurs, ctx } = await ouvrir(m);
      if (format === 'standard') await page.locator('a.GridNum').first().click();
      else assert.ok((await page.locator('#WsListe li').count()) > 5, f + ' ' + format);
      assert.deepEqual(erreurs, [], f + ' ' + format);
      await ctx.close();
    }
  }
});

test('the clue list is hidden unless asked for', () => {
  const cache = pageVCross(ANIMAUX());
  assert.match(cache, /<div class="CluesDiv" id="Clues" style="display: none;">/);
  const montre = pageVCross(ANIMAUX({ jw: { 'include-clue-list': '1' } }));
  assert.match(montre, /<div class="CluesDiv" id="Clues">/);
  assert.match(montre, /<td id="Clue_A_1" class="Clue">un <b>chat<\/b><\/td>/);
});
