// The drag pages without a mouse, shared by their browser tests: one Chromium, the pages
// served with the map picture, Tab until an element has the focus (checking that the focus
// shows on the way), and three ways to move a card: the mouse, the keyboard and a finger.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir, prendreOnglet } from './outils-navigateur.mjs';
import { pngCarte } from './vmap-outils.mjs';
import { attente } from '../lenteur.mjs';

export const ATTENTE = attente(30000);
export const BUREAU = { viewport: { width: 1280, height: 800 } };
export const TELEPHONE = { viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true };

let navigateur;
const serveurs = [];

// One browser for the file, after the kinds its pages need are registered.
export function navigateurPour(...preparer) {
  before(async () => {
    for (const p of preparer) await p();
    navigateur = await lancerChromium();
  });
}
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

export async function ouvrir(html, contexte) {
  const s = await servir({ '/page.html': html, '/carte.png': { type: 'image/png', corps: pngCarte() } });
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, contexte);
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
  // The results form would open a window: it is switched off.
  await page.evaluate(() => {
    window.SendResults = () => {};
  });
  return { page, ctx, erreurs };
}

export const dialogueOuvert = (page) => page.evaluate(() => !!document.getElementById('FeedbackDialog')?.open);

// Where the focus stands and whether it shows: an outline of 2 px or the browser's own, or
// a ring (a box shadow spread of 2 px or more, unblurred) drawn on the element or inside it.
// A ring that fades in is read once its transition is over.
export const etatFocus = (page, selecteur) => page.evaluate(async (s) => {
  const el = document.activeElement;
  if (!el || el === document.body) return { ici: false, visible: true };
  const finies = el.getAnimations({ subtree: true }).filter((a) => Number.isFinite(a.effect?.getComputedTiming().endTime));
  await Promise.all(finies.map((a) => a.finished.catch(() => {})));
  const st = getComputedStyle(el);
  const anneau = (e) => /(^|,\s*)(rgba?\([^)]*\) )?0px 0px 0px ([2-9]|\d\d)/.test(getComputedStyle(e).boxShadow);
  const visible = (st.outlineStyle !== 'none' && parseFloat(st.outlineWidth) >= 2) || st.outlineStyle === 'auto'
    || anneau(el) || [...el.querySelectorAll('*')].some(anneau);
  return { ici: el.matches(s), visible, nom: el.id || el.className || el.tagName };
}, selecteur);

// Tab (or Shift+Tab towards an element before the focus) until `selecteur` has the focus;
// every element met on the way shows its focus.
export async function tabVers(page, selecteur) {
  const avant = await page.evaluate((s) => {
    const cible = document.querySelector(s);
    const ici = document.activeElement;
    if (!cible) return null;
    if (!ici || ici === document.body) return false;
    if (ici.matches(s)) return 'ici';
    return !!(cible.compareDocumentPosition(ici) & Node.DOCUMENT_POSITION_FOLLOWING);
  }, selecteur);
  assert.notEqual(avant, null, `${selecteur} is on the page`);
  if (avant === 'ici') {
    const etat = await etatFocus(page, selecteur);
    assert.ok(etat.visible, `the focus shows on ${etat.nom}`);
    return;
  }
  const touche = avant ? 'Shift+Tab' : 'Tab';
  for (let i = 0; i < 120; i++) {
    await page.keyboard.press(touche);
    const etat = await etatFocus(page, selecteur);
    assert.ok(etat.visible, `the focus shows on ${etat.nom}`);
    if (etat.ici) return;
  }
  assert.fail(`${selecteur} never takes the focus by ${touche}`);
}

// The best contrast, against the first opaque background around the focused element, of
// the colours of its focus ring drawn outside its border (a solid outline of 2 px or more,
// or an unblurred box shadow spread of 2 px or more); 0 without such a ring.
export const contrasteAnneau = (page) => page.evaluate(() => {
  const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
  const lum = ([r, g, b]) => {
    const l = (v) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    return 0.2126 * l(r) + 0.7152 * l(g) + 0.0722 * l(b);
  };
  const contraste = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
  const boite = document.activeElement;
  let fond = boite.parentElement;
  while (fond && (rgb(getComputedStyle(fond).backgroundColor)[3] ?? 1) === 0) fond = fond.parentElement;
  const derriere = rgb(fond ? getComputedStyle(fond).backgroundColor : 'rgb(255, 255, 255)');
  const st = getComputedStyle(boite);
  const couleurs = [];
  if (st.outlineStyle === 'solid' && parseFloat(st.outlineWidth) >= 2 && parseFloat(st.outlineOffset) >= 0) couleurs.push(st.outlineColor);
  const ombre = /^(rgba?\([^)]*\)) 0px 0px 0px (\d+)px/.exec(st.boxShadow);
  if (ombre && Number(ombre[2]) >= 2) couleurs.push(ombre[1]);
  return Math.max(0, ...couleurs.map((c) => contraste(rgb(c), derriere)));
});

export const centre = async (page, selecteur) => {
  const b = await page.locator(selecteur).first().boundingBox();
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
};

export async function glisserSouris(page, de, vers) {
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
export const PILOTES = {
  souris: {
    contexte: BUREAU,
    poser: (page, de, vers) => glisserSouris(page, de, vers),
    viser: (page, sel) => page.click(sel),
    presser: (page, sel) => page.click(sel),
    choisir: (page, sel, texte) => page.selectOption(sel, { label: texte }),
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
    viser: (page, sel) => tabVers(page, sel),
    presser: async (page, sel) => {
      await tabVers(page, sel);
      await page.keyboard.press('Enter');
    },
    // A closed list takes the option whose text is typed.
    choisir: async (page, sel, texte) => {
      await tabVers(page, sel);
      await page.keyboard.type(texte);
    },
    fermer: (page) => page.keyboard.press('Escape'),
  },
  doigt: {
    contexte: TELEPHONE,
    poser: async (page, de, vers) => {
      await page.tap(de);
      await page.tap(vers);
    },
    viser: (page, sel) => page.tap(sel),
    presser: (page, sel) => page.tap(sel),
    choisir: (page, sel, texte) => page.selectOption(sel, { label: texte }),
    fermer: (page) => page.tap('#FeedbackOKButton'),
  },
};

// Steps of a path, for any of the three ways: a control pressed; a text box reached (the
// focus taken as the pupil reaches it), its text typed over its own, then Enter when asked.
export const presser = (sel) => (page, p) => p.presser(page, sel);
export const taper = (sel, texte, entree = false) => async (page, p) => {
  await p.viser(page, sel);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(texte);
  if (entree) await page.keyboard.press('Enter');
};

export async function fermerSiOuvert(page, pilote) {
  if (!(await dialogueOuvert(page))) return;
  await pilote.fermer(page);
  await page.waitForFunction(() => !document.getElementById('FeedbackDialog').open, null, ATTENTE);
}

// One pupil path: moves [card, target, keyboard target] and checks, then the score.
export async function parcourir(page, pilote, etapes) {
  for (const e of etapes) {
    if (e === 'verifier') await pilote.presser(page, '#CheckButton1');
    else if (typeof e === 'function') await e(page, pilote);
    else await pilote.poser(page, ...e);
    await fermerSiOuvert(page, pilote);
  }
  await page.waitForFunction(() => Finished === true, null, ATTENTE).catch(async () => {
    assert.fail(`not finished, score ${await page.evaluate(() => Score)}`);
  });
  return page.evaluate(() => Score);
}

// A finger's drag through the DevTools protocol: touch events as a phone sends them.
export async function doigt(page) {
  const cdp = await page.context().newCDPSession(page);
  return (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
}
