// Start of a page: globals, guard and menu bar only under the host; the host's close request.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { lancerPage } from '../../web/src/hote/page.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { RACCOURCIS } from '../../web/src/hote/declencheur.js';
import { brancherFactices, debrancherTout, retirerHote } from './aides/hote-factice.js';

afterEach(() => {
  retirerHote();
  debrancherTout();
});

const EDITEUR = '<body><div class="barre"></div><textarea></textarea></body>';
const ACCUEIL = '<body><main><h1>Velmora</h1></main></body>';

function ouvrir(html, { hote = true, type, userAgent, fichier, url = 'http://localhost/page.html' } = {}) {
  const options = { url, runScripts: 'outside-only' };
  if (userAgent) options.resources = { userAgent };
  const w = new JSDOM(html, options).window;
  if (hote) w.__vmCadre = Object.freeze({ invoquer: async () => null });
  if (type) w.TYPE = type;
  let fenetre = w;
  if (fichier) w.__VM_FICHIER = fichier;
  if (fichier && !url.includes('?f=')) {
    w.__sorties = [];
    // jsdom does not navigate: the page is seen through a window whose location and stop
    // note where it sends itself instead.
    fenetre = Object.create(w, {
      location: { value: { href: url, replace: (a) => w.__sorties.push(a) } },
      stop: { value: () => w.__sorties.push('stop') },
      document: { value: w.document },
      navigator: { value: w.navigator },
    });
  }
  const menus = [];
  const configures = [];
  brancherFactices({
    Defauts: { definirCfgUtilisateur: (c) => configures.push(c) },
    IA: { NIVEAUX: [] },
    construireMenu: (t, options) => menus.push([t, options]),
  });
  const page = lancerPage(fenetre, GROUPES);
  const ordre = [];
  w.document.addEventListener('DOMContentLoaded', () => ordre.push(`page (${menus.length} barre)`));
  const charge = new Promise((r) => w.addEventListener('load', r));
  return { w, page, menus, configures, ordre, charge };
}

const F5 = (w) => {
  const e = new w.KeyboardEvent('keydown', { key: 'F5', bubbles: true, cancelable: true });
  w.document.body.dispatchEvent(e);
  return e.defaultPrevented;
};

test('an editor page under the host gets hp, __vmMenu, vmMoteur, the guard and its menu bar', async () => {
  const { w, menus, configures, ordre, charge } = ouvrir(EDITEUR, { type: 'jtl' });
  assert.deepEqual(configures, ['/user/english8.cfg']);
  for (const membre of ['ouvrirFichier', 'enregistrer', 'lire', 'cfgEnregistrer', 'log', 'onMenu', 'info', 'fermer']) {
    assert.equal(typeof w.hp[membre], 'function', membre);
  }
  assert.equal(typeof w.__vmMenu, 'function');
  assert.deepEqual(Object.keys(w.vmMoteur).sort(), ['Buffer', 'Defauts', 'IA', 'TYPES']);
  assert.equal(typeof w.vmMoteur.Buffer.from, 'function');
  assert.equal(F5(w), true);

  await charge;
  assert.equal(menus.length, 1);
  const [type, options] = menus[0];
  assert.equal(type, 'jtl');
  assert.deepEqual(options.raccourcis, RACCOURCIS);
  // The bar is built before the page's own start-up.
  assert.deepEqual(ordre, ['page (1 barre)']);

  // The bar's dispatcher and the host's close request reach the same handlers.
  const recus = [];
  w.hp.onMenu((...args) => recus.push(['base', ...args]));
  w.hp.onMenu((...args) => recus.push(['autre', ...args]));
  await options.declencher({ canal: 'creer', args: ['jmh'] });
  assert.equal(w.eval("window.__vmMenu && window.__vmMenu('enregistrer-puis-fermer')"), undefined);
  assert.deepEqual(recus, [
    ['base', 'creer', 'jmh'],
    ['autre', 'creer', 'jmh'],
    ['base', 'enregistrer-puis-fermer'],
    ['autre', 'enregistrer-puis-fermer'],
  ]);
});

test('the home page has the guard and the globals but no menu bar; nor has a page without TYPE', async () => {
  for (const [html, type] of [[ACCUEIL, 'jquiz'], [EDITEUR, undefined]]) {
    const { w, menus, charge } = ouvrir(html, { type });
    assert.equal(typeof w.hp, 'object');
    assert.equal(typeof w.__vmMenu, 'function');
    assert.equal(F5(w), true);
    await charge;
    assert.deepEqual(menus, []);
  }
});

test('outside the host: no hp, no __vmMenu, no vmMoteur, no guard, no menu bar', async () => {
  const { w, page, menus, configures, charge } = ouvrir(EDITEUR, { hote: false, type: 'jquiz' });
  assert.equal(page.hote, false);
  assert.equal(w.hp, undefined);
  assert.equal(w.__vmMenu, undefined);
  assert.equal(w.vmMoteur, undefined);
  assert.equal(F5(w), false);
  // The host's close script does nothing on such a page.
  assert.equal(w.eval("window.__vmMenu && window.__vmMenu('enregistrer-puis-fermer')"), undefined);
  // The user configuration is taken over all the same.
  assert.deepEqual(configures, ['/user/english8.cfg']);
  await charge;
  assert.deepEqual(menus, []);
});

test('the Android flag needs the host and "android" in the user agent, any case; the recogniser copy only the agent', () => {
  const cas = [
    // host, user agent, Android flag, hp.copierMoteurOral
    [true, 'Mozilla/5.0 (Linux; ANDROID 14) Velmora', true, false],
    [true, 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit', false, true],
    [false, 'Mozilla/5.0 (Linux; Android 14)', false, false],
    [false, 'Mozilla/5.0 (X11; Linux x86_64)', false, true],
  ];
  for (const [hote, userAgent, android, copie] of cas) {
    const { page } = ouvrir(ACCUEIL, { hote, userAgent });
    assert.equal(page.android, android, userAgent);
    assert.equal(page.hp.copierMoteurOral, copie, userAgent);
  }
});

test('the load that only puts the file into the address starts nothing of the editor', async () => {
  const { w, page, menus, charge } = ouvrir(EDITEUR, { type: 'jquiz', fichier: '/cours/q.jqz' });
  assert.deepEqual(w.__sorties, ['stop', 'http://localhost/page.html?f=%2Fcours%2Fq.jqz']);
  assert.equal(page.recharge, true);
  for (const globale of ['hp', '__vmMenu', 'vmMoteur']) assert.equal(globale in w, false, globale);
  await charge;
  assert.equal(menus.length, 0);

  // The load that carries f starts normally.
  const suivante = ouvrir(EDITEUR, { type: 'jquiz', fichier: '/cours/q.jqz', url: 'http://localhost/page.html?f=%2Fcours%2Fq.jqz' });
  assert.equal(suivante.w.location.href, 'http://localhost/page.html?f=%2Fcours%2Fq.jqz');
  assert.equal(typeof suivante.w.hp, 'object');
  await suivante.charge;
  assert.equal(suivante.menus.length, 1);
});
