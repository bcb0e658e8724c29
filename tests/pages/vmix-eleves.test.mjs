// VMix pupil pages in headless Chromium: what a pupil does and the score it gives, in the
// click and drag pages, several sentences and lines; drags by mouse and by touch; SCORM;
// and the teachers' real files in every format.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerChromium, servir, pageScorm, prendreOnglet } from './outils-navigateur.mjs';
import { preparerVMix, exercice, pageVMix } from './vmix-outils.mjs';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jmix');
const ATTENTE = attente(30000);

let navigateur;
let genre;
const serveurs = [];
before(async () => {
  genre = await preparerVMix();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

async function ouvrir(modele, { contexte = {}, documents = {}, chemin = '/page.html' } = {}) {
  const s = await servir({ '/page.html': pageVMix(modele), ...documents });
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, { viewport: { width: 1000, height: 800 }, ...contexte });
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(`${s.adresse}${chemin}`);
  if (chemin === '/page.html') {
    await page.waitForFunction(() => document.readyState === 'complete' && typeof Score !== 'undefined', null, ATTENTE);
  }
  return { page, ctx, erreurs, serveur: s };
}

// The pupil's actions through the page's own controls; the feedback box is closed after
// each one. ['poser', i]: the part i (click: its link; drag: the card, clicked onto the line).
async function agir(page, actions) {
  return page.evaluate((liste) => {
    const messages = [];
    const clic = (id) => document.getElementById(id).click();
    for (const [quoi, x] of liste) {
      if (quoi === 'poser') {
        const lien = document.getElementById('Seg' + x);
        if (lien) lien.click();
        const carte = document.getElementById('Card' + x);
        if (carte) {
          carte.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
        }
      }
      if (quoi === 'verifier') clic('CheckButton1');
      if (quoi === 'indice') clic('HintButton');
      if (quoi === 'annuler') clic('UndoButton');
      if (quoi === 'finir') clic('FinishButton');
      if (quoi === 'temps') {
        Seconds = 0;
        DownTime();
      }
      messages.push(document.getElementById('FeedbackContent').innerHTML);
      HideFeedback();
    }
    return messages;
  }, actions);
}

const etat = (page) => page.evaluate(() => ({ score: Score, fini: Finished, penalites: Penalties }));
const CINQ = [['Le', 'petit', 'chat', 'dort', 'bien'], []];

test('one sentence, by click and by drag: actions and the score they give', async () => {
  const cas = [
    ['right first', CINQ, [['poser', 0], ['poser', 1], ['poser', 2], ['poser', 3], ['poser', 4], ['verifier']], 100, 100],
    ['wrong, then right', CINQ,
      [['poser', 1], ['verifier'], ['poser', 0], ['verifier'], ['poser', 1], ['poser', 2], ['poser', 3], ['poser', 4], ['verifier']], 60, 60],
    ['check with nothing placed does nothing', CINQ,
      [['verifier'], ['poser', 0], ['poser', 1], ['poser', 2], ['poser', 3], ['poser', 4], ['verifier']], 100, 100],
    ['hint with nothing placed costs one part', CINQ,
      [['indice'], ['poser', 0], ['poser', 1], ['poser', 2], ['poser', 3], ['poser', 4], ['verifier']], 80, 80],
    ['an accepted other order', [['Le', 'chat', 'dort', 'ici'], ['Ici le chat dort']],
      [['poser', 3], ['poser', 0], ['poser', 1], ['poser', 2], ['verifier']], 100, 100],
    ['equal parts are interchangeable', [['(', 'a', ')', '+', '(', 'b', ')'], []],
      [['poser', 4], ['poser', 1], ['poser', 6], ['poser', 3], ['poser', 0], ['poser', 5], ['poser', 2], ['verifier']], 100, 100],
    ['finish with nothing placed scores 0', CINQ, [['finir'], ['finir']], 0, 0],
    ['finish: the correct beginning counts, the last check costs a part only in click', CINQ,
      [['poser', 0], ['poser', 1], ['poser', 2], ['poser', 4], ['finir'], ['finir']], 40, 60],
    ['time out: the same', CINQ, [['poser', 0], ['poser', 1], ['poser', 2], ['poser', 4], ['temps']], 40, 60],
    ['time out with nothing placed', CINQ, [['temps']], 0, 0],
  ];
  for (const format of ['standard', 'glisser']) {
    for (const [nom, phrase, actions, clic, glisser] of cas) {
      const m = exercice({ phrases: [phrase], format, minuteur: { actif: true, secondes: '600' } });
      const { page, ctx, erreurs } = await ouvrir(m);
      await agir(page, actions);
      const e = await etat(page);
      assert.equal(e.score, format === 'standard' ? clic : glisser, `${format}: ${nom}`);
      assert.equal(e.fini, true, `${format}: ${nom}`);
      // A locked page ignores further checks.
      await agir(page, [['poser', 0], ['verifier']]);
      assert.deepEqual(await etat(page), e, `${format}: ${nom}`);
      assert.deepEqual(erreurs, [], `${format}: ${nom}`);
      await ctx.close();
    }
  }
});

test('a wrong check keeps the correct beginning, a hint names the next part, tries are sent', async () => {
  for (const format of ['standard', 'glisser']) {
    const m = exercice({ phrases: [CINQ], format, g: { 'include-scorm-12': '1' } });
    const s = await servir({ '/page.html': pageVMix(m) });
    serveurs.push(s);
    s.documents['/lms.html'] = pageScorm(`${s.adresse}/page.html`);
    const ctx = await navigateur.newContext();
    const page = await ctx.newPage();
    await page.goto(`${s.adresse}/lms.html`);
    const cadre = page.frames().find((f) => f.url().endsWith('/page.html')) || (await (await page.waitForSelector('#exo')).contentFrame());
    await cadre.waitForFunction(() => document.readyState === 'complete' && typeof Score !== 'undefined', null, ATTENTE);
    const messages = await agir(cadre, [['poser', 0], ['poser', 1], ['poser', 3], ['indice']]);
    assert.match(messages[3], /^Le petit dort<br><br>This much of your answer is correct:<br>Le petit<br>The next correct part is: chat</, format);
    const placees = await cadre.evaluate(() => GuessTexts());
    assert.deepEqual(placees, ['Le', 'petit'], format);
    await agir(cadre, [['poser', 2], ['poser', 3], ['poser', 4], ['verifier']]);
    await page.waitForFunction(() => window.ecrit['cmi.core.lesson_status'] === 'completed', null, ATTENTE);
    const ecrit = await page.evaluate(() => window.ecrit);
    assert.equal(ecrit['cmi.core.score.raw'], '80', format);
    assert.equal(ecrit['cmi.interactions.0.student_response'], 'Le petit dort | Le petit chat dort bien', format);
    await ctx.close();
  }
});

// A French page keeps the French spacing (a no-break space before ! ? ; : and inside « »);
// other languages join closing marks to the previous part, opening ones to the next.
test('the joined sentence: closing marks join the previous part, opening ones the next, capital first, French spacing in French', async () => {
  const { textesLangue } = await import('../../web/src/moteur/langues.js');
  const langue = (code) => (code ? { jx: textesLangue(code, 'jmix').sec, g: textesLangue(code, 'jmix').g } : { jx: {} });
  const N = '\u00A0';
  const cas = [
    [null, ['«', 'bonjour', '»', ',', 'dit-il', '.'], '«Bonjour», dit-il.'],
    ['de', ['«', 'bonjour', '»', ',', 'sagt', 'er', '!'], '«Bonjour», sagt er!'],
    ['fr', ['«', 'joyeux Noël', '»', 'disent', 'les enfants', '.'], `«${N}Joyeux Noël${N}» disent les enfants.`],
    ['fr', ['le Père Noël', 'apporte', 'des cadeaux', 'aux élèves sages', '!'], `Le Père Noël apporte des cadeaux aux élèves sages${N}!`],
    ['fr', ['œuvre', ',', 'garçon', ',', 'leçon', ':', 'trois mots français', '.'], `Œuvre, garçon, leçon${N}: trois mots français.`],
    ['fr', ['vraiment ?', 'oui ; enfin', 'presque', '?'], `Vraiment${N}? oui${N}; enfin presque${N}?`],
  ];
  for (const [code, parties, attendu] of cas) {
    const { jx, g = {} } = langue(code);
    const m = exercice({ phrases: [[parties, []]], jx: { ...jx, 'capitalize-first-letter': '1' }, g });
    const { page, ctx } = await ouvrir(m);
    await agir(page, parties.map((_, i) => ['poser', i]));
    assert.equal(await page.evaluate(() => document.getElementById('GuessDiv').textContent), attendu, `${code} ${parties.join(' ')}`);
    await ctx.close();
  }
});

test('a "[strong]" typed in a part and in a message reaches the page as typed', async () => {
  const m = exercice({ phrases: [[['[strong]', 'b'], []]], jx: { 'guess-correct': 'Bravo [strong]' } });
  const { page, ctx } = await ouvrir(m);
  const messages = await agir(page, [['poser', 0], ['poser', 1], ['verifier']]);
  // The sentence may come in a span naming its language; the bracket stays as typed.
  assert.match(messages[2], /\[strong\] b(<\/span>)?<br><br>Bravo \[strong\]/);
  await ctx.close();
});

// The centre of an element, in the viewport.
const centre = (page, selecteur) =>
  page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selecteur);
const surLaLigne = (page) => page.evaluate(() => PlacedCards());

test('drag by mouse: the main button drags, the right button does not, a link in a card is left to it', async () => {
  const m = exercice({ phrases: [[['un', 'deux', 'trois <a href="#ancre" id="lien">lien</a>'], []]], format: 'glisser' });
  const { page, ctx, erreurs } = await ouvrir(m);
  const ligne = await centre(page, '#GuessDiv');
  const glisser = async (selecteur, bouton = 'left') => {
    const c = await centre(page, selecteur);
    await page.mouse.move(c.x, c.y);
    await page.mouse.down({ button: bouton });
    await page.mouse.move(c.x + 20, c.y - 10, { steps: 3 });
    await page.mouse.move(ligne.x, ligne.y, { steps: 5 });
    await page.mouse.up({ button: bouton });
  };
  await glisser('#Card1', 'right');
  assert.deepEqual(await surLaLigne(page), []);
  await glisser('#lien');
  assert.deepEqual(await surLaLigne(page), []);
  await glisser('#Card1');
  assert.deepEqual(await surLaLigne(page), [1]);
  // Dropped left of the card already there, the card goes first.
  const premiere = await page.evaluate(() => document.getElementById('Card1').getBoundingClientRect().left);
  const c = await centre(page, '#Card0');
  await page.mouse.move(c.x, c.y);
  await page.mouse.down();
  await page.mouse.move(premiere - 5, ligne.y, { steps: 6 });
  await page.mouse.up();
  assert.deepEqual(await surLaLigne(page), [0, 1]);
  // Dragged off the line, a card goes back to the pile.
  const pile = await centre(page, '#CardPool');
  const d = await centre(page, '#Card0');
  await page.mouse.move(d.x, d.y);
  await page.mouse.down();
  await page.mouse.move(pile.x, pile.y + 5, { steps: 6 });
  await page.mouse.up();
  assert.deepEqual(await surLaLigne(page), [1]);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('drag by touch: one finger drags, a second finger meanwhile moves nothing, a cancel drops the card', async () => {
  const m = exercice({ phrases: [[['un', 'deux', 'trois'], []]], format: 'glisser' });
  const { page, ctx, erreurs } = await ouvrir(m, { contexte: { hasTouch: true } });
  const cdp = await ctx.newCDPSession(page);
  const toucher = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const ligne = await centre(page, '#GuessDiv');
  const a = await centre(page, '#Card0');
  const b = await centre(page, '#Card2');
  await toucher('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
  await toucher('touchMove', [{ x: a.x + 15, y: a.y - 15, id: 1 }]);
  await toucher('touchStart', [{ x: a.x + 15, y: a.y - 15, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
  await toucher('touchMove', [{ x: ligne.x, y: ligne.y, id: 1 }, { x: ligne.x + 30, y: ligne.y, id: 2 }]);
  await toucher('touchEnd', [{ x: ligne.x + 30, y: ligne.y, id: 2 }]);
  await toucher('touchEnd', []);
  assert.deepEqual(await surLaLigne(page), [0]);
  const c = await centre(page, '#Card1');
  await toucher('touchStart', [{ x: c.x, y: c.y, id: 3 }]);
  await toucher('touchMove', [{ x: ligne.x, y: ligne.y, id: 3 }]);
  await toucher('touchCancel', []);
  assert.deepEqual(await surLaLigne(page), [0]);
  assert.equal(await page.evaluate(() => document.getElementById('Card1').style.transform), '');
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

// Right to left, a card dropped on a card's left half goes after it: the sentence is built
// from right to left by mouse and by finger, in both drag formats.
test('Arabic sentence by drag: a card dropped to the left of another follows it', async () => {
  const PARTS = ['ذهب', 'الولد', 'إلى', 'المدرسة'];
  const cas = [
    ['glisser', 'souris'],
    ['glisser', 'doigt'],
    ['glisserplusieurs', 'souris'],
    ['glisserplusieurs', 'doigt'],
  ];
  for (const [format, moyen] of cas) {
    const nom = `${format}, ${moyen}`;
    const m = exercice({ phrases: [[PARTS, []], [['ثم', 'عاد'], []]], format, g: { 'process-for-rtl': '1' } });
    const { page, ctx, erreurs } = await ouvrir(m, { contexte: { hasTouch: moyen === 'doigt' } });
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('GuessDiv')).direction), 'rtl', nom);
    const cdp = moyen === 'doigt' ? await ctx.newCDPSession(page) : null;
    // Card `carte` dragged to the point `dx` px from the left (dx < 0) or right (dx > 0) edge of `cible`.
    const deposer = async (carte, cible, dx) => {
      const a = await centre(page, `#Card${carte}`);
      const r = await page.evaluate((s) => {
        const b = document.querySelector(s).getBoundingClientRect();
        return { gauche: b.left, droite: b.right, y: b.top + b.height / 2 };
      }, `#Card${cible}`);
      const b = { x: dx < 0 ? r.gauche + dx : r.droite + dx, y: r.y };
      if (cdp) {
        const toucher = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        await toucher('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
        await toucher('touchMove', [{ x: a.x + 15, y: a.y - 15, id: 1 }]);
        await toucher('touchMove', [{ x: b.x, y: b.y, id: 1 }]);
        await toucher('touchEnd', []);
      } else {
        await page.mouse.move(a.x, a.y);
        await page.mouse.down();
        await page.mouse.move(a.x + 15, a.y - 15, { steps: 3 });
        await page.mouse.move(b.x, b.y, { steps: 6 });
        await page.mouse.up();
      }
    };
    await agir(page, [['poser', 0]]);
    await deposer(1, 0, -4);
    assert.deepEqual(await surLaLigne(page), [0, 1], `${nom}: left of the first card is after it`);
    await deposer(3, 1, -4);
    await deposer(2, 0, -4);
    assert.deepEqual(await surLaLigne(page), [0, 2, 1, 3], `${nom}: left of a card, before the one further left`);
    await deposer(1, 2, 4);
    assert.deepEqual(await surLaLigne(page), [0, 1, 2, 3], `${nom}: right of a card is before it`);
    await agir(page, [['verifier']]);
    assert.equal(await page.evaluate((f) => (f === 'glisserplusieurs' ? PhraseStates[0].Score : Score), format), 100, nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

const TROIS_PHRASES = [[['a1', 'a2', 'a3'], []], [['b1', 'b2'], []], [['c1', 'c2', 'c3', 'c4'], []]];

test('several sentences: next not done with wrap, Finish [n] then end, the average', async () => {
  for (const format of ['plusieurs', 'glisserplusieurs']) {
    const m = exercice({ phrases: [...TROIS_PHRASES, [[' '], []]], format });
    const { page, ctx, erreurs } = await ouvrir(m);
    const courante = () => page.evaluate(() => CurrPhrase);
    assert.equal(await page.evaluate(() => Phrases.length), 3, format);
    assert.match(await page.evaluate(() => document.getElementById('PhraseBar').textContent), /Sentence 1 \/ 3/);
    // Sentence 2 right at the second try (50), then the next one not done is 3.
    await page.evaluate(() => GoToPhrase(1));
    await agir(page, [['poser', 1], ['verifier'], ['poser', 0], ['poser', 1], ['verifier']]);
    assert.equal(await courante(), 2, format);
    // Sentence 3 right at once (100): the search wraps to sentence 1.
    const msg = await agir(page, [['poser', 0], ['poser', 1], ['poser', 2], ['poser', 3], ['verifier']]);
    assert.match(msg[4], /c1 c2 c3 c4<br><br>Correct!<br><br>Next sentence!/, format);
    assert.equal(await courante(), 0, format);
    // Finish: the warning names the sentence left, the second click ends; it counts 0.
    const fin = await page.evaluate(() => {
      document.getElementById('FinishButton').click();
      const avertissement = document.getElementById('FeedbackContent').innerHTML;
      HideFeedback();
      const avant = Finished;
      document.getElementById('FinishButton').click();
      return { avertissement, avant, apres: Finished, score: Score, barre: !!document.getElementById('FinishButton') };
    });
    assert.match(fin.avertissement, /^1 sentence\(s\) not done yet/, format);
    assert.deepEqual([fin.avant, fin.apres, fin.score, fin.barre], [false, true, 50, false], format);
    // After the end nothing can be added.
    await agir(page, [['poser', 0], ['verifier']]);
    assert.equal((await etat(page)).score, 50, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('several sentences: the last one done ends with the average; the warning counts two', async () => {
  for (const format of ['plusieurs', 'glisserplusieurs']) {
    const m = exercice({ phrases: TROIS_PHRASES.slice(0, 2), format });
    const { page, ctx } = await ouvrir(m);
    const avertissement = await agir(page, [['finir']]);
    assert.equal(avertissement[0].split('<br>')[0], '2 sentence(s) not done yet: they will count 0. Click again to finish.', format);
    await page.evaluate(() => { FinishAsked = false; });
    await page.evaluate(() => {
      document.getElementById('FinishButton').click();
      HideFeedback();
    });
    await agir(page, [['indice'], ['poser', 0], ['poser', 1], ['poser', 2], ['verifier']]);
    const fin = await agir(page, [['poser', 0], ['poser', 1], ['verifier']]);
    assert.match(fin[2], /b1 b2<br><br>Correct!<br><br>Your score is 83%\./, format);
    assert.deepEqual(await etat(page), { score: 83, fini: true, penalites: 0 }, format);
    await ctx.close();
  }
});

const LIGNES = ['A: Bonjour.', 'B: Salut !', 'A: Ça va ?', 'B: Oui.'];
const ordreLignes = (page) => page.evaluate(() => Ordre.slice());

// The lines put in the accepted order by swapping through the page's own moves.
async function ranger(page) {
  await page.evaluate(() => {
    for (let p = 0; p < Ordre.length; p++) {
      if (Fixes[p]) continue;
      let q = Ordre.indexOf(p);
      while (q > p) q = MoveLine(q, -1, true);
    }
  });
}

test('lines: the start is never an accepted order, the score, equal lines, SCORM sequencing', async () => {
  // With two lines the only other order is the swapped one: twenty pages never start right.
  const deux = await ouvrir(exercice({ phrases: [[['un', 'deux'], []]], format: 'lignes' }));
  for (let i = 0; i < 20; i++) {
    if (i > 0) {
      await deux.page.reload();
      await deux.page.waitForFunction(() => document.readyState === 'complete' && Ordre.length === 2, null, ATTENTE);
    }
    assert.deepEqual(await ordreLignes(deux.page), [1, 0]);
  }
  await deux.ctx.close();
  const cas = [
    ['right at the first try', LIGNES, 0, 100],
    ['one failed check costs one line', LIGNES, 1, 75],
    ['two failed checks', LIGNES, 2, 50],
  ];
  for (const [nom, lignes, echecs, score] of cas) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ phrases: [[lignes, []]], format: 'lignes' }));
    for (let k = 0; k < echecs; k++) {
      await page.evaluate(() => { Fixes = Fixes.map(() => false); Ordre = [3, 2, 1, 0]; Draw(); });
      await page.evaluate(() => { if (Proche().Justes < Ordre.length) CheckLines(); HideFeedback(); });
      await page.evaluate(() => { Fixes = Fixes.map(() => false); Draw(); });
    }
    await ranger(page);
    await page.evaluate(() => { CheckLines(); HideFeedback(); });
    assert.equal((await etat(page)).score, score, nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
  // Two equal lines: either order is right.
  const egales = exercice({ phrases: [[['X', 'Y', 'X'], []]], format: 'lignes', g: { 'include-scorm-12': '1' } });
  const s = await servir({ '/page.html': pageVMix(egales) });
  serveurs.push(s);
  s.documents['/lms.html'] = pageScorm(`${s.adresse}/page.html`);
  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  await page.goto(`${s.adresse}/lms.html`);
  const cadre = await (await page.waitForSelector('#exo')).contentFrame();
  await cadre.waitForFunction(() => document.readyState === 'complete' && Array.isArray(window.Ordre) && Ordre.length === 3, null, ATTENTE);
  await cadre.evaluate(() => { Ordre = [2, 1, 0]; Draw(); CheckLines(); HideFeedback(); });
  assert.equal(await cadre.evaluate(() => Score), 100);
  await page.waitForFunction(() => window.ecrit['cmi.core.lesson_status'] === 'completed', null, ATTENTE);
  const ecrit = await page.evaluate(() => window.ecrit);
  assert.equal(ecrit['cmi.interactions.0.type'], 'sequencing');
  assert.equal(ecrit['cmi.interactions.0.id'], 'intLines');
  assert.equal(ecrit['cmi.objectives.0.id'], 'objLines');
  assert.equal(ecrit['cmi.interactions.0.student_response'], '3,2,1');
  assert.equal(ecrit['cmi.core.score.raw'], '100');
  assert.ok((await page.evaluate(() => window.appels)).every((a) => a.erreur === '0'));
  await ctx.close();
});

test('lines: buttons skip fixed lines, the keyboard takes and moves, a drag swaps, finish counts the lines in place', async () => {
  const { page, ctx, erreurs } = await ouvrir(exercice({ phrases: [[LIGNES, []]], format: 'lignes' }));
  // Order 0, 3, 2, 1: a check fixes lines 0 and 2.
  await page.evaluate(() => { Ordre = [0, 3, 2, 1]; Draw(); CheckLines(); HideFeedback(); });
  assert.deepEqual(await page.evaluate(() => Fixes), [true, false, true, false]);
  const boutons = await page.evaluate(() => [...document.querySelectorAll('#Lignes li')].map((li) => [...li.querySelectorAll('button')].map((b) => b.disabled)));
  assert.deepEqual(boutons, [[], [true, false], [], [false, true]]);
  // The down button of line 2 jumps over the fixed line 3.
  await page.click('#Lignes li:nth-child(2) button:nth-of-type(2)');
  assert.deepEqual(await ordreLignes(page), [0, 1, 2, 3]);
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('data-pos')), '3');
  // Keyboard: Enter takes the line, arrow up moves it (over the fixed one), Escape releases.
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.querySelector('.LigneSaisie').getAttribute('data-pos')), '3');
  await page.keyboard.press('ArrowUp');
  assert.deepEqual(await ordreLignes(page), [0, 3, 2, 1]);
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.querySelectorAll('.LigneSaisie').length), 0);
  // Arrows without a taken line move the focus to the next unfixed line.
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('data-pos')), '3');
  assert.deepEqual(await ordreLignes(page), [0, 3, 2, 1]);
  // Dragging line 4 up past line 2: the fixed line 3 between them stops it.
  const de = await centre(page, '#Lignes li:nth-child(4) .Texte');
  const vers = await centre(page, '#Lignes li:nth-child(1)');
  await page.mouse.move(de.x, de.y);
  await page.mouse.down();
  await page.mouse.move(vers.x, vers.y, { steps: 8 });
  await page.mouse.up();
  assert.deepEqual(await ordreLignes(page), [0, 3, 2, 1]);
  // Unfix and drag line 4 to the top in one fast move: several swaps.
  await page.evaluate(() => { Fixes = [false, false, false, false]; Draw(); });
  const d2 = await centre(page, '#Lignes li:nth-child(4) .Texte');
  const v2 = await centre(page, '#Lignes li:nth-child(1)');
  await page.mouse.move(d2.x, d2.y);
  await page.mouse.down();
  await page.mouse.move(d2.x, d2.y - 10, { steps: 2 });
  await page.mouse.move(v2.x, v2.y - 15, { steps: 1 });
  await page.mouse.up();
  assert.deepEqual(await ordreLignes(page), [1, 0, 3, 2]);
  // Finish: lines in place count, less the one failed check.
  await page.evaluate(() => { Ordre = [0, 1, 3, 2]; Draw(); });
  await agir(page, [['finir'], ['finir']]);
  assert.deepEqual(await etat(page), { score: 25, fini: true, penalites: 1 });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('CheckButton1')).display), 'none');
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('every real file runs in all five formats without a script error', async () => {
  const fichiers = readdirSync(FIXTURES).filter((f) => f.endsWith('.jmx'));
  for (const f of fichiers) {
    const m = genre.lireJmx(readFileSync(path.join(FIXTURES, f)));
    for (const format of Object.keys(genre.FORMATS)) {
      const { page, ctx, erreurs } = await ouvrir({ ...m, format });
      const n = await page.evaluate(() => document.querySelectorAll('.ExSegment, .CardStyle, li.Ligne').length);
      assert.equal(n, m.segments.length, `${f} ${format}`);
      assert.deepEqual(erreurs, [], `${f} ${format}`);
      await ctx.close();
    }
  }
  // The cable file: of three alternatives only the one that uses every part is in the page.
  const utp = genre.lireJmx(readFileSync(path.join(FIXTURES, 'cable-utp-es-alternates-timer.jmx')));
  const { page, ctx } = await ouvrir(utp);
  assert.equal(await page.evaluate(() => Answers.length), 1);
  await ctx.close();
});
