// The drag pages without a mouse, shared by their browser tests: one Chromium, the pages
// served with the map picture, Tab until an element has the focus (checking that the focus
// shows on the way), and three ways to move a card: the mouse, the keyboard and a finger.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { pngCarte } from './vmap-outils.mjs';

export const ATTENTE = { timeout: 30000 };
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
  const ctx = await navigateur.newContext(contexte);
  const page = await ctx.newPage();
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

// Tab (or Shift+Tab towards an element before the focus) until `selecteur` has the focus;
// every element met on the way shows its focus.
export async function tabVers(page, selecteur) {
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
    fermer: (page) => page.tap('#FeedbackOKButton'),
  },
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
