// Packages run as a platform runs them: scorm-again's SCORM 1.2 or 2004 API in a launcher
// page that frames the launch page, served from 127.0.0.1. A real quiz answered right and
// wrong reports its score and status; under 2004 the bridge speaks for the page; every
// registered kind's interactions belong to the SCORM vocabulary.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { preparerVQuiz, quiz, question, reponse, pageVQuiz } from './vquiz-outils.mjs';
import { injecterPont2004 } from '../../web/src/hote/scorm.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { lireZip } from '../scorm/verifier-paquet.mjs';
import {
  RACINE, FIXTURES, ATTENTE, ouvrirPlateforme, fermerPlateforme, lancer, lancerDocuments, lancerPaquet, lancerPageUnite,
  refuses, quitter, constatsScores,
} from './scorm-plateforme-outils.mjs';

const VOCABULAIRE = ['true-false', 'choice', 'fill-in', 'long-fill-in', 'matching', 'performance', 'sequencing', 'likert', 'numeric'];

before(async () => {
  await preparerVQuiz();
  // Every kind present registers itself; the table below covers each one that has landed.
  for (const dossier of readdirSync(path.join(RACINE, 'web/src/moteur'), { withFileTypes: true })) {
    const index = path.join(RACINE, 'web/src/moteur', dossier.name, 'index.js');
    if (dossier.isDirectory() && existsSync(index)) await import(index);
  }
  await ouvrirPlateforme();
});
after(fermerPlateforme);

const QUIZ = () => quiz({
  questions: [question('1', [reponse('Lyon'), reponse('Nice'), reponse('Paris', true)]), question('2', [reponse('Paris', true)])],
  g: { 'include-scorm-12': '1' },
});

async function repondre(exo, juste) {
  if (juste) {
    await exo.locator('#Q_0_2_Btn').click();
  } else {
    for (const n of [0, 1]) {
      await exo.locator(`#Q_0_${n}_Btn`).click();
      await exo.locator('#FeedbackOKButton').click();
    }
    await exo.locator('#Q_0_2_Btn').click();
  }
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('#NextQButton').click();
  await exo.locator('#Q_1_Guess').fill(juste ? 'Paris' : 'Lyon');
  await exo.locator('#Q_1 button', { hasText: 'Check' }).click();
  if (!juste) {
    await exo.locator('#FeedbackOKButton').click();
    await exo.locator('#Q_1 button', { hasText: 'Show answer' }).click();
  }
}

for (const juste of [true, false]) {
  test(`a quiz answered ${juste ? 'right' : 'wrong'} under SCORM 1.2: score and "completed"`, async () => {
    const { page, ctx, exo, erreurs } = await lancer(pageVQuiz(QUIZ()), '1.2');
    await repondre(exo, juste);
    await page.waitForFunction(() => window.ecrit['cmi.core.lesson_status'] === 'completed', null, ATTENTE);
    const brut = Number(await page.evaluate(() => window.ecrit['cmi.core.score.raw']));
    assert.ok(juste ? brut === 100 : brut < 80, String(brut));
    assert.match(await page.evaluate(() => window.ecrit['cmi.core.session_time']), /^\d{2}:\d{2}:\d{2}$/);
    assert.deepEqual(await refuses(page), []);
    assert.deepEqual(erreurs, []);
    await ctx.close();
  });

  test(`a quiz answered ${juste ? 'right' : 'wrong'} under SCORM 2004: completed, ${juste ? 'passed' : 'failed'}, scaled score`, async () => {
    const { page, ctx, exo, erreurs } = await lancer(pageVQuiz(QUIZ()), '2004');
    await repondre(exo, juste);
    await page.waitForFunction(() => window.appels.some((a) => a.nom === 'Terminate'), null, ATTENTE);
    const cmi = await page.evaluate(() => {
      const c = window.API_1484_11.cmi;
      return { achevement: c.completion_status, succes: c.success_status, brut: c.score.raw, echelle: c.score.scaled };
    });
    assert.equal(cmi.achevement, 'completed');
    assert.equal(cmi.succes, juste ? 'passed' : 'failed');
    assert.equal(Number(cmi.echelle), Number(cmi.brut) / 100);
    assert.ok(juste ? Number(cmi.brut) === 100 : Number(cmi.brut) < 80, cmi.brut);
    assert.match(await page.evaluate(() => window.ecrit['cmi.session_time']), /^PT\d+H\d+M\d+S$/);
    assert.deepEqual(await refuses(page), []);
    assert.deepEqual(erreurs, []);
    await ctx.close();
  });
}


// What the platform keeps: 1.2 [status, raw, time], 2004 [completion, success, raw, scaled, time].
const garde = (page, version) => page.evaluate((v) => {
  const c = v === '2004' ? window.API_1484_11.cmi : null;
  return v === '2004'
    ? [c.completion_status, c.success_status, c.score.raw, c.score.scaled, window.ecrit['cmi.session_time'] !== undefined]
    : [window.ecrit['cmi.core.lesson_status'], window.ecrit['cmi.core.score.raw'], /^\d{2}:\d{2}:\d{2}$/.test(window.ecrit['cmi.core.session_time'])];
}, version);

test('a quiz left halfway stores what it earned, as Finish at the same point does, under 1.2 and 2004', async () => {
  // One question of two right: the platform keeps 50, never the running 100.
  const cas = [
    ['1.2', 'quitter', ['incomplete', '50', true]],
    ['1.2', 'finir', ['incomplete', '50', true]],
    ['2004', 'quitter', ['incomplete', 'unknown', '50', '0.5', true]],
    ['2004', 'finir', ['incomplete', 'unknown', '50', '0.5', true]],
  ];
  for (const [version, fin, attendu] of cas) {
    const { page, ctx, exo, erreurs } = await lancer(pageVQuiz(QUIZ()), version);
    await exo.locator('#Q_0_2_Btn').click();
    await exo.locator('#FeedbackOKButton').click();
    if (fin === 'quitter') {
      await quitter(page);
    } else {
      for (let i = 0; i < 2; i++) {
        await exo.locator('#FinishButton').click();
        await exo.locator('#FeedbackOKButton').click();
      }
    }
    await page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE);
    assert.deepEqual(await garde(page, version), attendu, `${version} ${fin}`);
    assert.deepEqual(await refuses(page), [], `${version} ${fin}`);
    assert.deepEqual(erreurs, [], `${version} ${fin}`);
    await ctx.close();
  }
});

test('SCORM 2004: the platform\'s passing score of 0.5 decides', async () => {
  // One question of two right: 50 %, failed at the default 0.8, passed at the platform's 0.5.
  for (const [seuil, attendu] of [[undefined, 'failed'], ['0.5', 'passed']]) {
    const { page, ctx, exo } = await lancer(pageVQuiz(QUIZ()), '2004', seuil);
    await exo.locator('#Q_0_2_Btn').click();
    await exo.locator('#FeedbackOKButton').click();
    await exo.locator('#NextQButton').click();
    await exo.locator('#Q_1 button', { hasText: 'Show answer' }).click();
    await page.waitForFunction(() => window.appels.some((a) => a.nom === 'Terminate'), null, ATTENTE);
    const cmi = await page.evaluate(() => [window.API_1484_11.cmi.score.raw, window.API_1484_11.cmi.success_status]);
    assert.deepEqual(cmi, ['50', attendu], String(seuil));
    assert.deepEqual(await refuses(page), []);
    await ctx.close();
  }
});

// The bridge alone, in a page that speaks to it as the exercise pages do.
const PAGE_NUE = '<!DOCTYPE html><html><head><meta charset="utf-8"><title>exo</title></head><body><p>exo</p></body></html>';

test('the bridge\'s cases under scorm-again 2004', async () => {
  const { page, ctx } = await lancer(PAGE_NUE, '2004', undefined, false);
  const exo = page.frames().find((f) => f.url().endsWith('/exo.htm'));
  const cas = await exo.evaluate(() => {
    const r = [];
    const fixer = (n, v) => {
      const ok = API.LMSSetValue(n, v);
      r.push([n, v, ok, API.LMSGetLastError()]);
    };
    API.LMSInitialize('');
    fixer('cmi.core.lesson_status', 'browsed');
    r.push(['lu', API.LMSGetValue('cmi.core.lesson_status')]);
    fixer('cmi.core.lesson_status', 'completed');
    fixer('cmi.core.score.min', '0');
    fixer('cmi.core.score.max', '200');
    fixer('cmi.core.score.raw', '150');
    r.push(['lu', API.LMSGetValue('cmi.core.lesson_status')]);
    fixer('cmi.core.session_time', '0001:02:03.5');
    fixer('cmi.core.score.raw', 'beaucoup');
    fixer('cmi.core.lesson_status', 'failed');
    r.push(['lu', API.LMSGetValue('cmi.core.lesson_status')]);
    fixer('cmi.objectives.0.id', 'obj1');
    fixer('cmi.objectives.0.status', 'passed');
    fixer('cmi.interactions.0.id', 'int1');
    fixer('cmi.interactions.0.type', 'performance');
    fixer('cmi.interactions.0.student_response', 'A | C');
    fixer('cmi.interactions.1.id', 'int2');
    fixer('cmi.interactions.1.type', 'choice');
    fixer('cmi.interactions.1.student_response', 'a,b');
    fixer('cmi.interactions.1.result', 'wrong');
    fixer('cmi.core.exit', 'suspend');
    return r;
  });
  const cmi = await page.evaluate(() => {
    const c = window.API_1484_11.cmi;
    return [c.completion_status, c.success_status, c.score.scaled, window.ecrit['cmi.session_time'], c.objectives.childArray[0].success_status,
      c.objectives.childArray[0].completion_status, c.interactions.childArray[0].learner_response,
      c.interactions.childArray[1].learner_response, c.interactions.childArray[1].result, window.ecrit['cmi.exit']];
  });
  assert.deepEqual(cas, [
    ['cmi.core.lesson_status', 'browsed', 'true', '0'],
    ['lu', 'incomplete'],
    ['cmi.core.lesson_status', 'completed', 'true', '0'],
    ['cmi.core.score.min', '0', 'true', '0'],
    ['cmi.core.score.max', '200', 'true', '0'],
    ['cmi.core.score.raw', '150', 'true', '0'],
    // 150 of 0..200 is 0.75, under the default 0.8.
    ['lu', 'failed'],
    ['cmi.core.session_time', '0001:02:03.5', 'true', '0'],
    // Refused: the answer is "false" and the last error says why.
    ['cmi.core.score.raw', 'beaucoup', 'false', '406'],
    ['cmi.core.lesson_status', 'failed', 'true', '0'],
    ['lu', 'failed'],
    ['cmi.objectives.0.id', 'obj1', 'true', '0'],
    ['cmi.objectives.0.status', 'passed', 'true', '0'],
    ['cmi.interactions.0.id', 'int1', 'true', '0'],
    ['cmi.interactions.0.type', 'performance', 'true', '0'],
    ['cmi.interactions.0.student_response', 'A | C', 'true', '0'],
    ['cmi.interactions.1.id', 'int2', 'true', '0'],
    ['cmi.interactions.1.type', 'choice', 'true', '0'],
    ['cmi.interactions.1.student_response', 'a,b', 'true', '0'],
    ['cmi.interactions.1.result', 'wrong', 'true', '0'],
    ['cmi.core.exit', 'suspend', 'true', '0'],
  ]);
  // A performance answer, the pupil's own text, is held as a long fill-in.
  assert.deepEqual(cmi, ['completed', 'failed', '0.75', 'PT1H2M3.5S', 'passed', 'completed', 'A | C', 'a[,]b', 'incorrect', 'suspend']);
  await ctx.close();
});

// Answers a 2004 platform could not hold as the page writes them: each reaches it shaped to
// its interaction type's format, shortened where it is too long, never refused. The second
// platform reads a performance step's answer as an identifier, as earlier scorm-again
// releases did: it refused the several-sentence record.
test('the bridge shapes every answer to its type\'s format: nothing refused, what cannot be held shortened', async () => {
  const phrases = 'Le Seigneur Gérard habite au château, près du lac. | Sœur ma | Sœur Marie chante [.] à la messe';
  const cas = [
    ['performance', phrases, phrases],
    ['performance', 'ligne 1\nligne 2', 'ligne 1 ligne 2'],
    ['performance', '{lang=fr} oui', '(lang=fr} oui'],
    ['performance', 'é'.repeat(4100), 'é'.repeat(4000)],
    ['fill-in', 'a,b,c,d,e,f,g,h,i,j,k,l', 'a‚b‚c‚d‚e‚f‚g‚h‚i‚j‚k‚l'],
    ['fill-in', 'x [[.]] y [:] z', 'x . y : z'],
    ['fill-in', 'x'.repeat(300), 'x'.repeat(250)],
    ['sequencing', `${Array.from({ length: 40 }, (_, i) => i + 1).join(',')},`, Array.from({ length: 36 }, (_, i) => i + 1).join('[,]')],
    ['choice', 'a,b,a', 'a[,]b'],
    ['matching', '1.a,2.b,3', '1[.]a[,]2[.]b'],
    ['true-false', 'peut-être', ''],
    ['numeric', 'douze', ''],
  ];
  for (const etapesIdentifiants of [false, true]) {
    const { page, ctx } = await lancer(PAGE_NUE, '2004', undefined, false);
    if (etapesIdentifiants) {
      await page.evaluate(() => {
        const api = window.API_1484_11;
        const propre = api.SetValue;
        api.SetValue = (nom, valeur) => {
          const m = /^cmi\.interactions\.(\d+)\.learner_response$/.exec(nom);
          const etape = m && api.cmi.interactions.childArray[m[1]]?.type === 'performance' ? String(valeur).split('[.]')[1] : null;
          if (etape !== null && etape !== undefined && !/^[\w\-()+.:=@;$!*'%/#]{1,250}$/.test(etape)) {
            window.appels.push({ nom: 'SetValue', args: [nom, String(valeur)], resultat: 'false', erreur: '406' });
            return 'false';
          }
          return propre(nom, valeur);
        };
      });
    }
    const exo = page.frames().find((f) => f.url().endsWith('/exo.htm'));
    await exo.evaluate((liste) => {
      API.LMSInitialize('');
      liste.forEach(([type, reponse], n) => {
        API.LMSSetValue(`cmi.interactions.${n}.id`, `int${n}`);
        API.LMSSetValue(`cmi.interactions.${n}.type`, type);
        API.LMSSetValue(`cmi.interactions.${n}.student_response`, reponse);
      });
    }, cas);
    const gardes = await page.evaluate(() => window.API_1484_11.cmi.interactions.childArray.map((i) => i.learner_response));
    assert.deepEqual(await refuses(page), [], String(etapesIdentifiants));
    assert.deepEqual(gardes, cas.map(([, , attendu]) => attendu), String(etapesIdentifiants));
    await ctx.close();
  }
});

test('the bridge: score before completion, the page saying which, and where it does nothing', async () => {
  const { page, ctx } = await lancer(PAGE_NUE, '2004', undefined, false);
  const exo = page.frames().find((f) => f.url().endsWith('/exo.htm'));
  assert.deepEqual(await exo.evaluate(() => {
    API.LMSInitialize('');
    API.LMSSetValue('cmi.core.score.raw', '90');
    const avant = API_statut();
    API.LMSSetValue('cmi.core.lesson_status', 'completed');
    const apres = API.LMSGetValue('cmi.core.lesson_status');
    API.LMSSetValue('cmi.core.lesson_status', 'failed');
    return [avant, apres, API.LMSGetValue('cmi.core.lesson_status')];
    function API_statut() { return API.LMSGetValue('cmi.core.lesson_status'); }
  }), ['not attempted', 'passed', 'failed']);
  await ctx.close();

  // Under a 1.2 player the bridge defines nothing: the page's API is the player's own.
  const s = await lancer(PAGE_NUE, '1.2', undefined, false);
  const cadre = s.page.frames().find((f) => f.url().endsWith('/exo.htm'));
  await cadre.evaluate((pont) => document.body.append(Object.assign(document.createElement('script'), { textContent: pont })),
    injecterPont2004('').replace(/^<script>|<\/script>$/g, ''));
  assert.equal(await cadre.evaluate(() => typeof window.API), 'undefined');
  await s.ctx.close();

  // A window that already has an API keeps it.
  const t = await lancer(PAGE_NUE.replace('<p>exo</p>', '<script>window.API = { propre: true };</script>'), '2004', undefined, false);
  const c2 = t.page.frames().find((f) => f.url().endsWith('/exo.htm'));
  assert.equal(await c2.evaluate(() => window.API.propre), true);
  await t.ctx.close();
});

// A model worth reporting for each kind: a teacher's real file when the fixtures have one.
function modeleDe(cle, e) {
  const dossier = path.join(FIXTURES, cle);
  const fichier = existsSync(dossier) && readdirSync(dossier).sort().find((n) => n.endsWith(`.${e.ext}`));
  const m = fichier ? e.lire(readFileSync(path.join(dossier, fichier))) : e.modeleVide();
  m.g = { ...(m.g || {}), 'include-scorm-12': '1' };
  return m;
}

test('every kind\'s interactions belong to the SCORM vocabulary, under 1.2 and 2004', async () => {
  const cles = Object.keys(TYPES).filter((cle) => cle !== 'jspeak');
  assert.ok(cles.includes('jquiz'));
  for (const cle of cles) {
    const html = integrerPlayer(TYPES[cle].genererHtm(modeleDe(cle, TYPES[cle])));
    for (const version of ['1.2', '2004']) {
      const { page, ctx, erreurs } = await lancer(html, version);
      const exo = page.frames().find((f) => f.url().endsWith('/exo.htm'));
      await exo.evaluate(() => SetScormComplete());
      await page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE);
      const types = await page.evaluate(() => Object.entries(window.ecrit)
        .filter(([n]) => /^cmi\.interactions\.\d+\.type$/.test(n)).map(([, v]) => v));
      for (const t of types) assert.ok(VOCABULAIRE.includes(t), `${cle} ${version} : ${t}`);
      assert.deepEqual(await refuses(page), [], `${cle} ${version}`);
      assert.deepEqual(erreurs, [], `${cle} ${version}`);
      await ctx.close();
    }
  }
});


test('each page of a unit package runs under the platform, SCORM 1.2 and 2004', async () => {
  const unites = await import('../../web/src/moteur/unites.js');
  const masher = await import('../../web/src/moteur/masher.js');
  const { quiz: quizUnite, ecrireFichier, accesDisque, preparerMoteur } = await import('../web/aides/unites-outils.mjs');
  await preparerMoteur();
  const racine = mkdtempSync(path.join(tmpdir(), 'vm-paquet-unite-'));
  try {
    ecrireFichier(racine, 'a.jqz', quizUnite('Verbes', { texte: 'Voir <img src="images/chat.png" alt="chat" />' }));
    ecrireFichier(racine, 'sous/b.jqz', quizUnite('Noms', { texte: '<img src="../images/chat.png" alt="chat" />' }));
    ecrireFichier(racine, 'images/chat.png', readFileSync(path.join(RACINE, 'web/icone-bouton.png')));
    const unite = { ...masher.modeleVide(), titre: 'Unité', exercices: [{ fichier: path.join(racine, 'a.jqz') }, { fichier: path.join(racine, 'sous/b.jqz') }] };
    for (const version of ['1.2', '2004']) {
      const r = await unites.scorm(unite, racine, { ...accesDisque(), integrerPlayer }, version);
      const entrees = lireZip(r.donnees);
      for (const nom of ['a.htm', 'sous/b.htm']) {
        const { page, ctx, exo, erreurs } = await lancerPaquet(entrees, nom, version);
        // The picture beside the package's pages loads from its place in the package.
        await exo.locator('img[alt="chat"]').first().waitFor(ATTENTE);
        assert.ok(await exo.locator('img[alt="chat"]').first().evaluate((i) => i.complete && i.naturalWidth > 0), `${version} ${nom} image`);
        await exo.locator('#Q_0_0_Btn').click();
        if (version === '2004') {
          await page.waitForFunction(() => window.API_1484_11.cmi.completion_status === 'completed', null, ATTENTE);
          assert.equal(Number(await page.evaluate(() => window.API_1484_11.cmi.score.raw)), 100);
        } else {
          await page.waitForFunction(() => window.ecrit['cmi.core.lesson_status'] === 'completed', null, ATTENTE);
          assert.equal(Number(await page.evaluate(() => window.ecrit['cmi.core.score.raw'])), 100);
        }
        assert.deepEqual(await refuses(page), [], `${version} ${nom}`);
        assert.deepEqual(erreurs, [], `${version} ${nom}`);
        await ctx.close();
      }
    }
  } finally {
    rmSync(racine, { recursive: true, force: true });
  }
});

test('a pupil who gives up with Finish is recorded alike by every kind, with no API error, under 1.2 and 2004', async () => {
  const { modelesDeChaqueFormat, documentsDe, genererPage } = await import('./toutes-pages.mjs');
  const etats = {};
  for (const e of modelesDeChaqueFormat({ sec: { 'include-finish': '1' }, g: { 'include-scorm-12': '1' } })) {
    // The timeline in order from the start is not scored: its exercise is.
    if (e.cle === 'jtl') e.modele.format = 'exercice';
    const html = genererPage(e);
    if (!html.includes('id="FinishButton"')) continue;
    for (const version of ['1.2', '2004']) {
      const documents = documentsDe(version === '2004' ? injecterPont2004(html) : html);
      const { page, ctx, exo, erreurs } = await lancerDocuments({ ...documents, '/exo.htm': documents['/page.html'] }, '/exo.htm', version);
      // The first click warns; the second ends.
      for (let i = 0; i < 2; i++) {
        await exo.locator('#FinishButton').click();
        await exo.locator('#FeedbackOKButton').click();
      }
      await page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE);
      const etat = await page.evaluate((v) => (v === '2004'
        ? [window.API_1484_11.cmi.completion_status, window.API_1484_11.cmi.success_status, window.ecrit['cmi.score.raw'] !== undefined]
        : [window.ecrit['cmi.core.lesson_status'], window.ecrit['cmi.core.score.raw'] !== undefined]), version);
      (etats[version] ??= {})[`${e.cle} ${e.format}`] = etat.join(' ');
      assert.deepEqual(await refuses(page), [], `${e.cle} ${e.format} ${version}`);
      assert.deepEqual(erreurs, [], `${e.cle} ${e.format} ${version}`);
      await ctx.close();
    }
  }
  assert.ok(Object.keys(etats['1.2']).length >= 15, Object.keys(etats['1.2']).join(', '));
  for (const [version, attendu] of [['1.2', 'incomplete true'], ['2004', 'incomplete unknown true']]) {
    assert.deepEqual(Object.entries(etats[version]).filter(([, v]) => v !== attendu), [], version);
  }
});

test('a pupil who leaves a page unfinished is recorded alike by every kind: incomplete, a score, the time spent', async () => {
  const { modelesDeChaqueFormat, documentsDe, genererPage } = await import('./toutes-pages.mjs');
  const etats = {};
  const modeles = modelesDeChaqueFormat({ g: { 'include-scorm-12': '1' } });
  // The timeline both ways: shuffled, as an exercise, and in order from the start.
  const frise = modeles.find((e) => e.cle === 'jtl');
  modeles.push({ ...frise, format: 'decouverte', modele: { ...frise.modele, format: 'decouverte' } });
  frise.modele = { ...frise.modele, format: 'exercice' };
  for (const e of modeles) {
    const html = genererPage(e);
    for (const version of ['1.2', '2004']) {
      const documents = documentsDe(version === '2004' ? injecterPont2004(html) : html);
      const { page, ctx, erreurs } = await lancerDocuments({ ...documents, '/exo.htm': documents['/page.html'] }, '/exo.htm', version);
      // Cards and lines shuffled at the start may fall in place by chance, which leaving counts
      // as Finish does: here each lies one place off.
      if ((e.cle === 'jtl' && e.modele.format === 'exercice') || e.format === 'lignes') {
        await page.frames().find((f) => f !== page.mainFrame()).evaluate(() => { Ordre = Ordre.map((_, i, t) => (i + 1) % t.length); });
      }
      await quitter(page);
      await page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE);
      (etats[version] ??= {})[`${e.cle} ${e.format}`] = (await garde(page, version)).join(' ');
      assert.deepEqual(await refuses(page), [], `${e.cle} ${e.format} ${version}`);
      assert.deepEqual(erreurs, [], `${e.cle} ${e.format} ${version}`);
      await ctx.close();
    }
  }
  assert.ok(Object.keys(etats['1.2']).length >= 20, Object.keys(etats['1.2']).join(', '));
  // Nothing done: nothing earned; the timeline in order is read, not scored.
  for (const [version, attendu, lue] of [['1.2', 'incomplete 0 true', 'incomplete  true'], ['2004', 'incomplete unknown 0 0 true', 'incomplete unknown   true']]) {
    assert.deepEqual(Object.entries(etats[version]).filter(([cle, v]) => v !== (cle === 'jtl decouverte' ? lue : attendu)), [], version);
  }
});

test('a timeline in order from the start is read, not scored: Check stores "completed" and no score', async () => {
  const { modelesDeChaqueFormat, documentsDe, genererPage } = await import('./toutes-pages.mjs');
  const e = modelesDeChaqueFormat({ g: { 'include-scorm-12': '1' } }).find((x) => x.cle === 'jtl');
  e.modele.format = 'decouverte';
  for (const [version, attendu] of [['1.2', ['completed', undefined, true]], ['2004', ['completed', 'unknown', '', '', true]]]) {
    const documents = documentsDe(version === '2004' ? injecterPont2004(genererPage(e)) : genererPage(e));
    const { page, ctx, exo, erreurs } = await lancerDocuments({ ...documents, '/exo.htm': documents['/page.html'] }, '/exo.htm', version);
    await exo.locator('#CheckButton1').click();
    await page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE);
    assert.deepEqual(await garde(page, version), attendu, version);
    assert.deepEqual(await refuses(page), [], version);
    assert.deepEqual(erreurs, [], version);
    await ctx.close();
  }
});

// Full runs whose answers hold the characters SCORM 2004 formats reserve: commas, brackets,
// dots, colons.
test('answers holding commas and brackets reach a 2004 platform in their interaction type\'s format', async () => {
  const { modelesDeChaqueFormat, documentsDe, genererPage } = await import('./toutes-pages.mjs');
  const modeles = modelesDeChaqueFormat({ g: { 'include-scorm-12': '1' } });
  const mix = modeles.find((e) => e.cle === 'jmix' && e.format === 'standard');
  mix.modele.segments = ['Oui,', 'dit-il', '[.]', 'a:b', 'enfin.'];
  const cloze = modeles.find((e) => e.cle === 'jcloze' && e.format === 'standard');
  const lignes = modeles.find((e) => e.cle === 'jmix' && e.format === 'lignes');
  const parcours = [
    [mix, async (exo) => {
      for (let i = 4; i >= 0; i--) await exo.locator(`#Seg${i}`).click();
      await exo.locator('#CheckButton1').click();
      await exo.locator('#FeedbackOKButton').click();
      for (let i = 0; i < 5; i++) await exo.locator(`#Seg${i}`).click();
      await exo.locator('#CheckButton1').click();
    }],
    [cloze, async (exo) => {
      for (const [n, mot] of [[0, 'chat, [,] le'], [1, 'soleil'], [2, 'toit']]) await exo.locator(`#Gap${n}`).fill(mot);
      await exo.locator('#CheckButton1').first().click();
      await exo.locator('#FeedbackOKButton').click();
      await exo.locator('#Gap0').fill('chat');
      await exo.locator('#CheckButton1').first().click();
    }],
    // The time runs out on the lines as they lie.
    [lignes, async (exo, page) => page.frames().find((f) => f.url().endsWith('/exo.htm')).evaluate(() => TimesUp())],
  ];
  for (const [e, jouer] of parcours) {
    const documents = documentsDe(injecterPont2004(genererPage(e)));
    const { page, ctx, exo, erreurs } = await lancerDocuments({ ...documents, '/exo.htm': documents['/page.html'] }, '/exo.htm', '2004');
    await jouer(exo, page);
    await page.waitForFunction(() => window.appels.some((a) => a.nom === 'Terminate'), null, ATTENTE);
    const reponses = await page.evaluate(() => window.API_1484_11.cmi.interactions.childArray.map((i) => i.learner_response));
    assert.deepEqual(await refuses(page), [], `${e.cle} ${e.format} ${JSON.stringify(reponses)}`);
    assert.ok(reponses.some((r) => r.length > 0), `${e.cle} ${e.format}`);
    assert.deepEqual(erreurs, [], `${e.cle} ${e.format}`);
    await ctx.close();
  }
});

test('a one-exercise package shows no navigation button to a page it does not hold, whatever the kind', async () => {
  const { modelePaquet } = await import('../../web/src/hote/membres/sortie.js');
  const { modelesDeChaqueFormat, genererPage } = await import('./toutes-pages.mjs');
  for (const e of modelesDeChaqueFormat({ g: { 'include-contents': '1', 'include-next-ex': '1', 'include-back': '0' } })) {
    const avant = genererPage(e);
    assert.match(avant, /class="NavButton"/, `${e.cle} ${e.format}`);
    const g = { ...e.modele.g };
    const apres = genererPage({ ...e, modele: modelePaquet(e.modele) });
    assert.doesNotMatch(apres, /<button[^>]*class="NavButton"/, `${e.cle} ${e.format}`);
    assert.deepEqual(e.modele.g, g, `${e.cle} ${e.format}: the teacher's model is left alone`);
  }
});

// The score a kind's page shows and the one the platform keeps, at the same point, whether the
// pupil then checks, finishes or leaves: one number each time, leaving storing what Finish
// would (the table runs in scorm-plateforme-outils.mjs). Fractional credits included (a
// multiple-choice question right at its 2nd try).

// Choose the right item in the first `justes` lists of a drop-down matching page and check.
async function apparierEtVerifier(exo, cadre, justes) {
  const listes = await cadre.evaluate(() => Listes.map((L) => ({ id: L.Sel.id,
    juste: [...L.Sel.options].find((o) => o.value !== '-1' && GroupesDe(o.value).indexOf(L.Groupe) > -1)?.value })));
  for (const l of listes.slice(0, justes)) await exo.locator(`#${l.id}`).selectOption(l.juste);
  await exo.locator('#CheckButton1').click();
}

// The crossfit matching with its Finish button, as the teacher's file holds it otherwise.
const CROSSFIT = () => {
  const m = TYPES.jmatch.lire(readFileSync(path.join(FIXTURES, 'jmatch/crossfit-es-images-crlf.jmt')));
  m.g = { ...m.g, 'include-scorm-12': '1' };
  m.jm = { ...m.jm, 'include-finish': '1' };
  return m;
};

// The same file as a page of a unit's SCORM package, launched alone as a platform does.
const lancerCrossfitUnite = (version) => lancerPageUnite('crossfit.jmt', TYPES.jmatch.ecrire(CROSSFIT()), version);

const QUIZ_FRACTIONS = () => {
  const q = () => question('1', [reponse('A'), reponse('B', true), reponse('C'), reponse('D')]);
  return quiz({ questions: [q(), q()], jq: { 'continuous-scoring': '1', 'include-finish': '1' }, g: { 'include-scorm-12': '1' } });
};

// A kind's small page (every format's model) with its Finish button, as a platform launches it.
async function lancerFormat(cle, format, version) {
  const { modelesDeChaqueFormat, documentsDe, genererPage } = await import('./toutes-pages.mjs');
  const e = modelesDeChaqueFormat({ sec: { 'include-finish': '1' }, g: { 'include-scorm-12': '1' } })
    .find((x) => x.cle === cle && x.format === format);
  const html = genererPage(e);
  const documents = documentsDe(version === '2004' ? injecterPont2004(html) : html);
  return lancerDocuments({ ...documents, '/exo.htm': documents['/page.html'] }, '/exo.htm', version);
}

// [name, launch (version) → {page, ctx, exo, erreurs}, point (exo, frame), check (exo, frame)].
const LIGNES_SCORE = [
  ['gap-fill, 1 of 3 right after a check', (version) => lancerFormat('jcloze', 'standard', version),
    async (exo) => {
      for (const [n, mot] of [[0, 'chat'], [1, 'lune'], [2, 'mur']]) await exo.locator(`#Gap${n}`).fill(mot);
      await exo.locator('#CheckButton1').first().click();
      await exo.locator('#FeedbackOKButton').click();
    },
    async (exo) => exo.locator('#CheckButton1').first().click()],
  ['quiz, right at the 2nd and 3rd tries',
    // At the platform's passing score of 0.5, 50 % passes.
    async (version) => lancer(pageVQuiz(QUIZ_FRACTIONS()), version, version === '2004' ? '0.5' : undefined),
    async (exo) => {
      // The first question right at the 2nd try (2/3), the second wrong twice.
      for (const [q, n] of [[0, 0], [0, 1], [1, 0], [1, 2]]) {
        if (q === 1 && n === 0) await exo.locator('#NextQButton').click();
        await exo.locator(`#Q_${q}_${n}_Btn`).click();
        await exo.locator('#FeedbackOKButton').click();
      }
    },
    // The second right at its 3rd try (1/3): 100 × (2/3 + 1/3) / 2 is 50, not 49.99….
    async (exo) => exo.locator('#Q_1_1_Btn').click()],
  ['quiz with continuous scoring, checked halfway',
    (version) => lancer(pageVQuiz(QUIZ_FRACTIONS()), version),
    // The first question wrong once: nothing done yet.
    async (exo) => {
      await exo.locator('#Q_0_0_Btn').click();
      await exo.locator('#FeedbackOKButton').click();
    },
    // Right at its 2nd try, the second question not answered: the running score the page shows
    // counts it as the platform does, 0, so 33 and not 66.
    async (exo) => exo.locator('#Q_0_1_Btn').click()],
  ...[['', (version) => lancer(integrerPlayer(TYPES.jmatch.genererHtm(CROSSFIT())), version)], [' in a unit', lancerCrossfitUnite]]
    .map(([ou, ouvrir]) => [`matching, 3 of 5 right after a check (crossfit-es-images-crlf.jmt)${ou}`, ouvrir,
      async (exo, cadre) => {
        await apparierEtVerifier(exo, cadre, 3);
        await exo.locator('#FeedbackOKButton').click();
      },
      async (exo) => exo.locator('#CheckButton1').click()]),
];

test('what the platform keeps is the score the page shows, after Check, Finish and leaving at the same point', async () => {
  const constats = await constatsScores(LIGNES_SCORE);
  // [what, stored, shown (leaving: what Finish showed at the same point)]
  assert.deepEqual(constats.filter(([, garde, montre]) => garde !== montre), []);
  const valeurs = Object.fromEntries(constats.map(([q, g]) => [q, g]));
  assert.equal(valeurs['quiz, right at the 2nd and 3rd tries 1.2 verifier'], 50);
  assert.equal(valeurs['quiz, right at the 2nd and 3rd tries 1.2 finir'], 33);
  assert.equal(valeurs['quiz with continuous scoring, checked halfway 2004 verifier'], 33);
  assert.equal(valeurs['matching, 3 of 5 right after a check (crossfit-es-images-crlf.jmt) 1.2 finir'], 40);
  assert.equal(valeurs['matching, 3 of 5 right after a check (crossfit-es-images-crlf.jmt) in a unit 2004 quitter'], 40);
});
