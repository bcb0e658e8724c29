// Test-kind pupil pages in headless Chromium: Finish, timer, feedback dialog, SCORM in a
// parent frame, a frame of another origin, the results form, sound links, the theme.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { preparerEssai, modeleEssai, pageEssai } from './genre-essai/essai.mjs';
import { LIEN_SON } from './genre-essai/demonstration.mjs';
import { lancerChromium, servir, pageScorm, prendreOnglet } from './outils-navigateur.mjs';
import { sonWav } from './sons.mjs';
import { preparerVQuiz, quiz, question, reponse, pageVQuiz } from './vquiz-outils.mjs';
import { pngCarte } from './vmap-outils.mjs';
import { TEXTES_PAGE } from '../../web/src/moteur/langue-page.js';
import { image } from '../../web/src/editeur/inserer/balises.js';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);

let navigateur;
const serveurs = [];
before(async () => {
  await preparerEssai();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

async function serveur(documents) {
  const s = await servir(documents);
  serveurs.push(s);
  return s;
}

const CHOIX = (n) =>
  Array.from({ length: n }, (_, i) => ({ texte: `Question ${i + 1}`, reponses: ['Faux', 'Vrai'], bonne: 1 }));

// A fresh context and page on the test kind's page built from these options.
async function ouvrir(options, { contexte = {}, avant } = {}) {
  const s = await serveur({ '/page.html': pageEssai(modeleEssai(options)) });
  const { page, ctx } = await prendreOnglet(navigateur, contexte);
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  if (avant) await avant(page);
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
  return { page, ctx, erreurs, serveur: s };
}

const feedback = (page) => page.evaluate(() => document.getElementById('FeedbackContent').textContent);
const fermerFeedback = async (page) => {
  await page.click('#FeedbackOKButton');
  await page.waitForFunction(() => !document.getElementById('FeedbackDialog').open, null, ATTENTE);
};

test('Finish warns once with the number left, or with the text as written, then ends', async () => {
  const cas = [
    { nom: '3 left', restantsInconnus: false, avertissement: '3 question(s) not answered yet: they will count 0. Click again to finish.' },
    { nom: 'unknown', restantsInconnus: true, avertissement: '[n] question(s) not answered yet: they will count 0. Click again to finish.' },
  ];
  for (const c of cas) {
    const { page, ctx, erreurs } = await ouvrir({ titre: 'Fin', questions: CHOIX(4), restantsInconnus: c.restantsInconnus });
    await page.click('#Q_0_1_Btn');
    await fermerFeedback(page);
    await page.click('#FinishButton');
    assert.equal(await feedback(page), c.avertissement, c.nom);
    assert.equal(await page.evaluate(() => Finished), false, c.nom);
    await fermerFeedback(page);
    assert.ok(await page.isVisible('#FinishButton'), c.nom);
    await page.click('#FinishButton');
    assert.equal(await feedback(page), 'Your score is 25%.', c.nom);
    assert.equal(await page.evaluate(() => [Finished, Locked]).then(String), 'true,true', c.nom);
    assert.equal(await page.isVisible('#FinishButton'), false, c.nom);
    assert.deepEqual(erreurs, [], c.nom);
    await ctx.close();
  }
});

test('without include-finish there is no Finish button nor FinishExercise, but HideFinishButton', async () => {
  const { page, ctx, erreurs } = await ouvrir({ titre: 'Sans fin', questions: CHOIX(2), jq: { 'include-finish': '0' } });
  assert.deepEqual(
    await page.evaluate(() => [!!document.getElementById('FinishButton'), typeof FinishExercise, typeof HideFinishButton]),
    [false, 'undefined', 'function'],
  );
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('a 75 second timer counts down from 1:15 and calls TimesUp once at 0:00', async () => {
  const { page, ctx, erreurs } = await ouvrir(
    { titre: 'Minuté', questions: CHOIX(2), minuteur: { actif: true, secondes: '75' } },
    {
      // Time stands still unless the test moves it, however busy the machine.
      avant: async (p) => {
        await p.clock.install({ time: new Date('2025-03-03T08:00:00') });
        await p.clock.pauseAt(new Date('2025-03-03T08:00:01'));
      },
    },
  );
  const texte = () => page.textContent('#TimerText');
  assert.equal(await texte(), '1:15');
  await page.evaluate(() => {
    window.appelsTimesUp = 0;
    const propre = TimesUp;
    window.TimesUp = () => {
      window.appelsTimesUp++;
      propre();
    };
  });
  await page.clock.runFor(1000);
  assert.equal(await texte(), '1:14');
  await page.clock.runFor(60000);
  assert.equal(await texte(), '0:14');
  await page.clock.runFor(14000);
  assert.equal(await texte(), '0:00');
  assert.equal(await page.evaluate(() => appelsTimesUp), 1);
  await page.clock.runFor(30000);
  assert.equal(await page.evaluate(() => appelsTimesUp), 1);
  assert.equal(await texte(), '0:00');
  assert.equal(await feedback(page), 'Your time is over!Your score is 0%.');
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('feedback opens in a modal dialog: the page behind is inert, Escape closes it', async () => {
  const { page, ctx } = await ouvrir({ titre: 'Retour', questions: CHOIX(3) });
  await page.click('#Q_0_0_Btn');
  await page.waitForFunction(() => document.getElementById('FeedbackDialog').open, null, ATTENTE);
  assert.equal(await feedback(page), 'Sorry! Try again.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'FeedbackOKButton');
  assert.ok(await page.isVisible('#FeedbackDiv'));
  // A click on an answer behind the dialog reaches nothing.
  const boite = await page.evaluate(() => {
    const r = document.getElementById('Q_1_1_Btn').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  await page.mouse.click(boite.x, boite.y);
  assert.equal(await page.evaluate(() => Etats[1]), -1);
  await page.keyboard.press('Tab');
  assert.ok(await page.evaluate(() => document.getElementById('FeedbackDialog').contains(document.activeElement) || document.activeElement === document.body));
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('FeedbackDialog').open, null, ATTENTE);
  assert.equal(await page.isVisible('#FeedbackDiv'), false);
  // Shown again after Escape: the close handler is installed once and does not stack.
  await page.click('#Q_1_1_Btn');
  await page.waitForFunction(() => document.getElementById('FeedbackDialog').open, null, ATTENTE);
  assert.equal(await feedback(page), 'Correct!');
  // Closed and shown again at once, before the closing's event arrives (it waits for the
  // next frame): the box shown keeps its text and its OK button.
  await page.evaluate(() => {
    HideFeedback();
    ShowMessage('Encore');
  });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  assert.ok(await page.isVisible('#FeedbackOKButton'));
  await fermerFeedback(page);
  await ctx.close();
});

const PARENT_SCORM = pageScorm;

test('in a frame under a SCORM 1.2 API: browsed at load, then completed with the score, no error', async () => {
  const s = await serveur({ '/page.html': pageEssai(modeleEssai({ titre: 'SCORM', questions: CHOIX(2), g: { 'include-scorm-12': '1' } })) });
  s.documents['/lms.html'] = PARENT_SCORM('/page.html');
  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  await page.goto(`${s.adresse}/lms.html`);
  await page.waitForFunction(() => window.appels.some((a) => a.nom === 'LMSCommit'), null, ATTENTE);
  const depart = await page.evaluate(() => window.appels.map((a) => [a.nom, ...a.args].join(' ')));
  assert.deepEqual(depart, [
    'LMSInitialize ',
    'LMSSetValue cmi.core.lesson_status browsed',
    'LMSSetValue cmi.core.score.min 0',
    'LMSSetValue cmi.core.score.max 100',
    'LMSCommit ',
  ]);
  const exo = page.frameLocator('#exo');
  await exo.locator('#Q_0_1_Btn').click();
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('#Q_1_0_Btn').click();
  await page.waitForFunction(() => window.appels.some((a) => a.nom === 'LMSFinish'), null, ATTENTE);
  const appels = await page.evaluate(() => window.appels);
  for (const a of appels) assert.deepEqual([a.nom, a.resultat, a.erreur], [a.nom, 'true', '0'], JSON.stringify(a));
  const valeur = (cle) => appels.filter((a) => a.args[0] === cle).map((a) => a.args[1]);
  assert.deepEqual(valeur('cmi.core.lesson_status'), ['browsed', 'incomplete', 'completed']);
  assert.deepEqual(valeur('cmi.core.score.raw'), ['50', '50']);
  assert.match(valeur('cmi.core.session_time').at(-1), /^\d\d:\d\d:\d\d$/);
  assert.equal(appels.at(-1).nom, 'LMSFinish');
  await ctx.close();
});

test('a page framed by another origin starts cleanly, without an API', async () => {
  const exo = await serveur({ '/page.html': pageEssai(modeleEssai({ titre: 'Ailleurs', questions: CHOIX(2), g: { 'include-scorm-12': '1' }, minuteur: { actif: true, secondes: '90' } })) });
  const lms = await serveur({});
  lms.documents['/lms.html'] = PARENT_SCORM(`${exo.adresse}/page.html`);
  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  page.on('console', (m) => m.type() === 'error' && erreurs.push(m.text()));
  await page.goto(`${lms.adresse}/lms.html`);
  const cadre = page.frames().find((f) => f.url().startsWith(exo.adresse)) ?? (await page.waitForEvent('frameattached'));
  await cadre.waitForFunction(() => typeof Etats !== 'undefined' && Etats.length === 2, null, ATTENTE);
  assert.equal(await cadre.evaluate(() => API), null);
  // The timer started from 1:30 (real time runs on: a busy machine may already show less).
  const [min, sec] = (await cadre.evaluate(() => document.getElementById('TimerText').textContent)).split(':').map(Number);
  assert.ok(min === 1 && sec <= 30 && sec > 0, `${min}:${sec}`);
  assert.deepEqual(await page.evaluate(() => window.appels), []);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('results are posted to the form handler, fields in order', async () => {
  const recepteur = await serveur({});
  const titre = `Le "test" d'été <b>`;
  const { page, ctx, erreurs } = await ouvrir({
    titre,
    questions: CHOIX(2),
    jq: { 'send-email': '1' },
    g: {
      'formmail-url': `${recepteur.adresse}/formmail`,
      email: "prof'o@example.org",
      'title-color': '#123456',
      'page-bg-color': '#FFEEDD',
    },
  });
  await page.click('#Q_0_1_Btn');
  await fermerFeedback(page);
  const fenetre = page.waitForEvent('popup', ATTENTE);
  await page.click('#Q_1_0_Btn');
  await fenetre;
  const debut = Date.now();
  while (recepteur.recus.length === 0 && Date.now() - debut < 30000) await new Promise((r) => setTimeout(r, 50));
  assert.equal(recepteur.recus.length, 1);
  const [recu] = recepteur.recus;
  assert.equal(recu.chemin, '/formmail');
  assert.equal(recu.type, 'application/x-www-form-urlencoded');
  const champs = [...new URLSearchParams(recu.corps)];
  assert.deepEqual(
    champs.map(([k]) => k),
    ['recipient', 'subject', 'Exercise', 'realname', 'Score', 'Start_Time', 'End_Time', 'title', 'httpReferrer', 'bgcolor', 'text_color', 'sort'],
  );
  const v = Object.fromEntries(champs);
  assert.equal(v.recipient, "prof'o@example.org");
  assert.equal(v.subject, titre);
  assert.equal(v.Exercise, titre);
  assert.equal(v.realname, '');
  assert.equal(v.Score, '50%');
  assert.ok(v.Start_Time && v.End_Time);
  assert.equal(v.title, 'Thanks!');
  assert.equal(v.httpReferrer, page.url());
  assert.equal(v.bgcolor, '#FFEEDD');
  assert.equal(v.text_color, '#123456');
  assert.equal(v.sort, 'order:realname,Exercise,Score,Start_Time,End_Time,httpReferrer');
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('a sound link shows a pause sign while its sound plays, the play sign otherwise', async () => {
  const lien2 = LIEN_SON.replace('planetes.wav', 'autre.wav');
  const { page, ctx, serveur: s, erreurs } = await ouvrir({
    titre: 'Son',
    questions: [{ texte: `Un ${LIEN_SON} deux ${LIEN_SON} trois ${lien2}`, reponses: ['a', 'b'], bonne: 0 }],
  });
  // A minute each: long enough never to end while a busy machine runs the test.
  s.documents['/sounds/planetes.wav'] = { type: 'audio/wav', corps: sonWav(60) };
  s.documents['/sounds/autre.wav'] = { type: 'audio/wav', corps: sonWav(60) };
  const signes = () => page.$$eval('a[onclick^="play"]', (l) => l.map((a) => a.textContent).join(' '));
  assert.equal(await signes(), '► ► ►');
  const liens = page.locator('a[onclick^="play"]');
  await liens.nth(0).click();
  await page.waitForFunction(() => !document.getElementById('vmLecteur').paused, null, ATTENTE);
  await page.waitForFunction(() => document.querySelectorAll('a.vmEnLecture').length === 2, null, ATTENTE);
  assert.equal(await signes(), '❚❚ ❚❚ ►');
  await liens.nth(1).click();
  await page.waitForFunction(() => document.getElementById('vmLecteur').paused, null, ATTENTE);
  assert.equal(await signes(), '► ► ►');
  await liens.nth(2).click();
  await page.waitForFunction(() => document.querySelectorAll('a.vmEnLecture').length === 1, null, ATTENTE);
  assert.equal(await signes(), '► ► ❚❚');
  assert.match(await page.evaluate(() => document.getElementById('vmLecteur').currentSrc), /\/sounds\/autre\.wav$/);
  // The page's HTML keeps the stored form of the link.
  assert.ok(pageEssai(modeleEssai({ questions: [{ texte: LIEN_SON, reponses: ['a'], bonne: 0 }] })).includes(LIEN_SON));
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('the pupil theme: a stored "clair" beats a dark system, the button flips and stores', async () => {
  const fond = (page) => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  const classes = (page) => page.evaluate(() => document.documentElement.className);
  const sombre = await ouvrir({ titre: 'Thème', questions: CHOIX(1) }, { contexte: { colorScheme: 'dark' } });
  assert.equal(await classes(sombre.page), 'vm-sombre');
  assert.equal(await fond(sombre.page), 'rgb(17, 24, 39)');
  assert.equal(await sombre.page.getAttribute('#vmTheme', 'title'), 'Light mode');
  await sombre.page.click('#vmTheme');
  assert.equal(await classes(sombre.page), 'vm-clair');
  assert.equal(await sombre.page.evaluate(() => localStorage.getItem('vm-theme')), 'clair');
  assert.equal(await sombre.page.getAttribute('#vmTheme', 'title'), 'Dark mode');
  await sombre.page.reload();
  assert.equal(await classes(sombre.page), 'vm-clair');
  assert.equal(await fond(sombre.page), 'rgb(192, 192, 192)');
  await sombre.ctx.close();

  const clair = await ouvrir({ titre: 'Thème', questions: CHOIX(1) }, {
    contexte: { colorScheme: 'light' },
    avant: (p) => p.addInitScript(() => localStorage.setItem('vm-theme', 'sombre')),
  });
  assert.equal(await classes(clair.page), 'vm-sombre');
  assert.equal(await fond(clair.page), 'rgb(17, 24, 39)');
  await clair.ctx.close();

  const couleurs = await ouvrir({ titre: 'Thème', questions: CHOIX(1), g: { 'page-look': 'quiz-couleurs' } }, { contexte: { colorScheme: 'dark' } });
  assert.equal(await couleurs.page.$('#vmTheme'), null);
  assert.equal(await classes(couleurs.page), '');
  await couleurs.ctx.close();
});

test('a picture marked zoomable opens full screen by click, key or tap, doubles, turns on an upright phone, and Escape closes it', async () => {
  await preparerVQuiz();
  const page1 = (texte) => pageVQuiz(quiz({ questions: [question('1', [reponse('Oui', true), reponse('Non')], { texte })] }));
  const s = await servir({
    // The pictures as the editor's picture insert writes them, with and without its zoom box ticked.
    '/zoom.html': page1('Où est-ce ? ' + image('carte.png', 'La carte', '200', true)),
    '/simple.html': page1('Où est-ce ? ' + image('carte.png', 'La carte', '200', false)),
    '/carte.png': { type: 'image/png', corps: pngCarte(400, 300) },
  });
  serveurs.push(s);
  const en = TEXTES_PAGE.en;
  const ouvrir = async (largeur, hauteur, contexte = {}, nom = 'zoom') => {
    const ctx = await navigateur.newContext({ viewport: { width: largeur, height: hauteur }, ...contexte });
    const page = await ctx.newPage();
    const erreurs = [];
    page.on('pageerror', (e) => erreurs.push(e.message));
    await page.goto(`${s.adresse}/${nom}.html`);
    await page.waitForFunction(() => [...document.images].every((i) => i.complete && i.naturalWidth > 0), null, ATTENTE);
    return { ctx, page, erreurs };
  };
  const ouvert = (page) => page.evaluate(() => !!document.getElementById('vmZoom'));
  const grande = (page) => page.evaluate(() => {
    const v = document.getElementById('vmZoom');
    const r = v.querySelector('img').getBoundingClientRect();
    return { w: r.width, h: r.height, fond: getComputedStyle(v).backgroundColor, focus: document.activeElement.getAttribute('aria-label'),
      transform: getComputedStyle(v.querySelector('img')).transform };
  });

  // A computer: the mouse, then the keyboard.
  const { ctx, page, erreurs } = await ouvrir(1280, 800);
  const source = page.locator('img.vm-zoom');
  assert.deepEqual(await source.evaluate((i) => [i.getAttribute('role'), i.tabIndex, i.title]), ['button', 0, en.agrandir]);
  await source.click();
  const g = await grande(page);
  assert.equal(g.fond, 'rgba(0, 0, 0, 0.85)');
  assert.equal(g.focus, en.fermerImage, 'the close button takes the focus');
  assert.ok(Math.abs(g.h - 800) <= 1 && g.w <= 1280, JSON.stringify(g));
  await page.locator('#vmZoom img').click();
  const d = await grande(page);
  assert.ok(Math.abs(d.w - 2 * g.w) <= 2, `doubled: ${d.w} for ${g.w}`);
  await page.locator('#vmZoom img').click({ position: { x: 5, y: 5 } });
  assert.ok(Math.abs((await grande(page)).w - g.w) <= 2, 'back to its size');
  await page.keyboard.press('Escape');
  assert.equal(await ouvert(page), false);
  assert.equal(await page.evaluate(() => document.activeElement.classList.contains('vm-zoom')), true, 'the focus comes back');
  for (const cle of ['Enter', ' ']) {
    await page.keyboard.press(cle);
    assert.equal(await ouvert(page), true, `opened by ${JSON.stringify(cle)}`);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'vmZoomFermer', 'the focus stays in the view');
    await page.keyboard.press('Escape');
    assert.equal(await ouvert(page), false);
  }
  // A click beside the picture closes it too; the quiz is still answered by its own buttons.
  await source.click();
  await page.mouse.click(5, 400);
  assert.equal(await ouvert(page), false);
  assert.deepEqual(erreurs, []);
  await ctx.close();

  // An upright phone: a tap opens the wide picture turned a quarter, filling more of the screen; a tap on the cross closes it.
  const tel = await ouvrir(375, 667, { hasTouch: true, isMobile: true });
  await tel.page.locator('img.vm-zoom').tap();
  const t = await grande(tel.page);
  assert.match(t.transform, /^matrix\(6\.\d+e-17, 1, -1, 6\.\d+e-17|^matrix\(0, 1, -1, 0/, t.transform);
  // Turned, its long side runs along the screen's height.
  const tourne = await tel.page.evaluate(() => document.querySelector('#vmZoom img').getBoundingClientRect().toJSON());
  assert.ok(tourne.height > 375 && tourne.height <= 668 && tourne.width <= 376, JSON.stringify(tourne));
  await tel.page.locator('#vmZoom .vmZoomFermer').tap();
  assert.equal(await ouvert(tel.page), false);
  assert.deepEqual(tel.erreurs, []);
  await tel.ctx.close();

  // A picture not marked stays as it is: no zoom, no script.
  const simple = await ouvrir(1280, 800, {}, 'simple');
  assert.equal(await simple.page.locator('img').first().getAttribute('role'), null);
  await simple.page.locator('img').first().click();
  assert.equal(await ouvert(simple.page), false);
  await simple.ctx.close();
});
