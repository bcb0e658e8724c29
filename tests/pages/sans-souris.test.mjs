// The drag formats without a mouse, in headless Chromium: the keyboard alone (Tab, arrows,
// Enter, Space, Escape) and a finger at phone width (tap to pick, tap to drop) finish every
// drag page with the score the mouse gives; the focus always shows; a finger dragging a card
// to the window's edge scrolls the page; map labels end centred on their zones on one line;
// drag-the-words drops land in the aimed gap of a page scrolled to the bottom.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { preparerVMatch, exercice, paire, pageVMatch } from './vmatch-outils.mjs';
import { preparerVMap, carte, pngCarte, pageVMap, QUATRE } from './vmap-outils.mjs';
import { preparerVCloze, cloze, pageVCloze } from './vcloze-outils.mjs';
import { preparerVQuiz, quiz, question, reponse, pageVQuiz } from './vquiz-outils.mjs';
import { LOOKS } from '../../web/src/moteur/habillages.js';

const ATTENTE = { timeout: 30000 };
const BUREAU = { viewport: { width: 1280, height: 800 } };
const TELEPHONE = { viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true };

let navigateur;
const serveurs = [];
before(async () => {
  await preparerVMatch();
  await preparerVMap();
  await preparerVCloze();
  await preparerVQuiz();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

async function ouvrir(html, contexte) {
  const s = await servir({ '/page.html': html, '/carte.png': { type: 'image/png', corps: pngCarte() } });
  serveurs.push(s);
  const ctx = await navigateur.newContext(contexte);
  const page = await ctx.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
  // The results form would open a window: its calls are counted instead.
  await page.evaluate(() => {
    window.SendResults = () => {};
  });
  return { page, ctx, erreurs };
}

const dialogueOuvert = (page) => page.evaluate(() => !!document.getElementById('FeedbackDialog')?.open);

// Tab (or Shift+Tab towards an element before the focus) until `selecteur` has the focus;
// every element met on the way shows its focus.
async function tabVers(page, selecteur) {
  const avant = await page.evaluate((s) => {
    const cible = document.querySelector(s);
    const ici = document.activeElement;
    if (!cible) return null;
    if (!ici || ici === document.body) return false;
    return !!(cible.compareDocumentPosition(ici) & Node.DOCUMENT_POSITION_FOLLOWING);
  }, selecteur);
  assert.notEqual(avant, null, `${selecteur} is on the page`);
  const touche = avant ? 'Shift+Tab' : 'Tab';
  for (let i = 0; i < 120; i++) {
    await page.keyboard.press(touche);
    const etat = await page.evaluate((s) => {
      const el = document.activeElement;
      if (!el || el === document.body) return { ici: false, visible: true };
      const st = getComputedStyle(el);
      const visible = (st.outlineStyle !== 'none' && parseFloat(st.outlineWidth) >= 2) || st.outlineStyle === 'auto';
      return { ici: el.matches(s), visible, nom: el.id || el.className };
    }, selecteur);
    assert.ok(etat.visible, `the focus shows on ${etat.nom}`);
    if (etat.ici) return;
  }
  assert.fail(`${selecteur} never takes the focus by ${touche}`);
}

const centre = async (page, selecteur) => {
  const b = await page.locator(selecteur).first().boundingBox();
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
};

async function glisserSouris(page, de, vers) {
  await page.locator(de).scrollIntoViewIfNeeded();
  const a = await centre(page, de);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(a.x + 12, a.y + 12, { steps: 3 });
  const b = await centre(page, vers);
  await page.mouse.move(b.x, b.y, { steps: 6 });
  await page.mouse.up();
}

// The three ways of moving a card from `de` to the target `vers` (`cle` is the element that
// stands for the target by keyboard), and of pressing a page button.
const PILOTES = {
  souris: {
    contexte: BUREAU,
    poser: (page, de, vers) => glisserSouris(page, de, vers),
    presser: (page, sel) => page.click(sel),
    fermer: (page) => page.click('#FeedbackOKButton'),
  },
  clavier: {
    contexte: BUREAU,
    poser: async (page, de, vers, cle) => {
      await tabVers(page, de);
      await page.keyboard.press('Enter');
      await tabVers(page, cle ?? vers);
      await page.keyboard.press('Space');
    },
    presser: async (page, sel) => {
      await tabVers(page, sel);
      await page.keyboard.press('Enter');
    },
    fermer: (page) => page.keyboard.press('Escape'),
  },
  doigt: {
    contexte: TELEPHONE,
    poser: async (page, de, vers) => {
      await page.tap(de);
      await page.tap(vers);
    },
    presser: (page, sel) => page.tap(sel),
    fermer: (page) => page.tap('#FeedbackOKButton'),
  },
};

async function fermerSiOuvert(page, pilote) {
  if (!(await dialogueOuvert(page))) return;
  await pilote.fermer(page);
  await page.waitForFunction(() => !document.getElementById('FeedbackDialog').open, null, ATTENTE);
}

// One pupil path: moves [card, target, keyboard target] and checks, then the score.
async function parcourir(page, pilote, etapes) {
  for (const e of etapes) {
    if (e === 'verifier') await pilote.presser(page, '#CheckButton1');
    else if (typeof e === 'function') await e(page);
    else await pilote.poser(page, ...e);
    await fermerSiOuvert(page, pilote);
  }
  await page.waitForFunction(() => Finished === true, null, ATTENTE).catch(async () => {
    assert.fail(`not finished, score ${await page.evaluate(() => Score)}`);
  });
  return page.evaluate(() => Score);
}

const PAYS = () => [paire('France', 'Paris'), paire('Italie', 'Rome'), paire('Espagne', 'Madrid'), paire('Grèce', 'Athènes')];
const SORTES = () => [paire('Fruit', 'Pomme'), paire('Fruit', 'Poire'), paire('Légume', 'Carotte'), paire('Légume', 'Poireau')];
const ligne = (i) => `.MatchRow:has(#L_${i}) .DropZone`;
const vmatch = (i, j) => [`#R_${i}`, ligne(j), `#L_${j}`];
// Cards put back to the tray a moment after a wrong check.
const retoursAuPlateau = (page) => page.waitForFunction(() => Cards.every((C) => C.locked || C.on < 0), null, ATTENTE);
const motDe = (page, texte) => page.evaluate((t) => '#Mot' + Words.findIndex((w) => w.Text === t && w.In < 0), texte);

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
    [async (page) => PILOTE_COURANT.poser(page, await motDe(page, 'y'), '#GapSlot0'), 'verifier',
      async (page) => PILOTE_COURANT.poser(page, await motDe(page, 'x'), '#GapSlot0'), 'verifier'], 66],
];

// The find-it formats have no card: each word is pressed where it stands.
const MOTS = 'The [[cats|dogs]] sat [[|of]] on the [[mat|hat]] today.';
const motTexte = (t) => `#ClozeForm span.GapSpan[data-mot="${t}"]`;
const TROUVER = [
  ['fia', [motTexte('sat'), '#GapSpan0', '#GapSpan1', '#GapSpan2'], null, 75],
  ['fib', ['#GapSpan0', ['#Gap0', 'cats'], '#GapSpan1', '#GapSpan2', ['#Gap2', 'mat'], 'verifier'], null, 100],
];

let PILOTE_COURANT = null;

test('every drag format is finished by mouse, by keyboard alone and by finger at phone width, with one score', async () => {
  for (const [format, html, etapes, attendu] of FORMATS) {
    for (const [nom, pilote] of Object.entries(PILOTES)) {
      PILOTE_COURANT = pilote;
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

// A finger's drag through the DevTools protocol: touch events as a phone sends them.
async function doigt(page) {
  const cdp = await page.context().newCDPSession(page);
  return (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
}

test('at phone width a card held near the top edge scrolls the page up to a zone out of sight', async () => {
  const paires = Array.from({ length: 14 }, (_, i) => paire(`Gauche ${i + 1}`, `Droite ${i + 1}`));
  for (const format of ['glisser', 'jmh', 'jms']) {
    const { page, ctx, erreurs } = await ouvrir(pageVMatch(exercice({ paires, format })), TELEPHONE);
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    const [carteId, gaucheId] = await page.evaluate(() => [
      [...document.querySelectorAll('#CardPool .CardStyle')].pop().id,
      document.querySelector('.MatchLeft > .CardStyle').id,
    ]);
    await page.locator('#' + carteId).scrollIntoViewIfNeeded();
    const depart = await page.evaluate(() => window.scrollY);
    const zone = `.MatchRow:has(#${gaucheId}) .DropZone`;
    assert.ok(await page.evaluate((z) => document.querySelector(z).getBoundingClientRect().bottom < 0, zone), `${format}: the first zone starts out of sight`);
    const toucher = await doigt(page);
    const a = await centre(page, '#' + carteId);
    await toucher('touchStart', a);
    await toucher('touchMove', { x: a.x, y: a.y - 20 });
    await toucher('touchMove', { x: a.x, y: 8 });
    await page.waitForFunction((z) => document.querySelector(z).getBoundingClientRect().top > 80, zone, ATTENTE);
    assert.ok((await page.evaluate(() => window.scrollY)) < depart, format);
    const b = await centre(page, zone);
    await toucher('touchMove', b);
    await toucher('touchEnd');
    assert.equal(await page.evaluate(([c, g]) => !!document.getElementById(c).parentNode.closest('.MatchRow')?.contains(document.getElementById(g)), [carteId, gaucheId]), true, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('map labels dropped on zones touching each edge end centred on one line; a word never breaks', async () => {
  const zones = [
    { x1: 0, y1: 110, x2: 110, y2: 160, label: 'Ouest' },
    { x1: 290, y1: 110, x2: 400, y2: 160, label: 'Est' },
    { x1: 230, y1: 50, x2: 400, y2: 95, label: 'Nord lointain' },
    { x1: 140, y1: 0, x2: 260, y2: 40, label: 'Nord' },
    { x1: 140, y1: 260, x2: 260, y2: 300, label: 'Sud' },
    { x1: 0, y1: 200, x2: 130, y2: 250, label: 'Sud-Ouest' },
    { x1: 185, y1: 120, x2: 215, y2: 160, label: 'Mairie' },
  ];
  for (const [nom, contexte] of [['1280', BUREAU], ['375', TELEPHONE]]) {
    const { page, ctx, erreurs } = await ouvrir(pageVMap(carte({ format: 'jmm', zones })), contexte);
    for (let k = 0; k < zones.length; k++) {
      if (contexte.hasTouch) await PILOTES.doigt.poser(page, `#Card_${k}`, `#Zone_${k}`);
      else await glisserSouris(page, `#Card_${k}`, `#Zone_${k}`);
      const m = await page.evaluate((n) => {
        const c = document.getElementById('Card_' + n).getBoundingClientRect();
        const z = document.getElementById('Zone_' + n).getBoundingClientRect();
        const r = document.createRange();
        r.selectNodeContents(document.getElementById('Card_' + n));
        const lignes = new Set([...r.getClientRects()].map((x) => Math.round(x.top)));
        // The label's width on one line, measured on a copy.
        const copie = document.getElementById('Card_' + n).cloneNode(true);
        copie.removeAttribute('id');
        copie.style.cssText += ';position:absolute;left:0;top:0;max-width:none;width:max-content;visibility:hidden';
        document.getElementById('MapBox').appendChild(copie);
        const uneLigne = copie.getBoundingClientRect().width;
        copie.remove();
        const mots = document.getElementById('Card_' + n).textContent.trim().split(/[\s-]+/).length;
        return { dx: c.left + c.width / 2 - (z.left + z.width / 2), dy: c.top + c.height / 2 - (z.top + z.height / 2), lignes: lignes.size,
          place: uneLigne <= Math.max(z.width, 60), mots, sur: Cards[n].on };
      }, k);
      const quoi = `${nom} ${zones[k].label} ${JSON.stringify(m)}`;
      assert.equal(m.sur, k, quoi);
      assert.ok(Math.abs(m.dx) <= 2 && Math.abs(m.dy) <= 2, quoi);
      // One line where the zone is wide enough; else lines break only between words or after
      // a hyphen.
      if (m.place) assert.equal(m.lignes, 1, quoi);
      else assert.ok(m.lignes <= m.mots, quoi);
    }
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('drag-the-words on a page scrolled to the bottom: 20 drops out of 20 land in the aimed gap', async () => {
  const debut = Array.from({ length: 30 }, (_, i) => `Ligne d'introduction numéro ${i + 1}.`).join('<br />');
  const mots = Array.from({ length: 20 }, (_, i) => `mot${i + 1}`);
  const texte = `${debut}<br />${mots.map((m, i) => `Trou ${i + 1} [[${m}]]`).join(', ')}.`;
  for (const [nom, contexte] of [['1280', BUREAU], ['375', TELEPHONE]]) {
    const { page, ctx, erreurs } = await ouvrir(pageVCloze(cloze({ format: 'glisser', texte })), contexte);
    let justes = 0;
    const manques = [];
    for (let n = 0; n < 20; n++) {
      await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      const k = await page.evaluate((t) => Words.findIndex((w) => w.Text === t && w.In < 0), mots[n]);
      const enVue = (t) => {
        const r = document.getElementById('GapSlot' + t).getBoundingClientRect();
        return r.top > 80 && r.bottom < innerHeight - 80;
      };
      // Aimed where the pupil sees the gap before lifting the word.
      const a = await centre(page, `#Mot${k}`);
      let b = await centre(page, `#GapSlot${n}`);
      const vu = await page.evaluate(enVue, n);
      await page.mouse.move(a.x, a.y);
      await page.mouse.down();
      await page.mouse.move(a.x + 10, a.y - 10, { steps: 2 });
      // A gap out of sight: the word held at the top edge scrolls the page until it shows,
      // then leaves the edge, which stops the scrolling.
      if (!vu) {
        await page.mouse.move(a.x, 8, { steps: 4 });
        await page.waitForFunction(enVue, n, ATTENTE);
        await page.mouse.move(a.x, 200, { steps: 2 });
        b = await centre(page, `#GapSlot${n}`);
      }
      await page.mouse.move(b.x, b.y, { steps: 6 });
      await page.mouse.up();
      if (await page.evaluate(([w, t]) => Words[w].In === t, [k, n])) justes++;
      else manques.push(n);
    }
    assert.equal(justes, 20, `${nom}: missed ${manques}`);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('a quiz answered by keyboard alone in every look, light and dark: the focus shows on every stop', async () => {
  for (const look of Object.keys(LOOKS)) {
    for (const colorScheme of ['light', 'dark']) {
      const html = pageVQuiz(quiz({ questions: [question('2', [reponse('Paris', true)])], g: { 'page-look': look } }));
      const { page, ctx, erreurs } = await ouvrir(html, { ...BUREAU, colorScheme });
      await tabVers(page, '#Q_0_Guess');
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
