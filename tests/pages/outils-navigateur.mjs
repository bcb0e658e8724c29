// Headless Chromium (Debian's) driven by playwright-core, and small local HTTP servers on
// 127.0.0.1 that serve generated pages and catch what they post.
import http from 'node:http';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const DRAPEAUX = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-sync',
  // The address bar's popup, loaded unseen in headless mode, animates its caret for as long
  // as the browser runs: about a third of a core per browser, taken from the pages under test.
  '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,PreloadTopChromeWebUI',
];

// Merges that list with Playwright's own, which Chromium would otherwise drop.
export const CHROMIUM = path.join(path.dirname(fileURLToPath(import.meta.url)), 'chromium.sh');

// Playwright gives each launch a fresh temporary profile (--user-data-dir).
export function lancerChromium() {
  return chromium.launch({ executablePath: CHROMIUM, args: DRAPEAUX, headless: true });
}

// Tabs a test file takes back between its launches: a fresh browser context and tab cost
// about half a CPU second (a renderer process to start), a tab taken back a sixth of that.
// Each launch's server has its own port, so its own origin and storage. A tab whose test
// changed more than its page (a fake clock, scripts run before each page, routes, a size, a
// DevTools session, another tab) is closed instead.
const reserves = new WeakMap();
const MARQUANTES = ['addInitScript', 'route', 'routeFromHAR', 'setViewportSize', 'emulateMedia', 'exposeFunction', 'exposeBinding', 'setExtraHTTPHeaders'];
export async function prendreOnglet(navigateur, options = {}) {
  if (!reserves.has(navigateur)) reserves.set(navigateur, new Map());
  const parOptions = reserves.get(navigateur);
  const cle = JSON.stringify(options);
  if (!parOptions.has(cle)) parOptions.set(cle, []);
  const libres = parOptions.get(cle);
  const repris = libres.pop();
  const vrai = repris?.vrai ?? await navigateur.newContext(options);
  const page = repris?.page ?? await vrai.newPage();
  const etat = repris?.etat ?? { change: false };
  etat.change = false;
  const marquer = (objet, noms) => {
    for (const nom of noms) {
      if (typeof objet[nom] !== 'function') continue;
      const propre = objet[nom].bind(objet);
      objet[nom] = (...args) => {
        etat.change = true;
        return propre(...args);
      };
    }
  };
  if (!repris) {
    marquer(page, MARQUANTES);
    marquer(page.clock, Object.getOwnPropertyNames(Object.getPrototypeOf(page.clock)).filter((n) => n !== 'constructor'));
    marquer(vrai, ['newCDPSession', 'newPage', 'addInitScript', 'route', 'grantPermissions', 'setGeolocation', 'setOffline', 'setExtraHTTPHeaders', 'addCookies']);
  }
  let rendu = false;
  const fermer = async () => {
    if (rendu) return;
    rendu = true;
    await page.removeAllListeners();
    if (!etat.change && !page.isClosed()) {
      try {
        await page.goto('about:blank', { timeout: 10000 });
        await page.mouse.move(0, 0);
        libres.push({ vrai, page, etat });
        return;
      } catch {
        // A page that would not leave: its context goes.
      }
    }
    await vrai.close();
  };
  const ctx = new Proxy(vrai, {
    get(cible, nom) {
      if (nom === 'close') return fermer;
      const v = cible[nom];
      return typeof v === 'function' ? v.bind(cible) : v;
    },
  });
  return { page, ctx };
}

// A server of fixed documents: { '/page.html': text or Buffer or {type, corps} }.
// Posted bodies are kept, in order, in `recus` (as text, and as bytes in `octets`).
export async function servir(documents) {
  const recus = [];
  const serveur = http.createServer((req, res) => {
    const chemin = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (req.method === 'POST') {
      const morceaux = [];
      req.on('data', (m) => morceaux.push(m));
      req.on('end', () => {
        const octets = Buffer.concat(morceaux);
        recus.push({ chemin, type: req.headers['content-type'], corps: octets.toString('utf8'), octets, entetes: req.headers });
        res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        res.end('<!DOCTYPE html><title>ok</title><p>ok</p>');
      });
      return;
    }
    // Browsers ask for it on their own; the answer "nothing" is not an error.
    if (chemin === '/favicon.ico') {
      res.writeHead(204);
      res.end();
      return;
    }
    const doc = documents[chemin];
    if (doc === undefined) {
      res.writeHead(404);
      res.end();
      return;
    }
    const { type, corps, entetes } =
      typeof doc === 'object' && !Buffer.isBuffer(doc) ? doc : { type: 'text/html; charset=utf-8', corps: doc };
    res.writeHead(200, { 'Content-Type': type, ...entetes });
    res.end(corps);
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const adresse = `http://127.0.0.1:${serveur.address().port}`;
  return { adresse, recus, documents, fermer: () => new Promise((r) => serveur.close(r)) };
}

// The browser build of scorm-again's SCORM 1.2 API (its exports name only the modules).
const SCORM12 = readFileSync(path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../node_modules/scorm-again/dist/scorm12.min.js'), 'utf8');

// A learning platform's page framing `adresse` under a SCORM 1.2 API. Every call is kept in
// `appels`; what the page set, by element, in `ecrit` (interactions are write-only there).
export const pageScorm = (adresse) => `<!DOCTYPE html><html><head><meta charset="utf-8"><title>LMS</title>
<script>${SCORM12}</script>
<script>
  window.API = new Scorm12API({ logLevel: 5 });
  window.appels = [];
  window.ecrit = {};
  for (const nom of ['LMSInitialize', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
    const propre = window.API[nom].bind(window.API);
    window.API[nom] = (...args) => {
      const resultat = propre(...args);
      if (nom === 'LMSSetValue') window.ecrit[args[0]] = String(args[1]);
      window.appels.push({ nom, args: args.map(String), resultat: String(resultat), erreur: String(window.API.LMSGetLastError()) });
      return resultat;
    };
  }
</script></head><body><iframe id="exo" src="${adresse}" style="width:900px;height:700px"></iframe></body></html>`;

// axe-core as a script the browser keeps: a page given its half a megabyte of text compiles it
// anew each time (about two seconds a page), a page that loads it from a cached address
// takes the compiled code the browser kept. Served at '/axe.js'; `axeDans` adds it to a page.
const AXE_SOURCE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../node_modules/axe-core/axe.min.js');
export const documentAxe = () => ({
  type: 'text/javascript; charset=utf-8', corps: readFileSync(AXE_SOURCE), entetes: { 'Cache-Control': 'max-age=86400' },
});
export async function axeDans(page, adresse) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ url: `${adresse}/axe.js` });
}

// Playwright's own helper script enters a page the first time a wait or a locator needs it:
// about a tenth of a CPU second a page load. A condition that already holds, or a button
// pressed at its place with the mouse, goes without it.
export async function attendreQue(page, condition, arg, options) {
  if (!(await page.evaluate(condition, arg))) await page.waitForFunction(condition, arg, options);
}

// A pupil's click at the middle of `selecteur`'s element where it stands in the window, once
// it has stopped moving (a box may still be sliding in), and on it, not on what covers it;
// false when it is not there to be clicked.
export async function cliquer(page, selecteur) {
  const centre = await page.evaluate(async (s) => {
    const image = () => new Promise((r) => requestAnimationFrame(r));
    let avant = null;
    for (let i = 0; i < 120; i++) {
      const el = document.querySelector(s);
      if (!el || !el.getClientRects().length || getComputedStyle(el).visibility !== 'visible') return null;
      const r = el.getBoundingClientRect();
      if (r.bottom <= 0 || r.top >= innerHeight || r.right <= 0 || r.left >= innerWidth) return null;
      const c = { x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height };
      if (avant && ['x', 'y', 'w', 'h'].every((k) => avant[k] === c[k])) {
        return el.contains(document.elementFromPoint(c.x, c.y)) ? c : null;
      }
      avant = c;
      await image();
    }
    return null;
  }, selecteur);
  if (!centre) return false;
  await page.mouse.click(centre.x, centre.y);
  return true;
}

// Holds a card by finger or mouse from `depart` down to `bas` (at the window's bottom edge),
// then waits until the page either stands still at its end `fin` (the same place at two looks
// a tenth of a second apart, while it scrolls every frame) or runs on past it; answers scrollY.
export async function tenirAuBordBas(page, ctx, moyen, depart, bas, fin, attente) {
  if (moyen === 'doigt') {
    const cdp = await ctx.newCDPSession(page);
    const toucher = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
    await toucher('touchStart', depart);
    await toucher('touchMove', { x: depart.x, y: depart.y + 20 });
    await toucher('touchMove', bas);
  } else {
    await page.mouse.move(depart.x, depart.y);
    await page.mouse.down();
    await page.mouse.move(bas.x, bas.y, { steps: 5 });
  }
  await page.waitForFunction((f) => {
    const y = scrollY;
    const immobile = window.__dernierY === y;
    window.__dernierY = y;
    return (immobile && y >= f - 1) || y > f + 100;
  }, fin, { ...attente, polling: 100 });
  return page.evaluate(() => scrollY);
}

// WCAG's contrast ratio of two colours, each a computed "rgb(…)"/"rgba(…)" text or [r, g, b].
export function contraste(a, b) {
  const lum = (c) => {
    const [r, g, bl] = (Array.isArray(c) ? c : c.match(/[\d.]+/g).slice(0, 3).map(Number)).map((v) => {
      const x = v / 255;
      return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [h, l] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (h + 0.05) / (l + 0.05);
}
