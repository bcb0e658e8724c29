// The pupil pages in the three engines pupils meet: Chromium, Firefox ESR and WebKitGTK.
// Every format's page loads with no script error in each; one pupil path per kind, by real
// clicks and keys, scores the same in each; an Arabic quiz is marked Arabic and laid out
// right to left in each. One browser session per engine serves every page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { lancerFirefox, lancerWebKit } from './moteurs-webdriver.mjs';
import { pageChromium } from './page-distante.mjs';
import { preparerTout, modelesDeChaqueFormat, documentsDe, genererPage } from './toutes-pages.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { textesEleves } from '../../web/src/moteur/langues.js';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
let serveur;
let chromium;
const moteurs = {};
const formats = [];

// Before the page's own scripts: script errors are kept, and chance is the same in every
// engine (shuffled answers, cards and words come out in one order), so one path fits all.
const INSTRUMENTS = `<script>
window.__erreurs = [];
addEventListener('error', (e) => window.__erreurs.push(String(e.message)));
addEventListener('unhandledrejection', (e) => window.__erreurs.push(String(e.reason)));
addEventListener('load', () => setTimeout(() => { window.__chargee = true; }, 0));
(() => {
  let a = 20261215;
  Math.random = () => {
    a = (a + 0x6d2b79f5) | 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
})();
</script>`;
const instrumenter = (html) => String(html).replace(/<head[^>]*>/i, (h) => h + INSTRUMENTS);

// The quiz of the every-format set with its pupil texts switched to Arabic.
function quizArabe() {
  const { modele } = modelesDeChaqueFormat().find((e) => e.cle === 'jquiz');
  const t = textesEleves('ar', 'jquiz');
  Object.assign(modele.jq, t.sec);
  Object.assign(modele.g, t.g);
  // Arabic content too: a page's language and direction are its content's.
  modele.titre = 'العواصم';
  const textes = [['ما هي عاصمة فرنسا؟', ['ليون', 'باريس']], ['ما هي ألوان العلم الفرنسي؟', ['أزرق', 'أخضر', 'أحمر']]];
  modele.questions.forEach((q, i) => {
    q.texte = textes[i][0];
    q.reponses.forEach((r, j) => { r.texte = textes[i][1][j]; });
  });
  return TYPES.jquiz.genererHtm(modele);
}

before(async () => {
  await preparerTout();
  const documents = { '/carte.png': documentsDe('')['/carte.png'] };
  for (const e of modelesDeChaqueFormat()) {
    const nom = `/${e.cle}-${e.format}.html`;
    documents[nom] = instrumenter(documentsDe(genererPage(e))['/page.html']);
    formats.push(nom);
  }
  documents['/jquiz-ar.html'] = instrumenter(documentsDe(quizArabe())['/page.html']);
  // A page with a fault of its own: each engine must report it.
  documents['/fautive.html'] = instrumenter('<!DOCTYPE html><html><head><title>x</title></head><body><script>pasDefinie();</script></body></html>');
  serveur = await servir(documents);
  // Started side by side; those that did start are closed after, even if one did not.
  const [c, firefox, webkit] = await Promise.allSettled([lancerChromium(), lancerFirefox(), lancerWebKit()]);
  chromium = c.value;
  if (firefox.value) moteurs['Firefox ESR'] = firefox.value;
  if (webkit.value) moteurs.WebKitGTK = webkit.value;
  for (const r of [c, firefox, webkit]) if (r.status === 'rejected') throw r.reason;
  const ctx = await chromium.newContext({ viewport: { width: 1280, height: 800 } });
  moteurs.Chromium = pageChromium(await ctx.newPage());
  moteurs.Chromium.version = `Chromium ${chromium.version()}`;
  console.log(Object.values(moteurs).map((p) => p.version).join(', '));
});

after(async () => {
  await moteurs['Firefox ESR']?.fermer();
  await moteurs.WebKitGTK?.fermer();
  await chromium?.close();
  await serveur?.fermer();
});

// Each engine goes through its list at the same time as the others.
const dansChaqueMoteur = (faire) =>
  Promise.all(Object.entries(moteurs).map(async ([nom, page]) => [nom, await faire(page, nom)])).then(Object.fromEntries);

async function ouvrir(page, nom) {
  await page.goto(serveur.adresse + nom);
  await page.waitForFunction(() => window.__chargee === true, null, ATTENTE);
  // The results form would open a window: it is switched off.
  await page.evaluate(() => {
    window.SendResults = () => {};
  });
}

const erreursDe = (page) => page.evaluate(() => window.__erreurs);

// The message box, closed by its button when a step opened it.
async function fermerBoite(page) {
  if (await page.evaluate(() => !!document.getElementById('FeedbackDialog')?.open)) {
    await page.click('#FeedbackOKButton');
    await page.waitForFunction(() => !document.getElementById('FeedbackDialog').open, null, ATTENTE);
  }
}

// Steps: a selector is clicked, then the message box closed if one opened; a function is
// called with the page. Real clicks, keys and typing only.
async function suivre(page, etapes) {
  for (const e of etapes) {
    if (typeof e === 'function') await e(page);
    else await page.click(e);
    await fermerBoite(page);
  }
}

const taper = (sel, texte) => async (page) => {
  await page.click(sel);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(texte);
};
// The id of the element under `sel` whose text is `texte`, as a selector.
const selonTexte = (sel, texte) => (page) =>
  page.evaluate(([s, t]) => '#' + [...document.querySelectorAll(s)].find((el) => el.textContent.trim() === t).id, [sel, texte]);
const cliquerTexte = (sel, texte) => async (page) => page.click(await selonTexte(sel, texte)(page));
const ligneVMatch = (j) => `.MatchRow:has(#L_${j}) .DropZone`;

// One pupil path per kind, with a wrong move first wherever the kind counts one; cards are
// tapped then their target, and dragged on one page.
const PARCOURS = [
  ['/jquiz-standard.html', ['#Q_0_0_Btn', '#Q_0_1_Btn', '#NextQButton', '#Q_1_0 .MSelText', '#Q_1_2 .MSelText', '#Q_1 > button.FuncButton']],
  ['/jquiz-ar.html', ['#Q_0_1_Btn', '#NextQButton', '#Q_1_0 .MSelText', '#Q_1_1 .MSelText', '#Q_1 > button.FuncButton',
    '#Q_1_1 .MSelText', '#Q_1_2 .MSelText', '#Q_1 > button.FuncButton']],
  ['/jcloze-standard.html', [taper('#Gap0', 'chien'), taper('#Gap1', 'soleil'), taper('#Gap2', 'toit'), '#CheckButton1',
    taper('#Gap0', 'chat'), '#CheckButton1']],
  // A word tapped, then the gap it goes to; a word tapped in its gap goes back to the bank.
  ['/jcloze-glisser.html', [cliquerTexte('[id^=Mot]', 'toit'), '#GapSlot0', cliquerTexte('[id^=Mot]', 'soleil'), '#GapSlot1', '#CheckButton1',
    cliquerTexte('[id^=Mot]', 'toit'), cliquerTexte('[id^=Mot]', 'toit'), '#GapSlot2', cliquerTexte('[id^=Mot]', 'chat'), '#GapSlot0', '#CheckButton1']],
  ['/jmix-standard.html', [...['chat', 'Le', 'dort', 'au', 'soleil', '.'].map((m) => cliquerTexte('a.ExSegment', m)), '#CheckButton1',
    '#RestartButton', ...['Le', 'chat', 'dort', 'au', 'soleil', '.'].map((m) => cliquerTexte('a.ExSegment', m)), '#CheckButton1']],
  ['/jmatch-glisser.html', ['#R_0', ligneVMatch(1), '#R_1', ligneVMatch(0), '#R_2', ligneVMatch(2), '#CheckButton1',
    '#R_0', ligneVMatch(0), '#R_1', ligneVMatch(1), '#CheckButton1']],
  // The same by mouse drags, on the format whose cards sit beside their rows.
  ['/jmatch-jmh.html', [...[[0, 1], [1, 0], [2, 2]].map(([i, j]) => (page) => page.dragAndDrop(`#R_${i}`, ligneVMatch(j))), '#CheckButton1',
    ...[[0, 0], [1, 1]].map(([i, j]) => (page) => page.dragAndDrop(`#R_${i}`, ligneVMatch(j))), '#CheckButton1']],
  ['/jmm-jmm.html', ['#Card_0', '#Zone_1', '#Card_1', '#Zone_0', '#Card_2', '#Zone_2', '#CheckButton1',
    (page) => page.waitForFunction(() => Cards.every((C) => C.locked || C.on < 0), null, ATTENTE),
    '#Card_0', '#Zone_0', '#Card_1', '#Zone_1', '#CheckButton1']],
  ['/jcross-standard.html', ['a.GridNum', taper('#Box_A_0_0', 'chat'), (page) => page.keyboard.press('Enter'),
    'a.GridNum', taper('#Box_D_0_0', 'chiot'), (page) => page.keyboard.press('Enter'), '#CheckButton1',
    'a.GridNum', taper('#Box_D_0_0', 'chien'), (page) => page.keyboard.press('Enter'), '#CheckButton1']],
  // The cards dealt in one wrong order, whatever the engine's chance.
  ['/jtl-standard.html', [(page) => page.evaluate(() => {
    Ordre = [2, 0, 1];
    Dessiner();
  }), '#CheckButton1', ...Array.from({ length: 3 }, () => async (page) => {
    // The first card out of place moves one step towards its place.
    const [carte, sens] = await page.evaluate(() => {
      const dates = Ordre.map((k) => Number(Dates[k]));
      for (let i = 0; i < dates.length; i++) {
        const j = dates.indexOf(Math.min(...dates.slice(i)), i);
        if (j !== i) return [Ordre[j], 'TlAvant'];
      }
      return [null, null];
    });
    if (carte !== null) await page.click(`#Lignes li[data-carte="${carte}"] button.${sens}`);
  }), '#CheckButton1']],
];

test('every format loads with no script error in Chromium, Firefox ESR and WebKitGTK', async () => {
  const erreurs = await dansChaqueMoteur(async (page) => {
    const vues = [];
    for (const nom of [...formats, '/fautive.html']) {
      await ouvrir(page, nom);
      const e = await erreursDe(page);
      if (e.length) vues.push(nom === '/fautive.html' ? `${nom}: ${e.length}` : `${nom}: ${e.join(' | ')}`);
    }
    return vues;
  });
  const seule = ['/fautive.html: 1'];
  assert.deepEqual(erreurs, { Chromium: seule, 'Firefox ESR': seule, WebKitGTK: seule });
});

test("each kind's pupil path scores alike in Chromium, Firefox ESR and WebKitGTK", async (t) => {
  const scores = await dansChaqueMoteur(async (page, moteur) => {
    const vus = {};
    for (const [nom, etapes] of PARCOURS) {
      for (let essai = 0; ; essai++) {
        try {
          await ouvrir(page, nom);
          await suivre(page, etapes);
          await page.waitForFunction(() => Finished === true, null, ATTENTE);
          const erreurs = await erreursDe(page);
          vus[nom] = erreurs.length ? erreurs.join(' | ') : await page.evaluate(() => Score);
        } catch (e) {
          // A session the driver dropped (page taken for crashed or hung): the path once more,
          // from the start, in a new one; said, so that a page that really crashes shows twice.
          if (essai === 0 && page.renouveler && /invalid session id|Could not parse script result/.test(e.message)) {
            t.diagnostic(`${moteur} ${nom}: ${e.message.split('\n')[0]}; path run again in a new session`);
            await page.renouveler();
            continue;
          }
          vus[nom] = `${moteur}: ${e.message.split('\n')[0]}`;
        }
        break;
      }
    }
    return vus;
  });
  t.diagnostic(Object.entries(scores.Chromium).map(([nom, score]) => `${nom} ${score}`).join(', '));
  for (const [nom] of PARCOURS) assert.equal(typeof scores.Chromium[nom], 'number', `${nom} in Chromium: ${scores.Chromium[nom]}`);
  assert.deepEqual(scores['Firefox ESR'], scores.Chromium);
  assert.deepEqual(scores.WebKitGTK, scores.Chromium);
});

test('an Arabic quiz page is marked Arabic and laid out right to left in every engine', async () => {
  const racines = await dansChaqueMoteur(async (page) => {
    await ouvrir(page, '/jquiz-ar.html');
    return page.evaluate(() => [document.documentElement.lang, document.documentElement.dir,
      getComputedStyle(document.querySelector('.QuestionText')).direction]);
  });
  for (const r of Object.values(racines)) assert.deepEqual(r, ['ar', 'rtl', 'rtl']);
});
