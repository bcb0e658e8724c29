// VLine pupil pages in headless Chromium, in landscape and portrait windows: what a pupil
// does (buttons, keyboard, mouse and touch drags, scrolling at the edge) and the score it
// gives, Finish, the timer, the starting shuffle, the listening counter and SCORM.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir, pageScorm, contraste, prendreOnglet } from './outils-navigateur.mjs';
import { preparerVLine, frise, cartes, pageVLine } from './vline-outils.mjs';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
const FENETRES = {
  paysage: { width: 1100, height: 700 },
  portrait: { width: 420, height: 820 },
};

let navigateur;
const serveurs = [];
before(async () => {
  await preparerVLine();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

async function ouvrir(modele, { fenetre = 'paysage', contexte = {}, avant, documents = {} } = {}) {
  const s = await servir({ '/page.html': pageVLine(modele), ...documents });
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, { viewport: FENETRES[fenetre], ...contexte });
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  if (avant) await avant(page);
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete' && document.querySelectorAll('#Lignes li').length === Cartes.length, null, ATTENTE);
  return { page, ctx, erreurs, serveur: s };
}

// Puts the cards in a known order, as if the shuffle had given it.
const poserOrdre = (page, ordre) => page.evaluate((o) => {
  Ordre = o;
  Dessiner();
}, ordre);

const ligne = (page, carte) => page.locator(`#Lignes li[data-carte="${carte}"]`);
const etat = (page) => page.evaluate(() => ({ ordre: Ordre.slice(), score: Score, fini: Finished }));
const focalisee = (page) => page.evaluate(() => Number(document.activeElement.getAttribute('data-carte')));

async function fermerMessage(page) {
  await page.evaluate(() => HideFeedback());
}

// [action, ...] done as the pupil would.
async function agir(page, actions) {
  for (const [quoi, a, b] of actions) {
    if (quoi === 'ordre') await poserOrdre(page, a);
    if (quoi === 'verifier') {
      await page.click('#CheckButton1');
      await fermerMessage(page);
    }
    if (quoi === 'finir') {
      await page.click('#FinishButton');
      await fermerMessage(page);
    }
    if (quoi === 'bouton') await ligne(page, a).locator(b === 'avant' ? 'button.TlAvant' : 'button.TlApres').click();
    if (quoi === 'focus') await ligne(page, a).focus();
    if (quoi === 'touche') await page.keyboard.press(a);
  }
}

test('pupil actions and the score they give, in both orientations', async () => {
  // name, cards, actions, expected order (or {paysage, portrait}), score, finished, focused card
  const cas = [
    ['a move button jumps over fixed cards', 4,
      [['ordre', [2, 1, 0, 3]], ['verifier'], ['bouton', 2, 'apres'], ['verifier']], [0, 1, 2, 3], 75, true],
    ['the moved card keeps the focus', 3, [['ordre', [1, 0, 2]], ['bouton', 1, 'apres']], [0, 1, 2], 0, false, 1],
    ['Enter takes, the arrow moves the held card, Escape releases', 3,
      [['ordre', [1, 0, 2]], ['focus', 1], ['touche', 'Enter'], ['touche', 'ArrowDown'], ['touche', 'Escape'], ['touche', 'ArrowUp']],
      [0, 1, 2], 0, false, 0],
    ['Space takes; an arrow without a held card moves the focus only', 3,
      [['ordre', [1, 0, 2]], ['focus', 1], ['touche', 'ArrowDown'], ['touche', ' '], ['touche', 'ArrowUp'], ['verifier']],
      [0, 1, 2], 100, true],
    ['Alt with an arrow moves any card', 3, [['ordre', [0, 2, 1]], ['focus', 1], ['touche', 'Alt+ArrowUp']], [0, 1, 2], 0, false, 1],
    ['left and right move a held card in landscape only', 3,
      [['ordre', [1, 0, 2]], ['focus', 1], ['touche', 'Enter'], ['touche', 'ArrowRight']],
      { paysage: [0, 1, 2], portrait: [1, 0, 2] }, 0, false, 1],
    ['three cards, one failed check then all right: 66', 3,
      [['ordre', [1, 0, 2]], ['verifier'], ['bouton', 1, 'apres'], ['verifier']], [0, 1, 2], 66, true],
    ['Finish with two of four right after one failed check: 25', 4,
      [['ordre', [1, 0, 2, 3]], ['verifier'], ['finir'], ['finir']], [1, 0, 2, 3], 25, true],
    ['a check with nothing right scores nothing yet', 2, [['ordre', [1, 0]], ['verifier']], [1, 0], 0, false],
  ];
  for (const fenetre of Object.keys(FENETRES)) {
    for (const [nom, n, actions, ordre, score, fini, focus] of cas) {
      const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(n), format: 'exercice' }), { fenetre });
      await agir(page, actions);
      const e = await etat(page);
      const attendu = Array.isArray(ordre) ? ordre : ordre[fenetre];
      assert.deepEqual(e, { ordre: attendu, score, fini }, `${fenetre}: ${nom}`);
      if (focus !== undefined) assert.equal(await focalisee(page), focus, `${fenetre}: ${nom}`);
      assert.deepEqual(erreurs, [], `${fenetre}: ${nom}`);
      await ctx.close();
    }
  }
});

test('a failed check fixes the cards in place; the end shows the score and hides the buttons', async () => {
  const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(3), format: 'exercice' }));
  await poserOrdre(page, [1, 0, 2]);
  await page.click('#CheckButton1');
  assert.match(await page.textContent('#FeedbackContent'), /not in front of the right date yet\.1 \/ 3/);
  await fermerMessage(page);
  const juste = ligne(page, 2);
  assert.match(await juste.getAttribute('class'), /LigneJuste/);
  assert.equal(await juste.getAttribute('tabindex'), null);
  assert.equal(await juste.locator('button').count(), 0);
  assert.equal(await ligne(page, 1).locator('button.TlApres').isDisabled(), false);
  assert.equal(await ligne(page, 0).locator('button.TlApres').isDisabled(), true);
  assert.equal(await ligne(page, 1).getAttribute('aria-label'), 'Place 1 of 3, date 1900: Carte 2');
  assert.equal(await ligne(page, 1).locator('button.TlApres').getAttribute('aria-label'), 'Move “Carte 2” later');
  await ligne(page, 1).locator('button.TlApres').click();
  await page.click('#CheckButton1');
  assert.match(await page.textContent('#FeedbackContent'), /Correct!Your score is\s+66%\./);
  assert.match(await page.textContent('#Instructions'), /Your score is\s+66%\./);
  assert.equal(await page.isVisible('#CheckButton1'), false);
  assert.equal(await page.isVisible('#FinishButton'), false);
  assert.equal(await page.locator('#Lignes button').count(), 0);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

// The centre of the movable part of a card, or of its date axis.
async function centre(page, carte, partie = '.TlCorps') {
  const r = await ligne(page, carte).locator(partie).boundingBox();
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}

async function glisserSouris(page, de, vers) {
  await page.mouse.move(de.x, de.y);
  await page.mouse.down();
  await page.mouse.move(vers.x, vers.y, { steps: 12 });
  await page.mouse.up();
}

async function glisserDoigt(page, de, vers) {
  const cdp = await page.context().newCDPSession(page);
  const toucher = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
  await toucher('touchStart', de);
  for (let i = 1; i <= 12; i++) {
    await toucher('touchMove', { x: de.x + ((vers.x - de.x) * i) / 12, y: de.y + ((vers.y - de.y) * i) / 12 });
  }
  await toucher('touchEnd');
  await cdp.detach();
}

test('dragging a card with the mouse or a finger passes several cards; a fixed one stops it', async () => {
  for (const fenetre of Object.keys(FENETRES)) {
    for (const [nom, glisser, contexte] of [['mouse', glisserSouris, {}], ['touch', glisserDoigt, { hasTouch: true }]]) {
      const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(5), format: 'exercice' }), { fenetre, contexte });
      await poserOrdre(page, [1, 2, 3, 0, 4]);
      await glisser(page, await centre(page, 0), await centre(page, 1));
      assert.deepEqual((await etat(page)).ordre, [0, 1, 2, 3, 4], `${fenetre} ${nom}: passes three cards`);
      assert.equal(await page.locator('li.LigneGlissee').count(), 0, `${fenetre} ${nom}: released`);

      await poserOrdre(page, [2, 1, 0, 3, 4]);
      await agir(page, [['verifier']]);
      await glisser(page, await centre(page, 0), await centre(page, 2));
      assert.deepEqual((await etat(page)).ordre, [2, 1, 0, 3, 4], `${fenetre} ${nom}: stopped by the fixed card`);
      assert.deepEqual(erreurs, [], `${fenetre} ${nom}`);
      await ctx.close();
    }
  }
});

// How far the timeline may scroll: the end of the last place (plus 16px across).
const defilement = (page) => page.evaluate(() => {
  const w = document.getElementById('TlWrap');
  const portrait = matchMedia('(orientation: portrait)').matches;
  const r = w.getBoundingClientRect();
  const fin = document.querySelector('#Lignes li:last-child').getBoundingClientRect();
  const pos = portrait ? w.scrollTop : w.scrollLeft;
  const max = portrait ? fin.bottom - r.top + pos - w.clientHeight : fin.right - r.left + pos + 16 - w.clientWidth;
  return { pos, max: Math.max(0, max), boite: { x: r.x, y: r.y, w: r.width, h: r.height }, portrait };
});

test('a touch on the date axis scrolls the timeline and moves no card', async () => {
  for (const fenetre of Object.keys(FENETRES)) {
    const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(14), format: 'exercice' }), { fenetre, contexte: { hasTouch: true } });
    await poserOrdre(page, [...Array(14).keys()].reverse());
    const avant = await etat(page);
    const de = await centre(page, 11, '.TlAxe');
    const vers = fenetre === 'paysage' ? { x: de.x - 400, y: de.y } : { x: de.x, y: de.y - 300 };
    await glisserDoigt(page, de, vers);
    await page.waitForFunction(() => {
      const w = document.getElementById('TlWrap');
      return w.scrollLeft + w.scrollTop > 50;
    }, null, ATTENTE);
    assert.deepEqual((await etat(page)).ordre, avant.ordre, fenetre);
    assert.deepEqual(erreurs, [], fenetre);
    await ctx.close();
  }
});

test('dragging near the edge scrolls the timeline to the last place, never past it', async () => {
  for (const fenetre of Object.keys(FENETRES)) {
    const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(14), format: 'exercice' }), { fenetre });
    await poserOrdre(page, [...Array(14).keys()]);
    const { boite, portrait } = await defilement(page);
    const de = await centre(page, 0);
    // 10px inside the end edge: deep in the 48px margin, so the step is near its largest.
    const bord = portrait ? { x: de.x, y: boite.y + boite.h - 10 } : { x: boite.x + boite.w - 10, y: de.y };
    await page.mouse.move(de.x, de.y);
    await page.mouse.down();
    await page.mouse.move(bord.x, bord.y, { steps: 10 });
    await page.waitForFunction(() => Ordre[Ordre.length - 1] === 0, null, ATTENTE);
    // Kept there a while longer: the scroll stays at its limit.
    await page.waitForTimeout(300);
    const d = await defilement(page);
    assert.ok(d.max > 100, `${fenetre}: the list overflows`);
    assert.ok(Math.abs(d.pos - d.max) <= 1, `${fenetre}: scrolled to ${d.pos}, limit ${d.max}`);
    await page.mouse.up();
    const o = (await etat(page)).ordre;
    assert.deepEqual(o, [...Array.from({ length: 13 }, (_, i) => i + 1), 0], fenetre);
    assert.deepEqual(erreurs, [], fenetre);
    await ctx.close();
  }
});

test('right to left across: earlier lies on the right for the buttons, the arrows, drags and the edge scroll', async () => {
  const rtl = { 'process-for-rtl': '1' };
  const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(14), format: 'exercice', g: rtl }));
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('TlWrap')).direction), 'rtl');
  await poserOrdre(page, [...Array(14).keys()]);
  // Place 0 is the rightmost; each card's "earlier" button sits on its right, drawn pointing right.
  const x0 = (await ligne(page, 0).boundingBox()).x;
  assert.ok(x0 > (await ligne(page, 1).boundingBox()).x, 'the first place is on the right');
  const boutons = await ligne(page, 1).evaluate((li) => ['TlAvant', 'TlApres'].map((c) => {
    const b = li.querySelector('button.' + c);
    const f = getComputedStyle(b, '::before');
    return { x: b.getBoundingClientRect().x, pointe: parseFloat(f.borderLeftWidth) > 0 ? 'droite' : 'gauche' };
  }));
  assert.ok(boutons[0].x > boutons[1].x, JSON.stringify(boutons));
  assert.deepEqual(boutons.map((b) => b.pointe), ['droite', 'gauche']);
  await agir(page, [['bouton', 1, 'avant']]);
  assert.deepEqual((await etat(page)).ordre.slice(0, 3), [1, 0, 2], 'the earlier button');
  // Alt and the left arrow move the focused card later, that is leftwards.
  await agir(page, [['focus', 1], ['touche', 'Alt+ArrowLeft']]);
  assert.deepEqual((await etat(page)).ordre.slice(0, 3), [0, 1, 2], 'the left arrow');
  // A drag to the right passes cards towards the start.
  await poserOrdre(page, [1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]);
  await glisserSouris(page, await centre(page, 0), await centre(page, 1));
  assert.deepEqual((await etat(page)).ordre.slice(0, 5), [0, 1, 2, 3, 4], 'a drag rightwards');
  // Held near the left edge, the timeline scrolls to its end and the card goes last.
  await poserOrdre(page, [...Array(14).keys()]);
  const boite = await page.locator('#TlWrap').boundingBox();
  const de = await centre(page, 0);
  await page.mouse.move(de.x, de.y);
  await page.mouse.down();
  await page.mouse.move(boite.x + 10, de.y, { steps: 10 });
  await page.waitForFunction(() => Ordre[Ordre.length - 1] === 0, null, ATTENTE);
  await page.mouse.up();
  assert.ok(await page.evaluate(() => document.getElementById('TlWrap').scrollLeft < -100), 'scrolled leftwards');
  assert.deepEqual((await etat(page)).ordre, [...Array.from({ length: 13 }, (_, i) => i + 1), 0]);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('the timer ends the exercise: the cards in place count', async () => {
  const m = frise({ evenements: cartes(4), format: 'exercice', minuteur: { actif: true, secondes: '30' } });
  const { page, ctx, erreurs } = await ouvrir(m, { avant: (p) => p.clock.install() });
  await poserOrdre(page, [1, 0, 2, 3]);
  await page.clock.runFor(31000);
  await page.waitForFunction(() => Finished, null, ATTENTE);
  assert.deepEqual(await etat(page), { ordre: [1, 0, 2, 3], score: 50, fini: true });
  assert.equal(await page.textContent('#TimerText'), await page.evaluate(() => TimesUpText));
  assert.match(await page.textContent('#FeedbackContent'), /Your score is\s+50%\./);
  assert.equal(await page.isVisible('#CheckButton1'), false);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

// Math.random replaced before the page's scripts: each call takes the next value of the
// list (its last value once the list is used up), and the calls are counted.
const hasard = (valeurs) => (p) => p.addInitScript((v) => {
  window.appelsHasard = 0;
  Math.random = () => v[Math.min(window.appelsHasard++, v.length - 1)];
}, valeurs);

test('an exercise never starts in the right order; reading starts in order', async () => {
  const cas = [
    // name, format, random values, expected calls, start is the right order
    ['shuffles that change nothing stop after 20', 'exercice', [0.9999], 3 * 20, true],
    ['a shuffle giving the right order is drawn again', 'exercice', [0.9999, 0.9999, 0.9999, 0], 6, false],
    ['reading: no shuffle', 'decouverte', [0], 0, true],
  ];
  for (const [nom, format, valeurs, appels, dansLOrdre] of cas) {
    const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(4), format }), { avant: hasard(valeurs) });
    assert.equal(await page.evaluate(() => window.appelsHasard), appels, nom);
    assert.equal(JSON.stringify((await etat(page)).ordre) === '[0,1,2,3]', dansLOrdre, nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('the listening counter: 1 of 2, 2 of 2, done, still done after a reload', async () => {
  const m = frise({ evenements: cartes(2), son: { actif: true, fichier: 'sounds/doc.mp3', ecoutes: '2' } });
  const { page, ctx, erreurs } = await ouvrir(m, { documents: { '/sounds/doc.mp3': { type: 'audio/mpeg', corps: Buffer.alloc(0) } } });
  const compteur = () => page.textContent('#COCompteur');
  assert.equal(await compteur(), 'Écoute 1 sur 2');
  await page.click('#COPlayButton');
  assert.equal(await compteur(), 'Écoute 2 sur 2');
  await page.click('#COPlayButton');
  assert.equal(await compteur(), 'Écoutes terminées');
  assert.equal(await page.isDisabled('#COPlayButton'), true);
  await page.reload();
  await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
  assert.equal(await compteur(), 'Écoutes terminées');
  assert.equal(await page.isDisabled('#COPlayButton'), true);
  assert.deepEqual(erreurs.filter((e) => !/play|media|source/i.test(e)), []);
  await ctx.close();
});

test('SCORM 1.2: score, objective and interaction, no call answering an error', async () => {
  const m = frise({ evenements: cartes(3), format: 'exercice', g: { 'include-scorm-12': '1' } });
  const s = await servir({ '/page.html': pageVLine(m) });
  serveurs.push(s);
  s.documents['/lms.html'] = pageScorm('/page.html');
  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  await page.goto(`${s.adresse}/lms.html`);
  const exo = page.frameLocator('#exo');
  await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'browsed', null, ATTENTE);
  const cadre = page.frames().find((f) => f.url().endsWith('/page.html'));
  await cadre.waitForFunction(() => typeof Ordre !== 'undefined' && Ordre.length === 3, null, ATTENTE);
  await poserOrdre(cadre, [1, 0, 2]);
  await exo.locator('#CheckButton1').click();
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('li[data-carte="1"] button.TlApres').click();
  await exo.locator('#CheckButton1').click();
  await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'completed', null, ATTENTE);
  const cmi = await page.evaluate(() => {
    const c = window.API.cmi;
    return {
      score: [c.core.score.raw, c.core.score.min, c.core.score.max],
      objectifs: c.objectives.childArray.map((o) => [o.id, o.status, o.score.min, o.score.max, o.score.raw]),
      interaction: ['id', 'type'].map((k) => window.ecrit[`cmi.interactions.0.${k}`]),
    };
  });
  assert.deepEqual(cmi, {
    score: ['66', '0', '100'],
    objectifs: [['objTimeline', 'completed', '0', '100', '66']],
    interaction: ['intTimeline', 'sequencing'],
  });
  assert.deepEqual(await page.evaluate(() => window.appels.filter((a) => a.resultat !== 'true' || a.erreur !== '0')), []);
  await ctx.close();
});


test('the tick of a card in place reads at 4.5:1 on its tinted card, in every look, light and dark', async () => {
  const { LOOKS } = await import('../../web/src/moteur/habillages.js');
  for (const look of Object.keys(LOOKS)) {
    for (const schema of ['light', 'dark']) {
      const nom = `${look} ${schema}`;
      const { page, ctx, erreurs } = await ouvrir(frise({ evenements: cartes(3), format: 'exercice', g: { 'page-look': look } }), { contexte: { colorScheme: schema } });
      await poserOrdre(page, [1, 0, 2]);
      await page.click('#CheckButton1');
      await fermerMessage(page);
      // The tick's colour and the colour under it, the card it stands on: the translucent
      // layers laid over the first opaque one.
      const [texte, fond] = await page.evaluate(() => {
        const rgba = (c) => (c.match(/[\d.]+/g) || []).map(Number);
        const e = document.querySelector('li.LigneJuste span.TlPoignee');
        const couches = [];
        for (let n = e.parentElement.querySelector('div.TlCarte'); n; n = n.parentElement) {
          // A tint drawn as a plain gradient lies over the element's own colour.
          const teinte = /^linear-gradient\((rgba?\([^)]*\))/.exec(getComputedStyle(n).backgroundImage);
          if (teinte) couches.push([...rgba(teinte[1]), 1].slice(0, 4));
          const [r, g, b, a = 1] = rgba(getComputedStyle(n).backgroundColor);
          if (a > 0) couches.push([r, g, b, a]);
          if (a >= 1) break;
        }
        let f = [255, 255, 255];
        for (const [r, g, b, a] of couches.reverse()) f = [r * a + f[0] * (1 - a), g * a + f[1] * (1 - a), b * a + f[2] * (1 - a)];
        return [rgba(getComputedStyle(e).color).slice(0, 3), f];
      });
      assert.ok(contraste(texte, fond) >= 4.5, `${nom}: ${texte} on ${fond.map(Math.round)}`);
      assert.deepEqual(erreurs, [], nom);
      await ctx.close();
    }
  }
});

test('the tick of a card in place stands clear of its words, across and down, left to right and right to left', async () => {
  const etiquettes = { ltr: ['Carte A', 'Carte B', 'Carte C'], rtl: ['بطاقة أ', 'بطاقة ب', 'بطاقة ج'] };
  for (const fenetre of Object.keys(FENETRES)) {
    for (const [sens, mots] of Object.entries(etiquettes)) {
      const nom = `${fenetre} ${sens}`;
      const evenements = mots.map((m, i) => ({ ...cartes(3)[i], label: m }));
      const g = sens === 'rtl' ? { 'process-for-rtl': '1' } : {};
      const { page, ctx, erreurs } = await ouvrir(frise({ evenements, format: 'exercice', g }), { fenetre });
      await poserOrdre(page, [1, 0, 2]);
      await page.click('#CheckButton1');
      await fermerMessage(page);
      const chevauche = await page.evaluate(() => {
        const li = document.querySelector('li.LigneJuste');
        const coche = li.querySelector('span.TlPoignee').getBoundingClientRect();
        const r = document.createRange();
        r.selectNodeContents(li.querySelector('div.TlCarte'));
        return [...r.getClientRects()].filter((t) => t.width > 0 && t.left < coche.right && coche.left < t.right
          && t.top < coche.bottom && coche.top < t.bottom).map((t) => [t.left, t.top, t.right, t.bottom].map(Math.round));
      });
      assert.deepEqual(chevauche, [], nom);
      assert.deepEqual(erreurs, [], nom);
      await ctx.close();
    }
  }
});
