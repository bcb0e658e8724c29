// Every control a pupil reaches on every page format, in English, French and Arabic, has a
// name a screen reader can say: words in the page's language, telling what it does and to
// what (never a number, an arrow or a file name; two controls share a name only when they
// do the same). axe-core's naming rules run on the same pages.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir, documentAxe, axeDans, attendreQue } from './outils-navigateur.mjs';
import { preparerTout, modelesDeChaqueFormat, documentsDe, genererPage, enLangue } from './toutes-pages.mjs';
import { TEXTES_PAGE } from '../../web/src/moteur/langue-page.js';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
const LANGUES = ['en', 'fr', 'ar'];
const REGLES_NOMS = ['button-name', 'input-button-name', 'label', 'select-name', 'image-alt', 'link-name',
  'aria-input-field-name', 'aria-command-name', 'aria-toggle-field-name', 'role-img-alt', 'svg-img-alt'];
let navigateur;
let serveur;
const pages = [];

before(async () => {
  await preparerTout();
  const documents = { '/carte.png': documentsDe('')['/carte.png'], '/axe.js': documentAxe() };
  for (const code of LANGUES) {
    for (const e of modelesDeChaqueFormat()) {
      const nom = `/${code}-${e.cle}-${e.format}.html`;
      const m = enLangue(e.modele, e.cle, code);
      // The navigation bar as a unit shows it: back, contents, next exercise.
      Object.assign(m.g, { 'include-back': '1', 'include-contents': '1', 'contents-url': 'index.htm', 'include-next-ex': '1' });
      for (const k of ['jq', 'jc', 'jx', 'jm', 'jw', 'jtl']) if (m[k]) m[k]['next-ex-url'] = 'suite.htm';
      documents[nom] = documentsDe(genererPage({ cle: e.cle, modele: m }))['/page.html'];
      pages.push({ nom, code, cle: e.cle, format: e.format });
    }
  }
  serveur = await servir(documents);
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
});

// Each control the Tab key or a pointer reaches, with the name Chromium gives it and what it
// does (its address, its handler or its id's family), read from the accessibility tree.
async function controles(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const liste = [];
    for (const n of nodes) {
      if (n.ignored || !n.backendDOMNodeId) continue;
      const focusable = (n.properties || []).some((p) => p.name === 'focusable' && p.value.value);
      const role = n.role?.value;
      if (!focusable || ['RootWebArea', 'dialog', 'generic', 'region', 'main', 'paragraph', 'StaticText'].includes(role)) continue;
      const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: n.backendDOMNodeId });
      const { result } = await cdp.send('Runtime.callFunctionOn', {
        objectId: object.objectId,
        returnByValue: true,
        functionDeclaration: `function () {
          const r = this.getClientRects().length > 0 && getComputedStyle(this).visibility !== 'hidden';
          const action = this.getAttribute('href') || this.getAttribute('onclick') || '';
          const carte = this.querySelector('.TlCarte, .Texte');
          const porte = carte ? carte.textContent.replace(/\\s+/g, ' ').trim() : '';
          return { vu: r, action, porte, id: this.id || '', balise: this.tagName.toLowerCase(), html: this.outerHTML.slice(0, 120) };
        }`,
      });
      if (result.value.vu) liste.push({ role, nom: String(n.name?.value ?? '').trim(), ...result.value });
    }
    return liste;
  } finally {
    await cdp.detach();
  }
}

const ANGLAIS = new Set([...Object.values(TEXTES_PAGE.en).map((t) => t.replace(/\{\d\}/g, '').trim()), 'Index']);

function fautes(p, liste) {
  const f = [];
  const vus = new Map();
  for (const c of liste) {
    // A grid's cells are told apart by their row and column; their letter is their name.
    if (c.role === 'gridcell') continue;
    const ou = `${p.code} ${p.cle} ${p.format} ${c.role} «${c.nom}» ${c.html}`;
    // A sentence's full stop, moved or clicked as one of its pieces, is named by itself.
    if (!/\p{L}/u.test(c.nom) && !/^\p{P}$/u.test(c.nom)) f.push(`${ou}: no words`);
    else if (/^[\w-]+\.(png|jpe?g|gif|svg|webp|mp3|ogg|wav)$/i.test(c.nom)) f.push(`${ou}: a file name`);
    else if (p.code !== 'en' && ANGLAIS.has(c.nom)) f.push(`${ou}: English`);
    // A caption's decoration ("? Lyon") is not read before what the control names.
    else if (/^[^\p{L}\p{N}\s]+\s+\p{L}/u.test(c.nom)) f.push(`${ou}: decoration read first`);
    // A place or line holding a card says which card.
    if (c.porte && !c.nom.includes(c.porte)) f.push(`${ou}: does not name «${c.porte}»`);
    // Controls that do different things say which: one name, one action.
    const meme = vus.get(c.nom);
    if (meme && (meme.action === '' || meme.action !== c.action)) f.push(`${ou}: named as ${meme.html}`);
    if (!meme) vus.set(c.nom, c);
  }
  return f;
}

test('every control a pupil reaches says what it does and to what, in the page\'s language, in every format', async () => {
  const manques = [];
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  try {
    let suivante = 0;
    await Promise.all(Array.from({ length: 3 }, async () => {
      const page = await ctx.newPage();
      while (suivante < pages.length) {
        const p = pages[suivante++];
        await page.goto(serveur.adresse + p.nom);
        await attendreQue(page, () => document.readyState === 'complete', null, ATTENTE);
        await axeDans(page, serveur.adresse);
        manques.push(...fautes(p, await controles(page)));
        // Pictures too: a picture is named by what it shows, not by its file.
        const images = await page.$$eval('img', (is) => is.map((i) => i.getAttribute('alt') ?? ''));
        for (const a of images) if (/^[\w-]+\.(png|jpe?g|gif|svg|webp)$/i.test(a)) manques.push(`${p.code} ${p.cle} ${p.format} img alt «${a}»`);
        const axe = await page.evaluate(async (regles) => {
          const res = await window.axe.run(document, { runOnly: regles, resultTypes: ['violations'] });
          return res.violations.flatMap((v) => v.nodes.map((n) => `${v.id} ${n.target.join(' ')}`));
        }, REGLES_NOMS);
        for (const v of axe) manques.push(`${p.code} ${p.cle} ${p.format} axe ${v}`);
      }
    }));
  } finally {
    await ctx.close();
  }
  assert.deepEqual(manques.sort(), []);
});
