// VMatch pupil pages in headless Chromium: a table of pupil actions and scores per variant
// (lists, the four drag layouts, the memory game, the flashcards), Finish, the timer, the
// message box, SCORM, and the teachers' real files in every variant.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerChromium, servir, pageScorm, tenirAuBordBas, prendreOnglet } from './outils-navigateur.mjs';
import { preparerVMatch, exercice, paire, pageVMatch } from './vmatch-outils.mjs';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jmatch');
const ATTENTE = attente(30000);
const VARIANTES = ['liste', 'glisser', 'jmh', 'jms', 'jmsv', 'jmem', 'cartes'];
const SON = '<a href="javascript:void(0);" onclick="play(\'son.mp3\');">&#9658;</a>';

let navigateur;
let genre;
const serveurs = [];
before(async () => {
  genre = await preparerVMatch();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

// The page opened; play() and SendResults() record their calls instead of acting.
async function ouvrir(modele, { contexte = {}, avant } = {}) {
  const s = await servir({ '/page.html': pageVMatch(modele) });
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, { viewport: { width: 1100, height: 900 }, ...contexte });
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  if (avant) await avant(page);
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
  await page.evaluate(() => {
    window.joues = [];
    window.envois = [];
    window.play = (f) => window.joues.push(f);
    window.SendResults = (score) => window.envois.push(score);
  });
  return { page, ctx, erreurs };
}

const fermerMessage = (page) => page.evaluate(() => HideFeedback());
const verifier = async (page) => {
  await page.click('#CheckButton1');
  await fermerMessage(page);
};
const centre = async (page, selecteur) => {
  const b = await page.locator(selecteur).boundingBox();
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
};

// A mouse drag from one element to another, in steps, with the given button.
async function glisser(page, de, vers, { button = 'left', depart } = {}) {
  const a = depart ?? (await centre(page, de));
  const b = await centre(page, vers);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down({ button });
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up({ button });
}

// The drop target of a left item: its row's zone (the category box when sorting).
const zone = (pos) => `.MatchRow:has(#L_${pos}) .DropZone`;
const place = (page, pos) => page.evaluate((p) => {
  const d = document.getElementById('R_' + p).parentNode;
  return d.classList.contains('DropZone') ? d.closest('.MatchRow').querySelector('.MatchLeft > .CardStyle').id : 'pool';
}, pos);
const score = (page) => page.evaluate(() => Score);

const QUATRE = () => [paire('France', 'Paris'), paire('Italie', 'Rome'), paire('Espagne', 'Madrid'), paire('Grèce', 'Athènes')];

test('lists: what a pupil chooses, by mouse and keyboard, and the score', async () => {
  const choisir = (page, i, j) => page.selectOption(`#R_${i}`, String(j));
  // The keyboard: the focused closed list steps through its options with the arrows.
  const auClavier = async (page, i, j) => {
    // Options disabled by the other lists are stepped over.
    const n = await page.evaluate(([a, b]) => {
      const options = [...document.getElementById('R_' + a).options];
      return options.slice(0, options.findIndex((o) => o.value === String(b))).filter((o) => !o.disabled).length;
    }, [i, j]);
    await page.focus(`#R_${i}`);
    await page.keyboard.press('Home');
    for (let k = 0; k < n; k++) await page.keyboard.press('ArrowDown');
  };
  const cas = [
    ['right at once', QUATRE(), {}, async (p) => {
      for (let i = 0; i < 4; i++) await choisir(p, i, i);
      await verifier(p);
    }, 100],
    ['one wrong check, then all right: 75 with 4 lists', QUATRE(), {}, async (p) => {
      await choisir(p, 0, 1);
      await verifier(p);
      await choisir(p, 0, 0);
      for (let i = 1; i < 4; i++) await choisir(p, i, i);
      await verifier(p);
    }, 75],
    ['by keyboard, one wrong check', QUATRE(), {}, async (p) => {
      await auClavier(p, 0, 0);
      await auClavier(p, 1, 2);
      await verifier(p);
      await auClavier(p, 1, 1);
      await auClavier(p, 2, 2);
      await auClavier(p, 3, 3);
      await verifier(p);
    }, 75],
    ['a left item without partner is right on its first option', [...QUATRE().slice(0, 3), paire('Chat', ''), paire('', 'Berlin')], {}, async (p) => {
      for (let i = 0; i < 3; i++) await choisir(p, i, i);
      await verifier(p);
    }, 100],
    ['automatic mode: a wrong choice costs nothing', QUATRE(), { g: { 'user-string-3': '1' } }, async (p) => {
      await choisir(p, 0, 1);
      await choisir(p, 0, 0);
      for (let i = 1; i < 4; i++) await choisir(p, i, i);
    }, 100],
  ];
  for (const [nom, paires, autres, agir, attendu] of cas) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format: 'liste', ...autres }));
    await agir(page);
    await page.waitForFunction(() => Finished, null, ATTENTE);
    assert.equal(await score(page), attendu, nom);
    assert.match(await page.textContent('#FeedbackContent'), new RegExp(`${attendu}%\\.Correct! Well done\\.`), nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('lists: a right item\'s sound plays from the button beside its list once chosen; the options show a sound sign', async () => {
  const sonDe = (f) => SON.replace('son.mp3', f);
  const paires = [paire('chien', 'dog ' + sonDe('dog.mp3')), paire('chat', sonDe('cat.mp3')), paire('vache', 'cow')];
  const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format: 'liste' }));
  const textes = await page.evaluate(() => [...document.querySelectorAll('#R_0 option')].map((o) => [o.value, o.textContent.trim()]));
  assert.deepEqual(new Map(textes), new Map([['-1', '???'], ['0', 'dog 🔊'], ['1', '🔊 1'], ['2', 'cow']]));
  const visibles = () => page.evaluate(() => [...document.querySelectorAll('a.SonChoix')].filter((a) => a.offsetParent !== null)
    .map((a) => a.closest('tr').querySelector('select').id + ':' + a.getAttribute('data-pour')));
  assert.deepEqual(await visibles(), []);
  // [list, answer chosen, the buttons shown, the file played by a click]
  const cas = [[0, '1', ['R_0:1'], 'cat.mp3'], [1, '0', ['R_0:1', 'R_1:0'], 'dog.mp3'], [0, '2', ['R_1:0'], null]];
  for (const [liste, choix, montres, fichier] of cas) {
    await page.selectOption(`#R_${liste}`, choix);
    assert.deepEqual(await visibles(), montres, `${liste} ${choix}`);
    if (fichier) {
      await page.evaluate(() => { window.joues = []; });
      await page.locator(`#R_${liste} ~ a.SonChoix[data-pour="${choix}"]`).click();
      assert.deepEqual(await page.evaluate(() => window.joues), [fichier], `${liste} ${choix}`);
    }
  }
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('lists: a teacher\'s real file whose answers are pictures — each option names its picture, the pupil chooses by name', async () => {
  const lu = genre.lire(readFileSync(path.join(FIXTURES, 'crossfit-es-images-crlf.jmt')));
  // A picture without alt text is named by its file, without folder nor extension.
  lu.paires[1].d = lu.paires[1].d.replace(/\salt="[^"]*"/, '').replace('Split Jerk.png', 'images/Split%20Jerk.png');
  const { page, ctx, erreurs } = await ouvrir({ ...lu, format: 'liste' });
  const listes = await page.evaluate(() => [...document.querySelectorAll('#MatchItems select')].map((s) => ({
    id: s.id,
    options: [...s.options].filter((o) => o.value !== '-1').map((o) => ({ texte: o.text.trim(), images: o.querySelectorAll('img').length })),
  })));
  assert.equal(listes.length, 5);
  const noms = ['Back Squat.png', 'Split Jerk', 'Squat Snatch.png', 'Deadlift.png', 'Bar Muscle Up.png'];
  for (const l of listes) {
    assert.deepEqual(l.options.map((o) => o.texte).sort(), [...noms].sort(), l.id);
    assert.ok(l.options.every((o) => o.images === 0), l.id);
  }
  // Each list drawn wide enough for its longest name.
  const largeurs = await page.evaluate(() => [...document.querySelectorAll('#MatchItems select')].map((s) => s.getBoundingClientRect().width));
  assert.ok(largeurs.every((x) => x > 60), largeurs.join(' '));
  for (let i = 0; i < 5; i++) await page.selectOption(`#R_${i}`, { label: noms[i] });
  await page.click('#CheckButton1');
  await page.waitForFunction(() => Finished === true, null, ATTENTE);
  assert.equal(await score(page), 100);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('lists: an answer chosen in one list is disabled in the others until released', async () => {
  const { page, ctx, erreurs } = await ouvrir(exercice({ paires: QUATRE(), format: 'liste' }));
  const desactivees = (i) => page.evaluate((n) => [...document.getElementById('R_' + n).options].filter((o) => o.disabled).map((o) => o.value).sort(), i);
  await page.selectOption('#R_0', '2');
  await page.selectOption('#R_1', '3');
  assert.deepEqual(await desactivees(0), ['3']);
  assert.deepEqual(await desactivees(2), ['2', '3']);
  await page.selectOption('#R_0', '-1');
  assert.deepEqual(await desactivees(2), ['3']);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('drag layouts: mouse drags and the score', async () => {
  const CAT = () => [paire('Fruit', 'pomme'), paire('Légume', 'poireau'), paire('Fruit', 'poire'), paire('', 'caillou')];
  const cas = [];
  for (const format of ['glisser', 'jmh']) {
    cas.push([format, 'all right', QUATRE(), async (p) => {
      for (let i = 0; i < 4; i++) await glisser(p, `#R_${i}`, zone(i));
      await verifier(p);
    }, 100, true]);
    cas.push([format, 'one wrong check, then all right', QUATRE(), async (p) => {
      await glisser(p, '#R_1', zone(0));
      await verifier(p);
      await glisser(p, '#R_1', zone(1));
      await glisser(p, '#R_0', zone(0));
      for (let i = 2; i < 4; i++) await glisser(p, `#R_${i}`, zone(i));
      await verifier(p);
    }, 75, true]);
    cas.push([format, 'a placed distractor takes one right answer away', [...QUATRE().slice(0, 3), paire('', 'Berlin')], async (p) => {
      for (let i = 0; i < 2; i++) await glisser(p, `#R_${i}`, zone(i));
      await glisser(p, '#R_3', zone(2));
      await verifier(p);
    }, 33, false]);
  }
  for (const format of ['jms', 'jmsv']) {
    cas.push([format, 'all sorted, the distractor left out', CAT(), async (p) => {
      for (const i of [0, 1, 2]) await glisser(p, `#R_${i}`, zone(i === 2 ? 0 : i));
      await verifier(p);
    }, 100, true]);
    cas.push([format, 'a sorted distractor takes one right answer away', CAT(), async (p) => {
      for (const i of [0, 1, 2]) await glisser(p, `#R_${i}`, zone(i === 2 ? 0 : i));
      await glisser(p, '#R_3', zone(1));
      await verifier(p);
    }, 67, false]);
  }
  for (const [format, nom, paires, agir, attendu, fini] of cas) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format }));
    await agir(page);
    assert.equal(await score(page), attendu, `${format}: ${nom}`);
    assert.equal(await page.evaluate(() => Finished), fini, `${format}: ${nom}`);
    assert.deepEqual(erreurs, [], `${format}: ${nom}`);
    await ctx.close();
  }
});

test('drag layouts: a right button, a second pointer or a sound button start no drag; a fixed pair starts in place', async () => {
  for (const format of ['glisser', 'jmh', 'jms', 'jmsv']) {
    const paires = [paire('A', 'a', true, true), paire('B', 'b ' + SON), paire('C', 'c'), paire('D', 'd')];
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format }));
    assert.equal(await place(page, 0), 'L_0', `${format}: fixed`);
    await glisser(page, '#R_2', zone(2), { button: 'right' });
    assert.equal(await place(page, 2), 'pool', `${format}: right button`);
    // The sound button plays and the card stays.
    await page.click('#R_1 a');
    assert.equal(await place(page, 1), 'pool', `${format}: sound button`);
    assert.deepEqual(await page.evaluate(() => joues), ['son.mp3'], format);
    // A second pointer pressed during a drag moves nothing.
    const a = await centre(page, '#R_2');
    const b = await centre(page, zone(2));
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move(a.x + 5, a.y + 5, { steps: 2 });
    await page.evaluate(() => {
      const c = document.getElementById('R_3');
      const r = c.getBoundingClientRect();
      const init = { pointerId: 7, pointerType: 'touch', isPrimary: false, button: 0, buttons: 1, bubbles: true, clientX: r.x + 5, clientY: r.y + 5 };
      c.dispatchEvent(new PointerEvent('pointerdown', init));
      document.dispatchEvent(new PointerEvent('pointermove', { ...init, clientX: 5, clientY: 5 }));
      document.dispatchEvent(new PointerEvent('pointerup', { ...init, clientX: 5, clientY: 5 }));
    });
    await page.mouse.move(b.x, b.y, { steps: 4 });
    await page.mouse.up();
    assert.equal(await place(page, 2), 'L_2', `${format}: first pointer`);
    assert.equal(await place(page, 3), 'pool', `${format}: second pointer`);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('drag layouts: a finger drags a card', async () => {
  for (const format of ['glisser', 'jms']) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires: QUATRE(), format }), { contexte: { hasTouch: true } });
    const cdp = await ctx.newCDPSession(page);
    const a = await centre(page, '#R_1');
    const b = await centre(page, zone(1));
    const toucher = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
    await toucher('touchStart', a);
    for (let k = 1; k <= 5; k++) await toucher('touchMove', { x: a.x + ((b.x - a.x) * k) / 5, y: a.y + ((b.y - a.y) * k) / 5 });
    await toucher('touchEnd');
    await page.waitForFunction(() => document.getElementById('R_1').parentNode.classList.contains('DropZone'), null, ATTENTE);
    assert.equal(await place(page, 1), 'L_1', format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

// A card held at the bottom edge scrolls the page down to the end it had, never on into the
// blank space the carried card would open below it.
test('drag layouts: a card held at the bottom edge on a phone scrolls to the page\'s end and stops there', async () => {
  const paires = Array.from({ length: 14 }, (_, i) => paire(`Gauche ${i + 1}`, `Droite ${i + 1}`));
  for (const [format, moyen] of [['glisser', 'doigt'], ['jmh', 'doigt'], ['jms', 'doigt'], ['jmsv', 'doigt'], ['glisser', 'souris']]) {
    const nom = `${format}, ${moyen}`;
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format }),
      { contexte: { viewport: { width: 375, height: 667 }, hasTouch: moyen === 'doigt', isMobile: moyen === 'doigt' } });
    const fin = await page.evaluate(() => document.documentElement.scrollHeight - innerHeight);
    assert.ok(fin > 200, `${nom}: the page scrolls`);
    const carteId = await page.evaluate(() => document.querySelector('#CardPool .CardStyle, .Draggable').id);
    await page.evaluate((id) => document.getElementById(id).scrollIntoView({ block: 'start' }), carteId);
    const a = await centre(page, '#' + carteId);
    const bas = { x: a.x, y: 667 - 4 };
    const y = await tenirAuBordBas(page, ctx, moyen, a, bas, fin, ATTENTE);
    assert.ok(Math.abs(y - fin) <= 1, `${nom}: scrollY ${y}, the page's end ${fin}`);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('Finish: the warning with the unknown or the unplaced count, then the end', async () => {
  const jm = { 'finish-warning': '[n] carte(s) à placer.' };
  const cas = [
    ['glisser', '[n] carte(s) à placer.', 25],
    ['jmh', '3 carte(s) à placer.', 25],
    ['jms', '3 carte(s) à placer.', 25],
    ['jmsv', '3 carte(s) à placer.', 25],
    ['liste', '[n] carte(s) à placer.', 25],
  ];
  for (const [format, avertissement, attendu] of cas) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires: QUATRE(), format, jm }));
    if (format === 'liste') await page.selectOption('#R_0', '0');
    else await glisser(page, '#R_0', zone(0));
    await page.click('#FinishButton');
    await page.waitForFunction(() => document.getElementById('FeedbackDialog').open, null, ATTENTE);
    assert.equal(await page.textContent('#FeedbackContent'), avertissement, format);
    await page.click('#FeedbackOKButton');
    await page.click('#FinishButton');
    await page.waitForFunction(() => Finished && Locked, null, ATTENTE);
    assert.equal(await score(page), attendu, format);
    assert.equal(await page.isVisible('#FinishButton'), false, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('the timer\'s end scores what is placed and sends once', async () => {
  for (const format of ['liste', 'glisser', 'jms']) {
    const m = exercice({
      paires: QUATRE(),
      format,
      minuteur: { actif: true, secondes: '30' },
      jm: { 'send-email': '1' },
      g: { 'formmail-url': 'https://example.invalid/formmail' },
    });
    const { page, ctx, erreurs } = await ouvrir(m, { avant: (p) => p.clock.install() });
    if (format === 'liste') await page.selectOption('#R_0', '0');
    else await glisser(page, '#R_0', zone(0));
    await page.clock.runFor(31000);
    await page.waitForFunction(() => Finished, null, ATTENTE);
    await page.clock.runFor(5000);
    await page.evaluate(() => CheckAnswers(false));
    await page.clock.runFor(5000);
    assert.deepEqual(await page.evaluate(() => envois), [25], format);
    assert.match(await page.textContent('#FeedbackContent'), /time is over!Your score is\s+25%\./i, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('memory game: 3 pairs found after 1 wrong try give 50 and "BRAVO !"; a sound button is no card click', async () => {
  const paires = [paire('chien', 'dog ' + SON), paire('chat', 'cat'), paire('vache', 'cow')];
  const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format: 'jmem', jm: { 'send-email': '1' } }));
  // A turned card's sound button plays; the card stays the only one turned.
  await page.click('#R_0');
  await page.click('#R_0 a');
  assert.deepEqual(await page.evaluate(() => [joues, Retournees.length, Erreurs]), [['son.mp3'], 1, 0]);
  for (const id of ['L_1', 'L_0', 'R_0', 'R_1', 'L_1', 'L_2']) await page.click('#' + id);
  await page.focus('#R_2');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Finished, null, ATTENTE);
  assert.equal(await score(page), 50);
  assert.match(await page.textContent('#FeedbackContent'), /Your score is\s+50%\..*BRAVO !/);
  await page.waitForFunction(() => envois.length === 1, null, ATTENTE);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('flashcards: the four-card example by mouse and by keyboard, the restart, blank pairs', async () => {
  const paires = [paire('un', 'one'), paire('deux', 'two'), paire(' ', ' '), paire('trois', 'three'), paire('quatre', 'four')];
  const souris = {
    tourner: (p) => p.click('#BoutonRetourner'),
    // Forced: a disabled button must be clicked to show that it does nothing.
    savait: (p) => p.click('#BoutonSavais', { force: true }),
    revoir: (p) => p.click('#BoutonRevoir'),
  };
  const clavier = {
    tourner: (p) => p.keyboard.press('Space'),
    savait: (p) => p.keyboard.press('ArrowRight'),
    revoir: (p) => p.keyboard.press('ArrowLeft'),
  };
  for (const [nom, m] of [['souris', souris], ['clavier', clavier]]) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format: 'cartes', jm: { 'send-email': '1' } }));
    assert.equal(await page.evaluate(() => Cartes.length), 4, nom);
    assert.equal(await page.isDisabled('#BoutonSavais'), true, nom);
    // Judging is ignored until the card shows its back.
    await m.savait(page);
    assert.equal(await page.textContent('#CartesCompteur'), '✓ 0 / 4', nom);
    await m.tourner(page);
    await page.waitForFunction(() => document.getElementById('CarteVerso').textContent === 'one', null, ATTENTE);
    await m.revoir(page);
    assert.equal((await page.textContent('#CartesCompteur')).replace(/\s+/g, ' '), '✓ 0 / 4 ↻ 1', nom);
    for (let k = 0; k < 4; k++) {
      await m.tourner(page);
      await m.savait(page);
    }
    await page.waitForFunction(() => Finished, null, ATTENTE);
    assert.equal(await score(page), 75, nom);
    assert.equal(await page.innerText('#CartesBilan'), '✓ 3 / 4\n↻ 1', nom);
    assert.match(await page.textContent('#InstructionsDiv'), /Your score is\s+75%\./, nom);
    assert.equal(await page.isVisible('#CarteScene'), false, nom);
    await page.waitForFunction(() => envois.length === 1, null, ATTENTE);
    // The restart shuffles and sends nothing more.
    await page.evaluate(() => {
      window.brassages = 0;
      const propre = window.Shuffle;
      window.Shuffle = (t) => {
        window.brassages++;
        return propre(t);
      };
    });
    await page.click('#BoutonRecommencer');
    assert.equal(await page.evaluate(() => brassages), 1, nom);
    // The button hides itself; keys go to the cards once the browser has taken the focus off
    // it (at its next frame), as they would for a pupil.
    await page.waitForFunction(() => document.activeElement.id !== 'BoutonRecommencer', null, ATTENTE);
    assert.equal(await page.isVisible('#CarteScene'), true, nom);
    for (let k = 0; k < 4; k++) {
      await m.tourner(page);
      await m.savait(page);
    }
    await page.waitForFunction(() => document.getElementById('CartesFin').style.display !== 'none', null, ATTENTE);
    // A round after the end is practice: its count shows, the score sent stays.
    assert.equal(await page.innerText('#CartesBilan'), '✓ 4 / 4', nom);
    assert.equal(await score(page), 75, nom);
    assert.match(await page.textContent('#InstructionsDiv'), /Your score is\s+75%\./, nom);
    await page.waitForTimeout(200);
    assert.deepEqual(await page.evaluate(() => envois), [75], nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('Escape closes the message box in every variant', async () => {
  for (const format of VARIANTES) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires: QUATRE(), format }));
    await page.evaluate(() => ShowMessage('Bonjour'));
    await page.waitForFunction(() => document.getElementById('FeedbackDialog').open, null, ATTENTE);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('FeedbackDialog').open, null, ATTENTE);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('a page with nothing to count scores 0, never NaN', async () => {
  for (const format of ['liste', 'glisser', 'jms']) {
    const { page, ctx, erreurs } = await ouvrir(exercice({ paires: [paire('', 'x'), paire(' ', 'y')], format }));
    await page.evaluate(() => CheckAnswers(false));
    assert.equal(await score(page), 0, format);
    assert.doesNotMatch(await page.textContent('#FeedbackContent'), /NaN/, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('flashcards under a SCORM 1.2 run-time: no call answers an error', async () => {
  const m = exercice({ paires: QUATRE().slice(0, 2), format: 'cartes', g: { 'include-scorm-12': '1' } });
  const s = await servir({ '/page.html': pageVMatch(m) });
  serveurs.push(s);
  s.documents['/lms.html'] = pageScorm('/page.html');
  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  await page.goto(`${s.adresse}/lms.html`);
  const exo = page.frameLocator('#exo');
  await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'browsed', null, ATTENTE);
  for (let k = 0; k < 2; k++) {
    await exo.locator('#BoutonRetourner').click();
    await exo.locator('#BoutonSavais').click();
  }
  await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'completed', null, ATTENTE);
  assert.equal(await page.evaluate(() => window.API.cmi.core.score.raw), '100');
  assert.deepEqual(await page.evaluate(() => [window.ecrit['cmi.interactions.0.id'], window.ecrit['cmi.interactions.0.type'], window.ecrit['cmi.objectives.0.id']]),
    ['intFlashcards', 'performance', 'objFlashcards']);
  assert.deepEqual(await page.evaluate(() => window.appels.filter((a) => a.resultat !== 'true' || a.erreur !== '0')), []);
  await ctx.close();
});

test('every real file runs in all seven variants without a script error', async () => {
  for (const nom of readdirSync(FIXTURES).filter((n) => n.endsWith('.jmt'))) {
    const lu = genre.lire(readFileSync(path.join(FIXTURES, nom)));
    for (const format of VARIANTES) {
      const { page, ctx, erreurs } = await ouvrir({ ...lu, format });
      await page.evaluate(() => {
        if (typeof CheckAnswers === 'function') CheckAnswers(false);
        if (typeof Juger === 'function') Retourner();
        if (typeof MontrerSolution === 'function') MontrerSolution();
      });
      assert.deepEqual(erreurs, [], `${nom} ${format}`);
      await ctx.close();
    }
  }
});

test('on a phone, left to right and right to left: every sorting column shows without a sideways swipe; the flashcard buttons sit where their arrow keys point', async () => {
  const paires = [paire('France', 'Paris'), paire('Italie', 'Rome'), paire('Espagne', 'Madrid'), paire('Allemagne', 'Berlin')];
  for (const rtl of ['0', '1']) {
    const telephone = { viewport: { width: 375, height: 667 }, hasTouch: true };
    const colonnes = await ouvrir(exercice({ paires, format: 'jmsv', g: { 'process-for-rtl': rtl } }), { contexte: telephone });
    const vues = await colonnes.page.evaluate(() => {
      const boite = document.querySelector('div.ZonesHolder');
      return [...boite.querySelectorAll(':scope > div.MatchRow')].map((c) => {
        const r = c.getBoundingClientRect();
        return r.left >= -1 && r.right <= document.documentElement.clientWidth + 1 && boite.scrollWidth <= boite.clientWidth + 1;
      });
    });
    assert.deepEqual(vues, [true, true, true, true], `rtl ${rtl}`);
    await colonnes.ctx.close();

    const cartes = await ouvrir(exercice({ paires, format: 'cartes', g: { 'process-for-rtl': rtl } }), { contexte: telephone });
    const x = (id) => cartes.page.locator(id).boundingBox().then((b) => b.x);
    assert.ok((await x('#BoutonRevoir')) < (await x('#BoutonSavais')), `rtl ${rtl}: "again" on the left, "knew it" on the right`);
    assert.deepEqual(cartes.erreurs, []);
    await cartes.ctx.close();
  }
});

// Sorting into columns on a phone: the cards wait above the columns, in the first screen, and
// a finger drags one straight into the first column, with no hold at an edge; scrolled to the
// last column, the cards are still in view.
test('on a phone, the cards to sort lie above the columns and stay at hand; a finger drops one straight into the first column', async () => {
  const p = (g, d) => paire(g, d);
  const paires = [p('Fruits', 'Pomme'), p('Fruits', 'Poire'), p('Légumes', 'Carotte'), p('Légumes', 'Poireau'),
    p('Céréales', 'Blé'), p('Céréales', 'Riz'), p('Viandes', 'Bœuf'), p('Poissons', 'Thon')];
  const telephone = { viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true };
  const { page, ctx, erreurs } = await ouvrir(exercice({ paires, format: 'jmsv' }), { contexte: telephone });
  const haut = (s) => page.evaluate((sel) => document.querySelector(sel).getBoundingClientRect().top, s);
  await page.evaluate(() => document.getElementById('MatchZone').scrollIntoView({ block: 'start' }));
  const bac = await page.evaluate(() => document.getElementById('CardPool').getBoundingClientRect().toJSON());
  const premiere = await page.evaluate(() => document.querySelector('.DropZone').getBoundingClientRect().toJSON());
  assert.ok(bac.bottom <= premiere.top + 1 && premiere.top < 667 - 40, `tray ${bac.top}–${bac.bottom}, first column at ${premiere.top}`);
  const carte = await page.evaluate(() => document.querySelector('#CardPool .CardStyle').id);
  const cdp = await ctx.newCDPSession(page);
  const a = await centre(page, '#' + carte);
  const b = await centre(page, '.DropZone >> nth=0');
  const toucher = (type, q) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: q ? [{ x: q.x, y: q.y }] : [] });
  await toucher('touchStart', a);
  for (let k = 1; k <= 5; k++) await toucher('touchMove', { x: a.x + ((b.x - a.x) * k) / 5, y: a.y + ((b.y - a.y) * k) / 5 });
  await toucher('touchEnd');
  await page.waitForFunction((id) => document.getElementById(id).parentNode.classList.contains('DropZone'), carte, ATTENTE);
  // The last column scrolled into view: the tray is still on the screen.
  await page.evaluate(() => [...document.querySelectorAll('.DropZone')].pop().scrollIntoView({ block: 'end' }));
  const t = await haut('#CardPool');
  assert.ok(t >= 0 && t < 667 / 2, `tray at ${t} once scrolled to the last column`);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});
