// Pages switched to a pupil language speak it throughout: an Arabic quiz, gap-fill and
// timeline are marked Arabic and right to left, and no English or French text of the
// engine's own tables is left on them, at load or along a pupil's path.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { preparerTout, modelesDeChaqueFormat, avecLesDeuxFrises, enLangue as textesDe, finirPage, documentsDe, genererPage, textesDeLaLangue } from './toutes-pages.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { textesEleves, consigneRemplacable, CONSIGNES, AJOUTS, estTexte, LISTE } from '../../web/src/moteur/langues.js';
import { lireCfg, CHEMIN_BASE } from '../../web/src/moteur/defauts.js';
import { TEXTES_PAGE } from '../../web/src/moteur/langue-page.js';
import { CONSIGNES_FORMATS } from '../../web/src/moteur/consignes-formats.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
const SECTIONS = { jquiz: ['jq', 'jquiz'], jcloze: ['jc', 'jcloze'], jtl: ['jtl', 'jtl'], jmatch: ['jm', 'jmatch'], jmix: ['jx', 'jmix'] };
let navigateur;
let serveur;
const pages = [];

// The language switch as the editor applies it: stock instructions replaced, the rest always.
function enLangue(m, cle, code) {
  const [propre, section] = SECTIONS[cle];
  const t = textesEleves(code, section);
  for (const [k, v] of Object.entries(t.sec)) {
    if (CONSIGNES.includes(k) && !consigneRemplacable(m[propre][k], t.defauts)) continue;
    m[propre][k] = v;
  }
  Object.assign(m.g, t.g);
  return m;
}

function modeles() {
  const quiz = TYPES.jquiz.modeleVide();
  quiz.titre = 'العواصم';
  quiz.questions = [{ texte: 'ما عاصمة فرنسا؟', indice: '', categorie: '', poids: '100', fixe: false, type: '1', toutSelectionner: true,
    reponses: [{ texte: 'ليون', feedback: '', correct: false, pct: '0', mc: true }, { texte: 'باريس', feedback: '', correct: true, pct: '100', mc: true }] }];
  const trous = TYPES.jcloze.modeleVide();
  trous.titre = 'القطة';
  trous.texte = 'القطة [[تنام]] في [[الشمس]].';
  const frise = TYPES.jtl.modeleVide();
  frise.titre = 'التاريخ';
  frise.evenements = [['1900', 'أ'], ['1950', 'ب'], ['2000', 'ج']].map(([date, label]) => ({ date, label, image: null, son: null, ordre: 0 }));
  return { jquiz: quiz, jcloze: trous, jtl: frise };
}

// Every English and French text the engine's tables give a page: the base file's and the
// French file's, the program's own, the timeline's and the page scripts' own.
function textesInterdits() {
  const textes = new Set();
  const ajouter = (v) => {
    if (typeof v === 'string' && /\p{L}{2}/u.test(v)) textes.add(v.trim());
  };
  const base = lireCfg(CHEMIN_BASE);
  for (const section of Object.values(base)) for (const [k, v] of Object.entries(section)) if (estTexte(k, v)) ajouter(v);
  for (const code of ['en', 'fr']) {
    for (const section of ['jquiz', 'jcloze', 'jtl']) {
      const t = textesEleves(code, section);
      Object.values(t.sec).forEach(ajouter);
      Object.values(t.g).forEach(ajouter);
    }
    for (const section of Object.values(AJOUTS[code])) Object.values(section).forEach(ajouter);
    Object.values(TEXTES_PAGE[code]).forEach((t) => ajouter(t.replace(/\{\d\}.*$/, '')));
    Object.values(CONSIGNES_FORMATS[code]).forEach(ajouter);
  }
  // Marks that every language shares are no English.
  for (const commun of ['OK']) textes.delete(commun);
  return [...textes].map((t) => t.replace(/\[n\]/g, '').trim()).filter((t) => /\p{L}{2}/u.test(t));
}

before(async () => {
  await preparerTout();
  const documents = {};
  for (const [cle, m] of Object.entries(modeles())) {
    for (const look of ['tuiles', 'classique']) {
      m.g['page-look'] = look;
      const nom = `/${cle}-${look}.html`;
      documents[nom] = integrerPlayer(TYPES[cle].genererHtm(enLangue(structuredClone(m), cle, 'ar')));
      pages.push({ cle, look, nom });
    }
  }
  // German pages whose scripts name their own controls; a French quiz set right to left.
  const paires = [['Frankreich', 'Paris'], ['Italien', 'Rom'], ['Spanien', 'Madrid']].map(([g, d]) => ({ g, gfixe: false, d, dfixe: false }));
  for (const format of ['jmem', 'cartes']) {
    const m = TYPES.jmatch.modeleVide();
    Object.assign(m, { titre: 'Hauptstädte', paires: structuredClone(paires), format });
    documents[`/de-${format}.html`] = integrerPlayer(TYPES.jmatch.genererHtm(enLangue(m, 'jmatch', 'de')));
  }
  const lignes = TYPES.jmix.modeleVide();
  Object.assign(lignes, { titre: 'Gespräch', format: 'lignes', segments: ['Hallo!', 'Wie geht es?', 'Gut, danke.'], alternatives: [] });
  documents['/de-lignes.html'] = integrerPlayer(TYPES.jmix.genererHtm(enLangue(lignes, 'jmix', 'de')));
  const frise = modeles().jtl;
  documents['/de-jtl.html'] = integrerPlayer(TYPES.jtl.genererHtm(enLangue(frise, 'jtl', 'de')));
  // The find-it gap-fill, whose Solution button has no key of its own in the gap-fill texts.
  for (const code of ['ar', 'de']) {
    const trouver = Object.assign(modeles().jcloze, { format: 'fia', texte: code === 'ar' ? 'القطة [[تنام|تأكل]] في [[الشمس|البيت]].' : 'Die Katze [[schläft|isst]] in der [[Sonne|Haus]].' });
    documents[`/${code}-fia.html`] = integrerPlayer(TYPES.jcloze.genererHtm(enLangue(trouver, 'jcloze', code)));
  }
  pages.push({ cle: 'jcloze', look: 'fia', nom: '/ar-fia.html' });
  const quiz = enLangue(modeles().jquiz, 'jquiz', 'fr');
  Object.assign(quiz, { titre: 'Les capitales' });
  Object.assign(quiz.questions[0], { texte: 'Quelle est la capitale de la France ?' });
  quiz.questions[0].reponses.forEach((r, i) => { r.texte = ['Lyon', 'Paris'][i]; });
  quiz.g['process-for-rtl'] = '1';
  documents['/fr-rtl.html'] = integrerPlayer(TYPES.jquiz.genererHtm(quiz));
  // Two-question quizzes, Arabic and French, for the previous and next arrows.
  for (const code of ['ar', 'fr']) {
    const q = enLangue(modeles().jquiz, 'jquiz', code);
    if (code === 'fr') {
      q.titre = 'Les capitales';
      q.questions[0].texte = 'Quelle est la capitale de la France ?';
      q.questions[0].reponses.forEach((r, i) => { r.texte = ['Lyon', 'Paris'][i]; });
    }
    q.questions.push({ ...structuredClone(q.questions[0]), texte: code === 'fr' ? 'Quelle est la capitale de l’Italie ?' : 'ما عاصمة إيطاليا؟' });
    documents[`/${code}-fleches.html`] = integrerPlayer(TYPES.jquiz.genererHtm(q));
  }
  serveur = await servir(documents);
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
});

// What a pupil reads or hears: the text shown, and the names and hints of the controls.
const texteLu = () => [
  document.title,
  document.body.innerText,
  ...[...document.querySelectorAll('[title], [aria-label], [placeholder], input[type="button"], input[type="submit"]')]
    .flatMap((e) => [e.getAttribute('title'), e.getAttribute('aria-label'), e.getAttribute('placeholder'), e.value]),
].filter(Boolean).join('\n');

test('Arabic quiz, gap-fill and timeline pages: Arabic, right to left, with no English or French text left', async () => {
  const interdits = textesInterdits();
  assert.ok(interdits.includes('Check') && interdits.includes('Vérifier') && interdits.includes('Dark mode'), 'the tables are read');
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  const restes = [];
  let boutonsTheme = 0;
  try {
    for (const p of pages) {
      await page.goto(serveur.adresse + p.nom);
      await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
      const racine = await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir, getComputedStyle(document.body).direction]);
      assert.deepEqual(racine, ['ar', 'rtl', 'rtl'], p.nom);
      // The theme button sits where the lines start: on the right.
      const theme = await page.evaluate(() => {
        const r = document.getElementById('vmTheme')?.getBoundingClientRect();
        return r ? r.x > innerWidth / 2 : null;
      });
      assert.notEqual(theme, false, `${p.nom}: theme button on the left`);
      if (theme) boutonsTheme++;
      const lus = [await page.evaluate(texteLu)];
      // A pupil's path: Finish before the end (its warning), then again (the score).
      for (let i = 0; i < 2; i++) {
        const fin = page.locator('#FinishButton');
        if (!(await fin.isVisible())) break;
        await fin.click();
        await page.waitForFunction(() => document.getElementById('FeedbackDialog')?.open, null, ATTENTE);
        lus.push(await page.evaluate(texteLu));
        await page.locator('#FeedbackOKButton').click();
      }
      const tout = lus.join('\n');
      for (const t of interdits) if (tout.includes(t)) restes.push(`${p.nom}: « ${t} »`);
    }
  } finally {
    await ctx.close();
  }
  assert.deepEqual(restes, []);
  assert.deepEqual(erreurs, []);
  assert.ok(boutonsTheme > 0, 'a look with the theme button');
});

test('German pages name their own controls in German; the right-to-left setting turns a French page', async () => {
  const de = TEXTES_PAGE.de;
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  const ouvrir = async (nom) => {
    await page.goto(serveur.adresse + nom);
    await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
  };
  const attributs = (sel, nom) => page.$$eval(sel, (els, n) => els.map((e) => e.getAttribute(n)), nom);
  try {
    await ouvrir('/de-jmem.html');
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ['de', '']);
    const noms = await attributs('#MemGrille .CardStyle', 'aria-label');
    assert.deepEqual(noms, noms.map((_, i) => de.carte.replace('{0}', i + 1)));
    // A card face up is named by its face.
    await page.locator('#MemGrille .CardStyle').first().click();
    const face = page.locator('#MemGrille .CardStyle').first();
    assert.equal(await face.getAttribute('aria-label'), null);
    assert.match(await face.innerText(), /\p{L}/u);
    assert.deepEqual(await attributs('#vmTheme', 'aria-label'), [de.sombre]);
    assert.equal(await page.locator('#Instructions').innerText(), CONSIGNES_FORMATS.de.consigneMemoire);

    await ouvrir('/de-cartes.html');
    assert.deepEqual(await attributs('#BoutonRevoir, #BoutonRetourner, #BoutonSavais, #BoutonRecommencer', 'aria-label'),
      [de.revoir, de.espace, de.savais, de.recommencer]);
    assert.equal(await page.locator('#Instructions').innerText(), CONSIGNES_FORMATS.de.consigneCartes);

    await ouvrir('/de-lignes.html');
    const fleches = await attributs('#Lignes button', 'aria-label');
    assert.ok(fleches.length >= 4, String(fleches));
    // Each arrow names the line it moves.
    const lignes = await page.$$eval('#Lignes li .Texte', (els) => els.map((e) => e.textContent.trim()));
    assert.deepEqual([...new Set(fleches)].sort(), lignes.flatMap((l) => [de.descendre, de.monter].map((m) => m.replace('{0}', l))).sort());

    await ouvrir('/de-jtl.html');
    // The move buttons and the places name the card on them.
    const etiquettes = await page.$$eval('li.Ligne div.TlCarte', (els) => els.map((e) => e.textContent.trim()));
    assert.deepEqual([...new Set(await attributs('.TlDeplacer', 'aria-label'))].sort(),
      etiquettes.flatMap((e) => [de.apres, de.avant].map((m) => m.replace('{0}', e))).sort());
    assert.equal(await page.locator('li.Ligne').first().getAttribute('aria-label'),
      de.place.replace('{0}', '1').replace('{1}', '3').replace('{2}', '1900').replace('{3}', etiquettes[0]));

    await ouvrir('/de-fia.html');
    assert.equal(await page.locator('#SolutionButton').innerText(), textesEleves('de', 'jmatch').sec['solution-caption']);

    await ouvrir('/fr-rtl.html');
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ['fr', 'rtl']);
  } finally {
    await ctx.close();
  }
});

test('The quiz arrow pointing towards the reading start goes back: right to left, the right one', async () => {
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  try {
    for (const [code, largeur] of [['ar', 1280], ['fr', 1280], ['ar', 375], ['fr', 375]]) {
      await page.setViewportSize({ width: largeur, height: 800 });
      await page.goto(serveur.adresse + `/${code}-fleches.html`);
      await page.waitForFunction(() => typeof CurrQ === 'number' && document.readyState === 'complete', null, ATTENTE);
      // Each button's drawn arrow, from left to right on the screen.
      const boutons = await page.evaluate(() => ['PrevQButton', 'NextQButton']
        .map((id) => {
          const b = document.getElementById(id);
          return { id, x: b.getBoundingClientRect().x, fleche: getComputedStyle(b, '::before').content };
        })
        .sort((a, b) => a.x - b.x));
      assert.deepEqual(boutons.map((b) => b.fleche), ['"\u25C0"', '"\u25B6"'], `${code} ${largeur}`);
      const [gauche, droite] = boutons.map((b) => page.locator('#' + b.id));
      const [suivant, precedent] = code === 'ar' ? [gauche, droite] : [droite, gauche];
      await suivant.click();
      assert.equal(await page.evaluate(() => CurrQ), 1, `${code} ${largeur}: forward`);
      await precedent.click();
      assert.equal(await page.evaluate(() => CurrQ), 0, `${code} ${largeur}: back`);
    }
  } finally {
    await ctx.close();
  }
});

test('Every pupil language has the page scripts’ texts and the program’s own: a page names its controls in its pupil language whatever the interface language; every table is whole', async () => {
  const en = TEXTES_PAGE.en;
  const marques = (t) => (t.match(/\{\d\}/g) || []).sort();
  for (const [code, t] of Object.entries(TEXTES_PAGE)) {
    assert.deepEqual(Object.keys(t).sort(), Object.keys(en).sort(), code);
    for (const k of Object.keys(en)) assert.deepEqual(marques(t[k]), marques(en[k]), `${code} ${k}`);
  }
  // The pupil language's own texts win over the interface language's.
  globalThis.VM_LANGUE = { langue: () => 'de' };
  try {
    const da = textesEleves('da', 'jquiz').sec;
    for (const [k, v] of Object.entries(AJOUTS.da.jquiz)) assert.equal(da[k], v, k);
    assert.equal(da['show-answer-caption'], 'Vis svaret');
    assert.equal(textesEleves('fr', 'jquiz').sec['finish-caption'], AJOUTS.fr.jquiz['finish-caption']);
  } finally {
    delete globalThis.VM_LANGUE;
  }
  const paires = [['Sverige', 'Stockholm'], ['Norge', 'Oslo'], ['Danmark', 'Köpenhamn']].map(([g, d]) => ({ g, gfixe: false, d, dfixe: false }));
  const documents = {};
  // [interface language, the language of the page scripts' texts]: the pupil's, always.
  const cas = [['de', 'sv'], ['fr', 'sv'], [null, 'sv'], ['ko', 'sv']];
  for (const [interfaceL] of cas) {
    globalThis.VM_LANGUE = interfaceL ? { langue: () => interfaceL } : undefined;
    try {
      // The switch to Swedish, made in that interface language.
      const memoire = enLangue(Object.assign(TYPES.jmatch.modeleVide(), { titre: 'Huvudstäder', paires: structuredClone(paires), format: 'jmem' }), 'jmatch', 'sv');
      const frise = enLangue(modeles().jtl, 'jtl', 'sv');
      documents[`/sv-jmem-${interfaceL}.html`] = integrerPlayer(TYPES.jmatch.genererHtm(memoire));
      documents[`/sv-jtl-${interfaceL}.html`] = integrerPlayer(TYPES.jtl.genererHtm(frise));
    } finally {
      delete globalThis.VM_LANGUE;
    }
  }
  const s = await servir(documents);
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  const attributs = (sel, nom) => page.$$eval(sel, (els, n) => [...new Set(els.map((e) => e.getAttribute(n)))], nom);
  try {
    for (const [interfaceL, attendu] of cas) {
      const t = TEXTES_PAGE[attendu];
      await page.goto(`${s.adresse}/sv-jmem-${interfaceL}.html`);
      await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'sv');
      assert.deepEqual(await attributs('#vmTheme', 'aria-label'), [t.sombre], String(interfaceL));
      // The format's instruction is Swedish whatever the interface language.
      assert.equal(await page.locator('#Instructions').innerText(), CONSIGNES_FORMATS.sv.consigneMemoire, String(interfaceL));
      assert.equal(await page.locator('#MemGrille .CardStyle').first().getAttribute('aria-label'), t.carte.replace('{0}', '1'));
      await page.goto(`${s.adresse}/sv-jtl-${interfaceL}.html`);
      await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
      const etiquettes = await page.$$eval('li.Ligne div.TlCarte', (els) => els.map((e) => e.textContent.trim()));
      assert.deepEqual((await attributs('.TlDeplacer', 'aria-label')).sort(),
        etiquettes.flatMap((e) => [t.apres, t.avant].map((m) => m.replace('{0}', e))).sort(), String(interfaceL));
      // The timeline's own texts are Swedish whatever the interface language.
      const frise = textesEleves('sv', 'jtl').sec;
      assert.equal(await page.locator('#FinishButton').innerText(), frise['finish-caption'], String(interfaceL));
      // Read in order (the editor's first mode), it has the read timeline's own instruction.
      assert.equal(await page.locator('#Instructions').innerText(), CONSIGNES_FORMATS.sv.consigneDecouverte, String(interfaceL));
    }
  } finally {
    await ctx.close();
    await s.fermer();
  }
});

test('Crossword and word-search grids read in their words\' direction on a right-to-left page; a word search is filled from its words\' alphabet', async () => {
  const grille = (...lignes) => lignes.map((l) => [...l].map((x) => (x === '.' ? '' : x)));
  const documents = {};
  // [words, direction the grid must read in]
  const cas = [['latin', grille('CHAT', 'H...', 'I...', 'E...', 'N...'), 'ltr'], ['arabe', grille('كتاب', 'ل...', 'م...'), 'rtl']];
  // Each script's letters a word search's filler comes from.
  const ALPHABETS = { latin: /^[A-Z]$/, arabe: /^\p{Script=Arabic}$/u };
  for (const [nom, g] of cas) {
    for (const format of Object.keys(TYPES.jcross.FORMATS)) {
      const m = Object.assign(TYPES.jcross.modeleVide(), { titre: 'Grille', format, grille: structuredClone(g) });
      m.g['process-for-rtl'] = '1';
      documents[`/${nom}-${format}.html`] = integrerPlayer(TYPES.jcross.genererHtm(m));
    }
  }
  const s = await servir(documents);
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  try {
    for (const [nom, , sens] of cas) {
      for (const format of Object.keys(TYPES.jcross.FORMATS)) {
        const cle = `${nom}-${format}`;
        await page.goto(`${s.adresse}/${cle}.html`);
        await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
        assert.equal(await page.evaluate(() => document.documentElement.dir), 'rtl', cle);
        const mots = format === 'motsmeles' || format === 'motsmelesdef';
        if (!mots) {
          // The across word's first letter lies on the reading start's side of its second.
          const [x0, x1] = await page.evaluate(() => ['L_0_0', 'L_0_1'].map((id) => document.getElementById(id).getBoundingClientRect().x));
          assert.equal(x0 < x1 ? 'ltr' : 'rtl', sens, cle);
          continue;
        }
        await page.waitForSelector('#WsBody td[data-r="0"][data-c="1"]', ATTENTE);
        // Letters of the alphabet beyond the words' own hide them; none of another script.
        const cellules = await page.$$eval('#WsBody td[data-r]', (tds) => tds.map((t) => t.textContent.trim()));
        const propres = new Set(cas.find(([n]) => n === nom)[1].flat().filter(Boolean));
        assert.ok(cellules.every((l) => ALPHABETS[nom].test(l)), `${cle}: ${cellules.join('')}`);
        assert.ok(cellules.some((l) => !propres.has(l)), `${cle}: only the words' letters: ${cellules.join('')}`);
        const [x0, x1] = await page.evaluate(() =>
          ['0', '1'].map((c) => document.querySelector(`#WsBody td[data-r="0"][data-c="${c}"]`).getBoundingClientRect().x));
        assert.equal(x0 < x1 ? 'ltr' : 'rtl', sens, cle);
        // The right arrow moves the focus to the cell on the pupil's right.
        await page.locator('#WsBody td[data-r="0"][data-c="1"]').focus();
        const avant = await page.evaluate(() => document.activeElement.getBoundingClientRect().x);
        await page.keyboard.press('ArrowRight');
        const apres = await page.evaluate(() => document.activeElement.getBoundingClientRect().x);
        assert.ok(apres > avant, `${cle}: ${avant} → ${apres}`);
      }
    }
  } finally {
    await ctx.close();
    await s.fermer();
  }
});

// A Spanish exercise that kept the English stock texts: what the page scripts write from those
// texts after load says it is English, as the stock texts written with the page do; the
// teacher's and the pupil's words inside such a message stay Spanish.
test('Messages the scripts write after load carry the stock texts\' language; the words of the exercise inside keep its own', async () => {
  const TITRE = 'Repaso de la unidad: lee con atención cada pregunta y contesta con tus propias palabras antes de pasar a la siguiente parte del ejercicio de hoy';
  const documents = {};
  const formats = [];
  for (const { cle, format, modele } of avecLesDeuxFrises(modelesDeChaqueFormat())) {
    textesDe(modele, cle, 'en');
    modele.titre = TITRE;
    if (cle === 'jquiz') modele.questions.push({ texte: '¿Cuál es la capital de Perú?', indice: '', categorie: '', poids: '100', fixe: false, type: '3',
      toutSelectionner: true, reponses: [{ texte: 'Lima', feedback: '¡Muy bien, es Lima!', correct: true, pct: '100', mc: false },
        { texte: 'Cuzco', feedback: 'Cuzco fue la capital de los incas.', correct: false, pct: '0', mc: false }] });
    Object.assign(documents, Object.fromEntries(Object.entries(documentsDe(TYPES[cle].genererHtm(modele)))
      .map(([nom, doc]) => [nom === '/page.html' ? `/${cle}-${format}.html` : nom, doc])));
    formats.push([cle, format]);
  }
  const s = await servir(documents);
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  // The language an element is read in: its own, or its nearest ancestor's.
  const langueDe = (sel) => page.$eval(sel, (e) => e.closest('[lang]')?.getAttribute('lang') ?? null);
  const boite = async () => {
    await page.waitForFunction(() => document.getElementById('FeedbackContent')?.textContent.trim(), null, ATTENTE);
    return langueDe('#FeedbackContent');
  };
  const fermer = async () => {
    await page.locator('#FeedbackOKButton').click();
    await page.waitForFunction(() => !document.getElementById('FeedbackDialog')?.open, null, ATTENTE);
  };
  try {
    // Each format's first message: its Check where it has one, else the end of its time or round.
    for (const [cle, format] of formats) {
      const nom = `${cle} ${format}`;
      await page.goto(`${s.adresse}/${cle}-${format}.html`);
      await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'es', nom);
      // A sentence is checked once it has a word, which the message then quotes.
      const mots = cle === 'jmix' && format !== 'lignes';
      const SEGMENTS = new Set(['Le', 'chat', 'dort', 'au', 'soleil', '.', 'Il', 'fait', 'beau']);
      if (mots) {
        const segment = page.locator('.ExSegment:visible');
        if (await segment.count() > 0) await segment.first().click();
        else await page.evaluate(() => AddSegment(PoolOrder[0]));
      }
      const verifier = page.locator('button:visible, input[type="button"]:visible').filter({ hasText: /^Check$/ });
      if (await verifier.count() > 0) {
        await verifier.first().click();
        assert.equal(await boite(), 'en', `${nom}: Check`);
        if (mots) {
          const cites = await page.$$eval('#FeedbackContent [lang]', (els) => els.map((e) => [e.getAttribute('lang'), e.textContent]));
          assert.ok(cites.length > 0 && cites.every(([l, t]) => l === 'es' && t.split(/\s+/).every((m) => SEGMENTS.has(m))), `${nom}: ${JSON.stringify(cites)}`);
        }
        await fermer();
      }
      // The map's line under the picture after a wrong click.
      if (format === 'jhs') {
        await page.evaluate(() => Cliquer(Ordre[0] === 0 ? 1 : 0));
        assert.equal(await langueDe('#FB'), 'en', `${nom}: line`);
      }
      await finirPage(page, format);
      // The timeline in order is read, not scored: it has no score line.
      if (format !== 'decouverte') {
        await page.waitForFunction(() => document.getElementById('VmScore')?.textContent.trim(), null, ATTENTE);
        assert.equal(await langueDe('#VmScore'), 'en', `${nom}: score line`);
      }
      if (await page.locator('#FeedbackContent').evaluate((e) => e.textContent.trim() !== '')) {
        assert.equal(await langueDe('#FeedbackContent'), 'en', `${nom}: end`);
      }
    }
    // The crossword's buttons written into a clue's box when it opens.
    await page.goto(`${s.adresse}/jcross-standard.html`);
    await page.locator('a.GridNum').first().click();
    await page.waitForSelector('.ClueBox button', ATTENTE);
    // Number 1 opens its across and its down clue.
    const boutons = await page.$$eval('.ClueBox button', (els) => els.map((e) => `${e.textContent} ${e.closest('[lang]').getAttribute('lang')}`));
    assert.deepEqual([...new Set(boutons)], ['Enter en', 'Hint en']);
    // A teacher's feedback and the pupil's answer shown in an English message stay Spanish.
    await page.goto(`${s.adresse}/jquiz-standard.html`);
    await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
    const question = page.locator('li.QuizQuestion').filter({ hasText: 'Perú' });
    await page.locator('#ShowMethodButton').click().catch(() => {});
    await question.locator('input[type="text"]').fill('Cuzco');
    await question.locator('button', { hasText: /^Check$/ }).click();
    assert.equal(await boite(), 'en');
    assert.deepEqual(await page.$$eval('#FeedbackContent [lang]', (els) => els.map((e) => [e.getAttribute('lang'), e.textContent])),
      [['es', 'Cuzco fue la capital de los incas.']]);
    await fermer();
    await question.locator('input[type="text"]').fill('Lim');
    await question.locator('button', { hasText: /^Hint$/ }).click();
    assert.equal(await boite(), 'en');
    assert.deepEqual(await page.$$eval('#FeedbackContent [lang]', (els) => els.map((e) => [e.getAttribute('lang'), e.textContent])),
      [['es', 'Lima']]);
  } finally {
    await ctx.close();
    await s.fermer();
  }
});

// What each format's page names, in the pupil's words. Pages that name the same thing share a
// class; two formats of different classes never share a name, a warning or an instruction.
const NOM_DE = {
  quiz: ['jquiz standard'],
  trous: ['jcloze standard', 'jcloze jcdd', 'jcloze choix', 'jcloze glisser'],
  erreurs: ['jcloze fia', 'jcloze fib'],
  glossaire: ['jcloze jg'],
  dictee: ['jcloze dictee'],
  phrases: ['jmix standard', 'jmix glisser', 'jmix plusieurs', 'jmix glisserplusieurs'],
  lignes: ['jmix lignes'],
  association: ['jmatch liste', 'jmatch glisser', 'jmatch jmh', 'jmatch jms', 'jmatch jmsv', 'jmatch jmem'],
  cartes: ['jmatch cartes'],
  carte: ['jmm jmm'],
  zones: ['jmm jhs'],
  etiquettes: ['jmm jct'],
  grille: ['jcross standard'],
  motsMeles: ['jcross motsmeles', 'jcross motsmelesdef'],
  frise: ['jtl decouverte', 'jtl exercice'],
};
// What Finish says is left undone (formats without Finish have none).
const RESTE_DE = {
  questions: ['jquiz standard'],
  trous: ['jcloze standard', 'jcloze jcdd', 'jcloze choix', 'jcloze glisser', 'jcloze dictee'],
  aTrouver: ['jcloze fia'],
  aCorriger: ['jcloze fib'],
  phrase: ['jmix standard', 'jmix glisser'],
  phrases: ['jmix plusieurs', 'jmix glisserplusieurs'],
  lignes: ['jmix lignes'],
  paires: ['jmatch liste', 'jmatch glisser', 'jmatch jmh', 'jmatch jms', 'jmatch jmsv', 'jmm jmm', 'jmm jhs', 'jmm jct'],
  lettres: ['jcross standard'],
  mots: ['jcross motsmeles', 'jcross motsmelesdef'],
  cartesAPlacer: ['jtl exercice'],
  lecture: ['jtl decouverte'],
};
// What the instruction asks the pupil to do.
const TACHE_DE = {
  trous: ['jcloze standard', 'jcloze jcdd', 'jcloze choix', 'jcloze glisser'],
  trouver: ['jcloze fia'], corriger: ['jcloze fib'], lire: ['jcloze jg'], ecouter: ['jcloze dictee'],
  phrases: ['jmix standard', 'jmix glisser', 'jmix plusieurs', 'jmix glisserplusieurs'], lignes: ['jmix lignes'],
  aDroite: ['jmatch liste', 'jmatch glisser'], dessous: ['jmatch jmh'], categories: ['jmatch jms', 'jmatch jmsv'],
  memoire: ['jmatch jmem'], cartes: ['jmatch cartes'],
  poser: ['jmm jmm'], cliquer: ['jmm jhs'], taper: ['jmm jct'],
  grille: ['jcross standard'], motsMeles: ['jcross motsmeles', 'jcross motsmelesdef'],
  placer: ['jtl exercice'], parcourir: ['jtl decouverte'],
};
// A control named in an instruction: its caption between quotes, as the stock texts name them.
const GUILLEMETS = '"\'«»„“”‘’‚‹›「」『』';
const cite = (texte, legende) => new RegExp(`[${GUILLEMETS}]\\s?${legende.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\s?[${GUILLEMETS}]`, 'u').test(texte);
const classeDe = (table) => new Map(Object.entries(table).flatMap(([c, fs]) => fs.map((f) => [f, c])));
// The text of a script string literal as the page reads it.
const chaineLue = (s) => new Function(`return '${s}';`)();

function lirePage(html) {
  const corps = html.replace(/<script[\s\S]*?<\/script>/gi, '');
  const consigne = /<div[^>]*id="Instructions"[^>]*>([\s\S]*?)<\/div>/.exec(corps)?.[1] ?? '';
  const avert = /var Avertissement = '((?:[^'\\]|\\.)*)'/.exec(html) ?? /var FinishPhrasesWarning = '((?:[^'\\]|\\.)*)'/.exec(html);
  return {
    titre: /<title>([\s\S]*?)<\/title>/.exec(html)[1].trim(),
    consigne: consigne.replace(/<[^>]*>/g, '').replace(/&quot;/g, '"').replace(/&amp;/g, '&').replace(/\s+/g, ' ').trim(),
    avertissement: avert && /id="FinishButton"|FinishPhrasesWarning/.test(html) ? chaineLue(avert[1]) : null,
    // What the page shows or writes besides its instruction: where a control's caption must be.
    reste: html.replace(/<div[^>]*id="Instructions"[^>]*>[\s\S]*?<\/div>/, ''),
  };
}

test('Each format has its own instruction, Finish warning and untitled <title> in every pupil language; none names a control the page lacks', () => {
  const classes = { titre: classeDe(NOM_DE), avertissement: classeDe(RESTE_DE), consigne: classeDe(TACHE_DE) };
  const anglais = {};
  const fautes = [];
  // English first: every other language is compared with it.
  for (const code of ['en', ...LISTE.map(([c]) => c).filter((c) => c !== 'en')]) {
    const lus = new Map();
    // Each kind's texts read once per language: the switch reads every language file.
    const textes = new Map();
    for (const { cle, format, modele } of avecLesDeuxFrises(modelesDeChaqueFormat())) {
      modele.titre = '';
      const nom = `${cle} ${format}`;
      if (!textes.has(cle)) textes.set(cle, textesDeLaLangue(cle, code));
      const p = lirePage(genererPage({ cle, modele: textesDe(modele, cle, code, textes.get(cle)) }));
      lus.set(nom, p);
      if (code === 'en') anglais[nom] = p;
      // A control the instruction names by its caption is on the page.
      const t = textes.get(cle);
      const legendes = Object.entries({ ...t.g, ...t.sec }).filter(([k, v]) => /-caption$/.test(k) && /\p{L}{2}/u.test(v)).map(([, v]) => v.trim());
      for (const l of legendes) {
        if (cite(p.consigne, l) && !p.reste.includes(l)) fautes.push(`${code} ${nom}: the instruction names « ${l} », absent`);
      }
      if (p.titre === '' || p.titre === 'Velmora') fautes.push(`${code} ${nom}: no title of its own « ${p.titre} »`);
      if (code !== 'en' && code !== 'pt-BR') {
        for (const k of ['titre', 'avertissement', 'consigne']) {
          // A word the language's own stock texts share with English ("Quiz") is no fallback.
          const propre = k === 'titre' && p[k] === t.sec['exercise-subtitle'];
          if (p[k] && p[k] === anglais[nom][k] && !propre) fautes.push(`${code} ${nom}: English ${k} « ${p[k]} »`);
        }
      }
    }
    // Formats of different classes never share a text.
    for (const [k, classe] of Object.entries(classes)) {
      const parTexte = new Map();
      for (const [nom, p] of lus) {
        if (!p[k] || !classe.has(nom)) continue;
        if (!parTexte.has(p[k])) parTexte.set(p[k], new Set());
        parTexte.get(p[k]).add(classe.get(nom));
      }
      for (const [texte, c] of parTexte) if (c.size > 1) fautes.push(`${code} ${k} « ${texte} » shared by ${[...c].join(', ')}`);
      // The title names each class one way.
      if (k === 'titre') {
        for (const c of new Set(classe.values())) {
          const noms = new Set([...lus].filter(([nom]) => classe.get(nom) === c).map(([, p]) => p.titre));
          if (noms.size > 1) fautes.push(`${code} ${c}: titles ${[...noms].join(' / ')}`);
        }
      }
    }
  }
  assert.deepEqual(fautes, []);
});
