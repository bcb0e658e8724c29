// Every format of every kind, in every look, light and dark, visited once as a pupil would:
// - axe-core finds no text under the WCAG AA contrast after wrong answers are checked and once
//   the exercise is over;
// - axe-core's other rules (structure, names, roles) find no critical or serious violation as
//   the page loads and once it is finished;
// - once the exercise is over and its box closed, the score stays in a line of the page inside
//   the window, for a pupil who had scrolled to the page's end.
// At phone width every control a finger presses is at least 24 × 24 CSS pixels (axe-core's
// target size, and the grid cells and symbol buttons it does not see), and the theme button
// covers no text however far the page is scrolled.
// One visit per page and scheme carries all of these: a page load is the costly step.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { lancerChromium, servir, documentAxe, axeDans, attendreQue, cliquer, contraste } from './outils-navigateur.mjs';
import { preparerTout, modelesDeChaqueFormat, avecLesDeuxFrises, documentsDe, genererPage, NOMS_LOOKS, finirPage } from './toutes-pages.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { preparerVSpeak, exercice as exerciceOral, documentsRecogniseur } from './vspeak-outils.mjs';
import { FIXTURES as GRILLES } from './vcross-outils.mjs';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
let navigateur;
let serveur;
const pages = [];

before(async () => {
  await preparerTout();
  const oral = await preparerVSpeak();
  const documents = { '/carte.png': documentsDe('')['/carte.png'], '/axe.js': documentAxe(), ...(await documentsRecogniseur('/oral/')) };
  const ajouter = (nom, html, p) => {
    documents[nom] = html;
    pages.push({ nom, ...p });
  };
  // A real crossword: a grid as wide as teachers make them, in its three formats.
  const reel = TYPES.jcross.lire(new Uint8Array(readFileSync(path.join(GRILLES, 'metrologie-fr-hyphens-dup-clue.jcw'))));
  for (const look of NOMS_LOOKS) {
    const genres = new Set();
    for (const e of avecLesDeuxFrises(modelesDeChaqueFormat({ g: { 'page-look': look } }))) {
      // The structure rules read what a look's colours and spacing leave alone: every format
      // in the first look, each kind's first format in every other look.
      const structure = look === NOMS_LOOKS[0] || !genres.has(e.cle);
      genres.add(e.cle);
      ajouter(`/${e.cle}-${e.format}-${look}.html`, documentsDe(genererPage(e))['/page.html'], {
        cle: e.cle, format: e.format, look, structure, finStructure: look === NOMS_LOOKS[0],
        // The glossary and the timeline in order are read: they have no score.
        score: e.format !== 'jg' && e.format !== 'decouverte',
      });
    }
    for (const format of Object.keys(TYPES.jcross.FORMATS)) {
      const m = structuredClone(reel);
      Object.assign(m, { format });
      m.g['page-look'] = look;
      ajouter(`/reel-${format}-${look}.html`, documentsDe(TYPES.jcross.genererHtm(m))['/page.html'], { cle: 'jcross', format: `${format} (réel)`, look });
    }
  }
  // The oral page has no look of its own; its recogniser lies beside it.
  ajouter('/oral.html', oral.genererHtm(exerciceOral({ titre: 'Parler', items: ['Hello', 'Good morning'] })), { cle: 'jspeak', format: 'standard', look: '-', oral: true });
  serveur = await servir(documents);
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
});

// The pages shared among a few tabs of one context, each tab taking the next page.
async function chacune(contexte, faire, onglets = 4) {
  const ctx = await navigateur.newContext(contexte);
  const erreurs = [];
  let suivante = 0;
  try {
    await Promise.all(Array.from({ length: onglets }, async () => {
      const page = await ctx.newPage();
      page.on('pageerror', (e) => erreurs.push(e.message));
      while (suivante < pages.length) await faire(page, pages[suivante++]);
    }));
  } finally {
    await ctx.close();
  }
  return erreurs;
}

async function ouvrir(page, p) {
  await page.goto(serveur.adresse + p.nom);
  await attendreQue(page, () => document.readyState === 'complete', null, ATTENTE);
  if (p.oral) await attendreQue(page, () => !document.getElementById('o-parler')?.disabled, null, ATTENTE);
  await axeDans(page, serveur.adresse);
}

// Wrong answers everywhere a pupil types or picks, every quiz question shown with one wrong
// answer pressed, then Check: the marks and colours a checked page shows.
function repondreFaux() {
  const vu = (e) => e.getClientRects().length > 0;
  const fermer = () => {
    const d = document.getElementById('FeedbackDialog');
    if (d?.open) document.getElementById('FeedbackOKButton').click();
  };
  for (const i of document.querySelectorAll('input[type=text], input:not([type]), textarea')) {
    if (vu(i) && !i.disabled) {
      i.value = 'zzz';
      i.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }
  for (const s of document.querySelectorAll('select')) {
    if (vu(s) && s.options.length > 1) {
      s.selectedIndex = s.options.length - 1;
      s.dispatchEvent(new Event('change', { bubbles: true }));
    }
  }
  if (typeof ShowHideQuestions === 'function' && window.OneByOne) ShowHideQuestions();
  for (const b of document.querySelectorAll('ol.MCAnswers > li:first-child > button')) {
    if (vu(b)) {
      b.click();
      fermer();
    }
  }
  const verifier = document.getElementById('CheckButton1');
  if (verifier && vu(verifier)) verifier.click();
  fermer();
}

function finir() {
  try {
    if (typeof TimesUp === 'function') TimesUp();
  } catch {
    // A page without a time limit to end: it stays as it is.
  }
  const d = document.getElementById('FeedbackDialog');
  if (d?.open) document.getElementById('FeedbackOKButton').click();
}

async function axe(page, regles, exclure = []) {
  return page.evaluate(async ([r, ex]) => {
    const res = await window.axe.run({ exclude: ex.map((s) => [s]) }, { runOnly: r, resultTypes: ['violations'] });
    return res.violations.flatMap((v) => v.nodes.map((n) => `${v.id} ${n.target.join(' ')}: ${n.any[0]?.message ?? ''}`));
  }, [regles, exclure]);
}

// Waits in the page for every colour or move that is still running to its end; endless
// animations are left running.
async function apaiser() {
  const enCours = document.getAnimations()
    .filter((a) => a.playState === 'running' && Number.isFinite(a.effect?.getComputedTiming().endTime));
  await Promise.all(enCours.map((a) => a.finished.catch(() => {})));
}

// One run of axe-core over the page: contrast (every violation) and, with `structure`, every
// other rule but the target size (phone width has its own test), critical and serious only.
async function examiner(page, { contraste, structure }) {
  // A colour still fading (the row the pointer came to rest on after the box closed, say) is
  // read once it has settled, as a pupil sees it.
  await page.evaluate(apaiser);
  return page.evaluate(async ([c, st]) => {
    const options = st
      ? { rules: { 'target-size': { enabled: false }, 'color-contrast': { enabled: c } }, resultTypes: ['violations'] }
      : { runOnly: ['color-contrast'], resultTypes: ['violations'] };
    const res = await window.axe.run(document, options);
    const trouvees = { contraste: [], structure: [] };
    for (const v of res.violations) {
      if (v.id === 'color-contrast') {
        trouvees.contraste.push(...v.nodes.map((n) => `${v.id} ${n.target.join(' ')}: ${n.any[0]?.message ?? ''}`));
      } else if (v.impact === 'critical' || v.impact === 'serious') {
        trouvees.structure.push(`${v.id} (${v.nodes.length}: ${v.nodes.slice(0, 2).map((n) => n.target.join(' ')).join(', ')})`);
      }
    }
    return trouvees;
  }, [contraste, structure]);
}

// Ends the page as a pupil who had scrolled to its end: the score then stands in its line,
// inside the window, once the box is closed.
async function finirEtLireScore(page, p) {
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await finirPage(page, p.format);
  await attendreQue(page, () => document.getElementById('VmScore')?.textContent.length > 0, null, attente(5000));
  // The box closed as a pupil closes it; where the quick click finds no still button, by
  // Playwright's own click, which waits for one.
  const ferme = () => !document.getElementById('FeedbackDialog')?.open;
  if (!(await cliquer(page, '#FeedbackOKButton')) || !(await page.evaluate(ferme))) {
    const ok = page.locator('#FeedbackOKButton');
    if (await ok.isVisible()) await ok.click(ATTENTE);
  }
  await attendreQue(page, ferme, null, ATTENTE);
  // A look may scroll smoothly: the line has a moment to come into view.
  await attendreQue(page, () => {
    const r = document.getElementById('VmScore').getBoundingClientRect();
    return r.top >= 0 && r.bottom <= window.innerHeight;
  }, null, attente(5000)).catch(() => {});
  const ligne = await page.evaluate(() => {
    const el = document.getElementById('VmScore');
    const s = getComputedStyle(el);
    const r = el.getBoundingClientRect();
    return {
      texte: el.textContent,
      score: window.Score,
      affiche: s.display !== 'none' && s.visibility === 'visible' && Number(s.opacity) > 0 && r.width > 0 && r.height > 0,
      dedans: r.top >= 0 && r.bottom <= window.innerHeight,
    };
  });
  return ligne.affiche && ligne.dedans && new RegExp(`(^|\\s)${ligne.score}%$`).test(ligne.texte) ? null : JSON.stringify(ligne);
}

// A page's one visit: its structure as it loads (and with a word dropped into a gap by
// tapping it, then the gap), wrong answers checked, then the end.
async function visiter(page, p, manques) {
  const nom = `${p.cle} ${p.format} ${p.look}`;
  await ouvrir(page, p);
  if (p.structure) {
    for (const v of (await examiner(page, { contraste: false, structure: true })).structure) manques.push(`${nom} au chargement: ${v}`);
    if (p.finStructure && p.cle === 'jcloze' && p.format === 'glisser') {
      await page.locator('button.Mot').first().click();
      await page.locator('.GapSlot').first().click();
      await page.waitForFunction(() => !!document.querySelector('.GapSlot button.Mot'), null, ATTENTE);
      for (const v of (await examiner(page, { contraste: false, structure: true })).structure) manques.push(`${nom} un mot posé: ${v}`);
    }
  }
  // A checked page still shows all it showed at the start, with its marks added.
  await page.evaluate(repondreFaux);
  for (const v of (await examiner(page, { contraste: true, structure: false })).contraste) manques.push(`${nom} vérifié: ${v}`);
  if (p.score) {
    try {
      const faute = await finirEtLireScore(page, p);
      if (faute) manques.push(`${nom} ligne du score: ${faute}`);
    } catch (e) {
      manques.push(`${nom} ligne du score: ${e.message.split('\n')[0]}`);
    }
  } else {
    await page.evaluate(finir);
    // The timeline in order, read rather than scored, shows no score line once checked.
    const ligne = p.format === 'decouverte' && await page.evaluate(() => document.getElementById('VmScore')?.textContent ?? '');
    if (ligne) manques.push(`${nom} ligne du score sur une page sans score: ${ligne}`);
  }
  const fin = await examiner(page, { contraste: true, structure: !!p.finStructure });
  for (const v of fin.contraste) manques.push(`${nom} fini: ${v}`);
  for (const v of fin.structure) manques.push(`${nom} à la fin: ${v}`);
}

for (const schema of ['light', 'dark']) {
  test(`every page reaches the AA contrast, keeps its structure and shows its score, in every format and look (${schema})`, async () => {
    const manques = [];
    const erreurs = await chacune({ viewport: { width: 1280, height: 800 }, colorScheme: schema }, (page, p) => visiter(page, p, manques));
    assert.deepEqual(manques.sort(), []);
    assert.deepEqual(erreurs, []);
  });
}

// axe-core sees neither colours under the pointer or the focus nor a text of its very
// background's colour: what a pupil points at or tabs to is measured here, its text against
// the backgrounds under it, in every look, light and dark. Each entry: the element moved to,
// the one whose text is read, and how.
const VISES = [
  { cle: 'jmix', cible: 'a.ExSegment', texte: 'a.ExSegment', gestes: ['hover', 'focus'] },
  { cle: 'jquiz', cible: 'ol.MCAnswers > li', texte: 'ol.MCAnswers > li > span[id$="_Txt"]', gestes: ['hover'] },
  { cle: 'jquiz', cible: 'ol.MSelAnswers > li', texte: 'ol.MSelAnswers > li .MSelText', gestes: ['hover'] },
];

// The text's colour and the colour it stands on: the backgrounds under it, blended.
function couleurs(selecteur) {
  const e = document.querySelector(selecteur);
  const couches = [];
  for (let n = e; n; n = n.parentElement) {
    const [r, g, b, a = 1] = getComputedStyle(n).backgroundColor.match(/[\d.]+/g).map(Number);
    if (a > 0) couches.unshift([r, g, b, a]);
    if (a >= 1) break;
  }
  let fond = [255, 255, 255];
  for (const [r, g, b, a] of couches) fond = [r, g, b].map((v, i) => v * a + fond[i] * (1 - a));
  return [getComputedStyle(e).color, fond];
}

test('a hovered or focused VMix part and a hovered quiz answer keep their text at the AA contrast in every look', async () => {
  const manques = [];
  const mesures = new Set();
  for (const schema of ['light', 'dark']) {
    const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 }, colorScheme: schema });
    const page = await ctx.newPage();
    for (const p of pages.filter((x) => VISES.some((v) => v.cle === x.cle))) {
      await page.goto(serveur.adresse + p.nom);
      // Every question in view, not only the first.
      await page.evaluate(() => {
        if (typeof ShowHideQuestions === 'function' && window.OneByOne) ShowHideQuestions();
      });
      for (const v of VISES.filter((x) => x.cle === p.cle)) {
        const centre = await page.evaluate((s) => {
          const e = document.querySelector(s);
          if (!e || !e.getClientRects().length) return null;
          e.scrollIntoView({ block: 'center' });
          const r = e.getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        }, v.cible);
        if (!centre) continue;
        for (const geste of v.gestes) {
          if (geste === 'hover') await page.mouse.move(centre.x, centre.y);
          else await page.evaluate((s) => document.querySelector(s).focus(), v.cible);
          await page.evaluate(apaiser);
          const [texte, fond] = await page.evaluate(couleurs, v.texte);
          const r = contraste(texte, fond);
          mesures.add(v.texte);
          if (r < 4.5) manques.push(`${p.format} ${p.look} ${schema} ${v.cible} ${geste}: ${texte} on rgb(${fond.map(Math.round)}) (${r.toFixed(2)}:1)`);
        }
        await page.mouse.move(0, 0);
      }
    }
    await ctx.close();
  }
  assert.deepEqual(manques, []);
  assert.deepEqual([...mesures].sort(), VISES.map((v) => v.texte).sort());
});

// What axe-core cannot see as controls: grid cells and symbol buttons a finger presses.
const PETITS = ['#PrevQButton', '#NextQButton', 'a.GridNum', 'td.NumLetterCell', 'td.LetterOnlyCell', 'td.WsCell', '#vmTheme'];

test('at phone width every control is a finger\'s target and the theme button covers no text', async () => {
  const manques = [];
  await chacune({ viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true }, async (page, p) => {
    await ouvrir(page, p);
    // Find-it words are words of a sentence, which the target-size rule exempts.
    for (const v of await axe(page, ['target-size'], ['#ClozeForm span.GapSpan'])) manques.push(`${p.cle} ${p.format} ${p.look}: ${v}`);
    const petits = await page.evaluate((sels) => {
      const trop = [];
      for (const s of sels) {
        for (const el of document.querySelectorAll(s)) {
          const r = el.getBoundingClientRect();
          if (el.getClientRects().length && (r.width < 24 || r.height < 24)) trop.push(`${s} ${r.width.toFixed(1)}×${r.height.toFixed(1)}`);
        }
      }
      return [...new Set(trop)];
    }, PETITS);
    for (const t of petits) manques.push(`${p.cle} ${p.format} ${p.look}: ${t}`);
    // Scrolled by a third of the page and to its end: no text under the button.
    const couvert = await page.evaluate(() => {
      const bouton = document.getElementById('vmTheme');
      if (!bouton) return [];
      const sous = [];
      for (const y of [document.body.scrollHeight / 3, document.body.scrollHeight]) {
        window.scrollTo({ top: y, behavior: 'instant' });
        const b = bouton.getBoundingClientRect();
        const marche = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let n = marche.nextNode(); n; n = marche.nextNode()) {
          if (!n.textContent.trim() || bouton.contains(n)) continue;
          const plage = document.createRange();
          plage.selectNodeContents(n);
          for (const r of plage.getClientRects()) {
            if (r.width > 0 && r.left < b.right && r.right > b.left && r.top < b.bottom && r.bottom > b.top) sous.push(n.textContent.trim().slice(0, 20));
          }
        }
      }
      return sous;
    });
    for (const t of couvert) manques.push(`${p.cle} ${p.format} ${p.look}: the theme button covers "${t}"`);
  });
  assert.deepEqual(manques.sort(), []);
});

// The colours the page adds to the teacher's, on teachers' own colour schemes [text colour,
// exercise background]: the quiz's question counter, a map's right and wrong marks and the
// names it fixes, each in the state that shows it, measured on what lies under it.
const SCHEMAS_ENSEIGNANTS = [['#ff00ff', '#ffffff'], ['#333333', '#ffffcc'], ['#ffffff', '#003366']];
const MARQUES = [
  { cle: 'jquiz', format: 'standard', texte: '#QNumReadout', faire: () => {} },
  { cle: 'jmm', format: 'jhs', texte: '#FB.Ok', faire: () => Cliquer(Ordre[Position]) },
  { cle: 'jmm', format: 'jhs', texte: '#FB.Ko', faire: () => Cliquer(Ordre[(Position + 1) % Ordre.length]) },
  {
    cle: 'jmm', format: 'jct', texte: 'span.JctFixe', faire: () => {
      for (let j = 0; j < Zones.length; j++) document.getElementById('JctIn' + j).value = Zones[j].label;
      CheckAnswers();
      HideFeedback();
    },
  },
];

test('the colours a page adds keep the AA contrast on teachers\' colour schemes', async () => {
  const documents = { '/carte.png': documentsDe('')['/carte.png'] };
  const cas = [];
  for (const [texte, fond] of SCHEMAS_ENSEIGNANTS) {
    for (const e of modelesDeChaqueFormat({ g: { 'text-color': texte, 'ex-bg-color': fond, 'page-look': NOMS_LOOKS[0] } })) {
      const marques = MARQUES.filter((m) => m.cle === e.cle && m.format === e.format);
      if (marques.length === 0) continue;
      const nom = `/${e.cle}-${e.format}-${fond.slice(1)}.html`;
      documents[nom] = documentsDe(genererPage(e))['/page.html'];
      for (const m of marques) cas.push({ nom, schema: `${texte} on ${fond}`, ...m });
    }
  }
  const s = await servir(documents);
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 }, colorScheme: 'light' });
  const page = await ctx.newPage();
  const manques = [];
  try {
    for (const c of cas) {
      await page.goto(s.adresse + c.nom);
      await attendreQue(page, () => document.readyState === 'complete', null, ATTENTE);
      await page.evaluate(c.faire);
      await page.waitForSelector(c.texte, ATTENTE);
      await page.evaluate(apaiser);
      const [texte, fond] = await page.evaluate(couleurs, c.texte);
      const r = contraste(texte, fond);
      if (r < 4.5) manques.push(`${c.schema}: ${c.cle} ${c.format} ${c.texte} ${texte} on rgb(${fond.map(Math.round)}) (${r.toFixed(2)}:1)`);
    }
  } finally {
    await ctx.close();
    await s.fermer();
  }
  assert.deepEqual(manques, []);
});
