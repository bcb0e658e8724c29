// VQuiz pupil pages in headless Chromium: what a pupil does and the score it gives, Finish,
// the timer, the listening document's counter, SCORM, and the teachers' real files.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerChromium, servir, pageScorm, contraste, prendreOnglet } from './outils-navigateur.mjs';
import { preparerVQuiz, quiz, question, reponse, pageVQuiz } from './vquiz-outils.mjs';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jquiz');
const ATTENTE = attente(30000);

let navigateur;
let genre;
const serveurs = [];
before(async () => {
  genre = await preparerVQuiz();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

async function ouvrir(modele, { contexte = {}, avant, documents = {} } = {}) {
  const s = await servir({ '/page.html': pageVQuiz(modele), ...documents });
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, contexte);
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  if (avant) await avant(page);
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete' && Array.isArray(window.State) && State.length > 0, null, ATTENTE);
  return { page, ctx, erreurs, serveur: s };
}

// The pupil's actions, done in the page through its buttons and boxes; the feedback box is
// closed after each one.
async function agir(page, actions) {
  await page.evaluate((liste) => {
    const bouton = (q, texte) => [...document.querySelectorAll(`#Q_${q} button`)].find((b) => b.textContent === texte);
    for (const [quoi, q, x] of liste) {
      if (quoi === 'choix') document.getElementById(`Q_${q}_${x}_Btn`).click();
      if (quoi === 'texte') {
        document.getElementById(`Q_${q}_Guess`).value = x;
        bouton(q, 'Check').click();
      }
      if (quoi === 'indice') bouton(q, 'Hint').click();
      if (quoi === 'reponse') bouton(q, 'Show answer').click();
      if (quoi === 'cases') {
        for (const c of document.querySelectorAll(`#Q_${q} input.MSelCheckbox`)) c.checked = x.includes(Number(c.id.split('_')[2]));
        bouton(q, 'Check').click();
      }
      if (quoi === 'finir') document.getElementById('FinishButton').click();
      HideFeedback();
    }
  }, actions);
}

const etat = (page) => page.evaluate(() => ({ score: Score, questions: State.map((s) => s.Score), fini: Finished }));
const PARIS = () => question('2', [reponse('Paris', true)]);
const TROIS = () => question('1', [reponse('Lyon'), reponse('Nice'), reponse('Paris', true)]);

test('pupil actions and the score they give', async () => {
  const cas = [
    ['choice right first', [TROIS()], {}, [['choix', 0, 2]], 100, [1]],
    ['wrong then right of 3', [TROIS()], {}, [['choix', 0, 0], ['choix', 0, 2]], 50, [0.5]],
    ['a wrong answer worth 25, then the right one worth 100',
      [question('1', [reponse('Lyon', false, '25'), reponse('Nice'), reponse('Paris', true)])], {},
      [['choix', 0, 0], ['choix', 0, 2]], 70, [0.7]],
    ['two wrong of 3: the last one ends the question', [TROIS()], {}, [['choix', 0, 0], ['choix', 0, 1]], 0, [0]],
    ['short answer exact', [PARIS()], {}, [['texte', 0, ' Paris ']], 100, [1]],
    ['short answer partial, then exact', [PARIS()], {}, [['texte', 0, 'Parsi'], ['texte', 0, 'Paris']], 80, [0.8]],
    ['hint on an empty box, then exact', [PARIS()], {}, [['indice', 0], ['texte', 0, 'Paris']], 83, [1 / 1.2]],
    ['show answer scores 0', [PARIS()], {}, [['reponse', 0]], 0, [0]],
    ['case ignored by default', [PARIS()], {}, [['texte', 0, 'pARIS']], 100, [1]],
    ['case-sensitive: partial first', [PARIS()], { 'case-sensitive': '1' }, [['texte', 0, 'paris'], ['texte', 0, 'Paris']], 90, [0.9]],
    ['punctuation counts by default', [question('2', [reponse('Bonjour, Paris !', true)])], {}, [['texte', 0, 'bonjour paris']], 0, [-1]],
    ['punctuation ignored when asked', [question('2', [reponse('Bonjour, Paris !', true)])], { 'ignore-punctuation': '1' },
      [['texte', 0, '« bonjour  paris »']], 100, [1]],
    ['multi-select first try', [question('4', [reponse('a', true), reponse('b'), reponse('c', true), reponse('d')])], {},
      [['cases', 0, [0, 2]]], 100, [1]],
    ['multi-select second try', [question('4', [reponse('a', true), reponse('b'), reponse('c', true), reponse('d')])], {},
      [['cases', 0, [0]], ['cases', 0, [0, 2]]], 75, [0.75]],
    ['weights', [TROIS(), { ...PARIS(), poids: '300' }], {}, [['choix', 0, 2], ['reponse', 1]], 25, [1, 0]],
    ['a correct answer at "0" is worth 100', [question('1', [reponse('non', false, '0'), reponse('oui', true, '0')])], {},
      [['choix', 0, 1]], 100, [1]],
  ];
  const pages = await Promise.all(cas.map(([, questions, jq]) => ouvrir(quiz({ questions, jq }))));
  for (let i = 0; i < cas.length; i++) {
    const [nom, , , actions, score, parQuestion] = cas[i];
    const { page, ctx, erreurs } = pages[i];
    await agir(page, actions);
    const e = await etat(page);
    assert.equal(e.score, score, nom);
    assert.deepEqual(e.questions.map((x) => Math.round(x * 1000) / 1000), parQuestion.map((x) => Math.round(x * 1000) / 1000), nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('a hybrid question shows its list after the allowed wrong answers', async () => {
  const q = question('3', [reponse('rouge', true), reponse('bleu'), reponse('vert', false, '0', { mc: false }), reponse('jaune')]);
  const { page, ctx, erreurs } = await ouvrir(quiz({ questions: [q] }));
  const visible = (id) => page.evaluate((i) => getComputedStyle(document.getElementById(i)).display !== 'none', id);
  await agir(page, [['texte', 0, 'zzz']]);
  assert.equal(await visible('Q_0_Hybrid_MC'), false);
  await agir(page, [['texte', 0, 'yyy']]);
  assert.equal(await visible('Q_0_Hybrid_MC'), true);
  assert.equal(await visible('Q_0_SA'), false);
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#Q_0_Hybrid_MC > li')].map((li) => li.id)), ['Q_0_0', 'Q_0_1', 'Q_0_3']);
  await agir(page, [['choix', 0, 0]]);
  assert.equal((await etat(page)).questions[0], 0);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('a question without any usable answer raises no error; Finish ends it', async () => {
  const vide = question('2', [reponse(''), reponse('   ')]);
  const sansJuste = question('1', [reponse('a'), reponse('b'), reponse('c')]);
  const { page, ctx, erreurs } = await ouvrir(quiz({ questions: [vide, sansJuste, question('3', [reponse('x')])] }));
  await agir(page, [['texte', 0, 'quelque chose'], ['indice', 0], ['reponse', 0], ['choix', 1, 0], ['texte', 2, 'y'], ['indice', 2]]);
  await agir(page, [['finir'], ['finir']]);
  const e = await etat(page);
  assert.equal(e.fini, true);
  assert.equal(e.score, 0);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('Finish warns with the number left, then counts them 0', async () => {
  const { page, ctx, erreurs } = await ouvrir(quiz({ questions: [TROIS(), TROIS(), PARIS()] }));
  await agir(page, [['choix', 0, 2]]);
  await page.click('#FinishButton');
  await page.waitForFunction(() => document.getElementById('FeedbackDialog').open, null, ATTENTE);
  assert.equal(await page.textContent('#FeedbackContent'), '2 question(s) not answered yet: they will count 0. Click again to finish.');
  await page.click('#FeedbackOKButton');
  await page.click('#FinishButton');
  await page.waitForFunction(() => Finished, null, ATTENTE);
  assert.deepEqual(await etat(page), { score: 33, questions: [1, 0, 0], fini: true });
  assert.match(await page.textContent('#FeedbackContent'), /Your score is\s+33%\./);
  assert.equal(await page.isVisible('#FinishButton'), false);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('the timer ends the quiz: what is not answered counts 0', async () => {
  const { page, ctx, erreurs } = await ouvrir(quiz({ questions: [TROIS(), TROIS()], minuteur: { actif: true, secondes: '30' } }), {
    avant: (p) => p.clock.install(),
  });
  await agir(page, [['choix', 0, 2]]);
  await page.clock.runFor(31000);
  await page.waitForFunction(() => Finished, null, ATTENTE);
  assert.deepEqual(await etat(page), { score: 50, questions: [1, 0], fini: true });
  assert.match(await page.textContent('#FeedbackContent'), /time is over!Your score is 50%\./i);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('the listening counter: 1 of 2, 2 of 2, done, still done after a reload', async () => {
  const m = quiz({ questions: [TROIS()], son: { actif: true, fichier: 'sounds/doc.mp3', ecoutes: '2' } });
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

test('SCORM 1.2: the score, one objective and one interaction per question, under scorm-again', async () => {
  const m = quiz({ questions: [TROIS(), { ...PARIS(), poids: '50' }], g: { 'include-scorm-12': '1' } });
  const s = await servir({ '/page.html': pageVQuiz(m) });
  serveurs.push(s);
  s.documents['/lms.html'] = pageScorm('/page.html');
  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  await page.goto(`${s.adresse}/lms.html`);
  const exo = page.frameLocator('#exo');
  await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'browsed', null, ATTENTE);
  await exo.locator('#Q_0_0_Btn').click();
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('#Q_0_2_Btn').click();
  await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'incomplete', null, ATTENTE);
  const cmi = () => page.evaluate(() => {
    const c = window.API.cmi;
    return {
      score: c.core.score.raw,
      statut: c.core.lesson_status,
      objectifs: c.objectives.childArray.map((o) => [o.id, o.score.raw, o.status]),
      interactions: c.interactions.childArray.map((_, n) =>
        ['id', 'type', 'weighting', 'student_response'].map((k) => window.ecrit[`cmi.interactions.${n}.${k}`])),
    };
  });
  // Before Finish the unanswered question counts 0, as Finish counts it: 50 % of 100 and 0 of 50.
  assert.deepEqual(await cmi(), {
    score: '33',
    statut: 'incomplete',
    objectifs: [['objItem_1', '50', 'completed'], ['objItem_2', '0', 'incomplete']],
    interactions: [['intItem_1', 'performance', '100', 'A | C'], ['intItem_2', 'performance', '50', '']],
  });
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('#NextQButton').click();
  await exo.locator('#Q_1_Guess').fill('Paris');
  await exo.locator('#Q_1 button', { hasText: 'Check' }).click();
  await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'completed', null, ATTENTE);
  const fin = await cmi();
  assert.equal(fin.score, '66');
  assert.deepEqual(fin.objectifs[1], ['objItem_2', '100', 'completed']);
  assert.deepEqual(fin.interactions[1], ['intItem_2', 'performance', '50', 'Paris']);
  assert.deepEqual(await page.evaluate(() => window.appels.filter((a) => a.resultat !== 'true' || a.erreur !== '0')), []);
  await ctx.close();
});

test('every real quiz file gives a page whose checks run without a script error', async () => {
  for (const nom of readdirSync(FIXTURES).filter((n) => n.endsWith('.jqz'))) {
    const m = genre.lire(readFileSync(path.join(FIXTURES, nom)));
    const { page, ctx, erreurs } = await ouvrir(m);
    await page.evaluate(() => {
      for (let q = 0; q < I.length; q++) {
        const li = document.getElementById('Q_' + q);
        for (const b of li.querySelectorAll('button')) {
          const box = document.getElementById('Q_' + q + '_Guess');
          if (box) box.value = 'x';
          b.click();
          HideFeedback();
        }
      }
    });
    assert.deepEqual(erreurs, [], nom);
    assert.ok(await page.evaluate(() => State.some((s) => s.Tries > 0)), nom);
    await ctx.close();
  }
});

// A question the teacher left without text is not on the page: the pupil who answers every
// question shown right gets 100, and a SCORM 2004 platform records the quiz completed and passed.
test('a question without text counts nowhere: all shown right gives 100, completed and passed under SCORM 2004', async () => {
  const { injecterPont2004 } = await import('../../web/src/hote/scorm.js');
  const SCORM2004 = readFileSync(path.join(RACINE, 'node_modules/scorm-again/dist/scorm2004.min.js'), 'utf8');
  const vide = question('1', [reponse('')], { texte: '  ' });
  const m = quiz({
    questions: [question('1', [reponse('Lyon'), reponse('Paris', true)], { texte: 'Capitale ?' }), vide,
      question('1', [reponse('Rome', true), reponse('Nice')], { texte: 'En Italie ?' })],
    g: { 'include-scorm-12': '1' },
  });
  const s = await servir({ '/page.html': injecterPont2004(pageVQuiz(m)) });
  serveurs.push(s);
  s.documents['/lms.html'] = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>LMS</title><script>${SCORM2004}</script>
<script>
  window.API_1484_11 = new Scorm2004API({ logLevel: 5 });
  window.erreurs = [];
  for (const nom of ['Initialize', 'SetValue', 'GetValue', 'Commit', 'Terminate']) {
    const propre = window.API_1484_11[nom].bind(window.API_1484_11);
    window.API_1484_11[nom] = (...args) => {
      const r = propre(...args);
      const e = String(window.API_1484_11.GetLastError());
      if (e !== '0') window.erreurs.push([nom, ...args.map(String), e]);
      return r;
    };
  }
</script></head><body><iframe id="exo" src="/page.html" style="width:900px;height:700px"></iframe></body></html>`;
  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  await page.goto(`${s.adresse}/lms.html`);
  const exo = page.frameLocator('#exo');
  assert.equal(await exo.locator('li.QuizQuestion').count(), 2);
  await exo.locator('#Q_0_1_Btn').click();
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('#NextQButton').click();
  await exo.locator('#Q_1_0_Btn').click();
  await page.waitForFunction(() => window.API_1484_11.cmi.completion_status === 'completed', null, ATTENTE);
  const cmi = await page.evaluate(() => {
    const c = window.API_1484_11.cmi;
    return [c.score.raw, c.success_status, c.interactions.childArray.length];
  });
  assert.deepEqual(cmi, ['100', 'passed', 2]);
  await exo.locator('#FeedbackOKButton').click();
  assert.match(await exo.locator('#VmScore').innerText(), /100%$/);
  assert.deepEqual(await page.evaluate(() => window.erreurs), []);
  await ctx.close();
});

test('multiple choice: a tap or a click anywhere on an answer tile answers, in every look', async () => {
  const { LOOKS } = await import('../../web/src/moteur/habillages.js');
  for (const look of Object.keys(LOOKS)) {
    for (const moyen of ['doigt', 'souris']) {
      const nom = `${look} ${moyen}`;
      const m = quiz({ questions: [question('1', [reponse('Lyon'), reponse('Nice'), reponse('Paris', true)])], g: { 'page-look': look } });
      const contexte = moyen === 'doigt' ? { hasTouch: true, isMobile: true, viewport: { width: 375, height: 667 } } : { viewport: { width: 1200, height: 760 } };
      const { page, ctx, erreurs } = await ouvrir(m, { contexte });
      // The words, then the tile's far end, away from the button.
      const mots = await page.locator('#Q_0_0_Txt').boundingBox();
      const tuile = await page.locator('#Q_0_2').boundingBox();
      const points = [[mots.x + mots.width / 2, mots.y + mots.height / 2], [tuile.x + tuile.width - 6, tuile.y + tuile.height / 2]];
      const appuyer = ([x, y]) => (moyen === 'doigt' ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
      await appuyer(points[0]);
      await page.waitForFunction(() => document.getElementById('FeedbackDialog').open, null, ATTENTE);
      await page.locator('#FeedbackOKButton').click();
      assert.equal(await page.evaluate(() => State[0].Tries), 1, nom);
      await appuyer(points[1]);
      await page.waitForFunction(() => State[0].Done, null, ATTENTE);
      assert.deepEqual(await page.evaluate(() => [0, 1, 2].map((a) => State[0].ChosenAt[a] || 0)), [1, 0, 2], nom);
      assert.deepEqual(erreurs, [], nom);
      await ctx.close();
    }
  }
});

test('multi-select: a tap on an answer tile’s text ticks its box, in every look', async () => {
  const { LOOKS } = await import('../../web/src/moteur/habillages.js');
  for (const look of Object.keys(LOOKS)) {
    const m = quiz({ questions: [question('4', [reponse('Bleu', true), reponse('Vert'), reponse('Rouge', true)])], g: { 'page-look': look } });
    const { page, ctx, erreurs } = await ouvrir(m, { contexte: { hasTouch: true, isMobile: true, viewport: { width: 375, height: 667 } } });
    // A finger on the words (what lies on top of them is the page's business).
    const mots = await page.locator('#Q_0_0 .MSelText').boundingBox();
    await page.touchscreen.tap(mots.x + mots.width / 2, mots.y + mots.height / 2);
    // The tile's far end, away from the box and the text.
    const tuile = await page.locator('#Q_0_2').boundingBox();
    await page.touchscreen.tap(tuile.x + tuile.width - 6, tuile.y + tuile.height / 2);
    assert.deepEqual(await page.evaluate(() => [0, 1, 2].map((a) => document.getElementById(`Q_0_${a}_Chk`).checked)), [true, false, true], look);
    await page.locator('#Q_0 button', { hasText: 'Check' }).tap();
    await page.waitForFunction(() => State[0].Done && State[0].Score === 1, null, ATTENTE);
    assert.deepEqual(erreurs, [], look);
    await ctx.close();
  }
});


test('right and wrong marks differ in shape and colour, at 3:1 at least in every look, light and dark', async () => {
  const { LOOKS } = await import('../../web/src/moteur/habillages.js');
  for (const look of Object.keys(LOOKS)) {
    for (const schema of ['light', 'dark']) {
      // A teacher's light bar and link colours do not reach the marks.
      const m = quiz({ questions: [question('1', [reponse('Lyon'), reponse('Nice'), reponse('Paris', true)])],
        g: { 'page-look': look, 'nav-bar-color': '#F0F0F0', 'link-color': '#EEEEEE', 'vlink-color': '#DDDDDD' } });
      const { page, ctx, erreurs } = await ouvrir(m, { contexte: { colorScheme: schema } });
      await page.locator('#Q_0_0_Btn').click();
      await page.locator('#FeedbackOKButton').click();
      await page.locator('#Q_0_2_Btn').click();
      const marques = await page.evaluate(() => ['#Q_0_0_Btn', '#Q_0_2_Btn'].map((s) => {
        const b = document.querySelector(s);
        const c = getComputedStyle(b);
        return { texte: b.textContent, couleur: c.color, fond: c.backgroundColor };
      }));
      const [faux, juste] = marques;
      assert.notEqual(faux.texte, juste.texte, `${look} ${schema}`);
      assert.notEqual(faux.fond, juste.fond, `${look} ${schema}`);
      for (const x of marques) assert.ok(contraste(x.couleur, x.fond) >= 3, `${look} ${schema} ${JSON.stringify(x)}`);
      assert.deepEqual(erreurs, []);
      await ctx.close();
    }
  }
});

// On a phone the question bar is fixed at the window's bottom: its counter reads on it, and
// the score line brought into view at the end stops above it.
test('on a phone: the question counter reads on the bar and the final score line shows above it', async () => {
  const { LOOKS } = await import('../../web/src/moteur/habillages.js');
  const long = ' Lis bien cette phrase assez longue qui prend de la place sur un petit écran.'.repeat(4);
  const questions = [1, 2, 3, 4].map((i) => question('1', [reponse(`Oui ${i}`, true), reponse(`Non ${i}`), reponse(`Peut-être ${i}`)], { texte: `Question ${i} ?${long}` }));
  const cas = Object.keys(LOOKS).flatMap((look) => [[look, 'light', '#000000'], [look, 'dark', '#000000'], [look, 'light', '#1E3A8A']]);
  for (const [look, schema, barre] of cas) {
    const nom = `${look} ${schema} ${barre}`;
    const m = quiz({ questions, g: { 'page-look': look, 'nav-bar-color': barre } });
    const { page, ctx, erreurs } = await ouvrir(m, { contexte: { viewport: { width: 375, height: 667 }, colorScheme: schema, hasTouch: true, isMobile: true } });
    const compteur = await page.evaluate(() => {
      const e = document.getElementById('QNumReadout');
      let n = e;
      let fond = 'rgba(0, 0, 0, 0)';
      while (n && /^rgba\(.*, 0\)$|^transparent$/.test(fond)) {
        fond = getComputedStyle(n).backgroundColor;
        n = n.parentElement;
      }
      if (/^rgba\(.*, 0\)$|^transparent$/.test(fond)) fond = 'rgb(255, 255, 255)';
      return { texte: e.textContent, couleur: getComputedStyle(e).color, fond };
    });
    assert.equal(compteur.texte, '1 / 4', nom);
    assert.ok(contraste(compteur.couleur, compteur.fond) >= 4.5, `${nom}: ${JSON.stringify(compteur)}`);
    for (let q = 0; q < 4; q++) {
      await page.locator(`#Q_${q}_0_Btn`).click();
      await page.locator('#FeedbackOKButton').click();
      if (q < 3) await page.locator('#NextQButton').click();
    }
    await page.waitForFunction(() => Finished && document.getElementById('VmScore')?.textContent.length > 0 && !document.getElementById('FeedbackDialog').open, null, ATTENTE);
    const [ligne, barreNav] = await page.evaluate(() => ['VmScore', 'QNav'].map((id) => {
      const e = document.getElementById(id);
      const r = e.getBoundingClientRect();
      return { haut: r.top, bas: r.bottom, fixe: getComputedStyle(e).position === 'fixed' && e.style.display !== 'none' };
    }));
    assert.ok(ligne.haut >= 0 && ligne.bas <= (barreNav.fixe ? barreNav.haut : 667), `${nom}: ${JSON.stringify([ligne, barreNav])}`);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});
