// Stock texts in one language over content in another, as pupils and screen readers meet
// them: the root speaks the content's language and runs its way; the instruction, the message
// box and the score line speak the stock texts' language and run theirs. Then the oral page in
// six pupil languages.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import path from 'node:path';
import { servir } from './outils-navigateur.mjs';
import { preparerTout, enLangue, finirPage } from './toutes-pages.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { textesEleves } from '../../web/src/moteur/langues.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { TEXTES_ORAL } from '../../web/src/moteur/jspeak/textes.js';
import { preparerVSpeak, exercice, documentsRecogniseur, dossierTemporaire, fabriquerWav, lancerAvecMicro } from './vspeak-outils.mjs';
import { attente } from '../lenteur.mjs';
import { RACINE } from '../web/outils-moteur.js';

const ATTENTE = attente(30000);
const HOTPOT = path.resolve(RACINE, '../shared/fixtures/hotpot');
let navigateur;
let serveur;
let vspeak;
let dossier;

const ANGLAIS = 'The little [[cat]] sleeps in the warm [[sun]] every afternoon, while the children play football in the garden behind the [[house]]. Their mother reads a book.';
const FRANCAIS = 'Le chat [[dort]] au [[soleil]] sur le [[toit]].';

function trous(texte, code) {
  const m = TYPES.jcloze.modeleVide();
  m.titre = '';
  m.texte = texte;
  return code ? enLangue(m, 'jcloze', code) : m;
}

// An English quiz whose only stock texts are its subtitle, its title too, and OK (words of
// many languages), beside two of the teacher's own English wording.
function quizAnglais() {
  const m = TYPES.jquiz.modeleVide();
  m.titre = 'Quiz';
  const q = TYPES.jquiz.questionVide();
  q.texte = '7 × 8 = ?';
  q.type = '1';
  q.reponses = [{ texte: '56', feedback: '', correct: true, pct: '100', mc: true }, { texte: '54', feedback: '', correct: false, pct: '0', mc: true }];
  m.questions = [q];
  m.jq = { 'exercise-subtitle': 'Quiz', 'guess-incorrect': 'No, try again.' };
  m.g = { 'ok-caption': 'OK', 'your-score-is': 'Well done, your score is ' };
  return m;
}

// [name, kind, format, model, root [lang, dir], the instruction's, the message box's and the
// score line's [lang, dir]]
const CAS = () => [
  ['ar under en', 'jcloze', 'standard', trous(ANGLAIS, 'ar'), ['en', 'ltr'], ['ar', 'rtl'], ['ar', 'rtl'], ['ar', 'rtl']],
  ['fr under ar', 'jcloze', 'standard', trous(FRANCAIS, 'ar'), ['fr', 'ltr'], ['ar', 'rtl'], ['ar', 'rtl'], ['ar', 'rtl']],
  ['es under en', 'jcloze', 'standard', trous(ANGLAIS, 'es'), ['en', 'ltr'], ['es', 'ltr'], ['es', 'ltr'], ['es', 'ltr']],
  ['funciones-es', 'jmatch', 'standard', TYPES.jmatch.lire(readFileSync(path.join(HOTPOT, 'jmatch', 'funciones-es-latin1-crlf.jmt'))),
    ['es', 'ltr'], ['es', 'ltr'], ['en', 'ltr'], ['en', 'ltr']],
  ['English Quiz', 'jquiz', 'standard', quizAnglais(), ['en', 'ltr'], null, ['en', 'ltr'], ['en', 'ltr']],
];

const ORAL = ['fr', 'de', 'el', 'sv', 'ar', 'es'];

before(async () => {
  await preparerTout();
  vspeak = await preparerVSpeak();
  const documents = await documentsRecogniseur('/oral/');
  for (const [nom, cle, format, modele] of CAS()) documents[`/${nom.replace(/\W/g, '-')}.html`] = integrerPlayer(TYPES[cle].genererHtm({ ...modele, format }));
  for (const code of ORAL) {
    documents[`/oral-${code}.html`] = vspeak.genererHtm(exercice({ titre: '', items: ['Hello', 'Good night', 'Thank you'], jsk: { essais: '1' },
      g: textesEleves(code, 'jquiz').g }));
  }
  // A new exercise made from the French interface: its texts are the interface's.
  globalThis.VM_LANGUE = { langue: () => 'fr' };
  try {
    documents['/oral-interface-fr.html'] = vspeak.genererHtm(exercice({ titre: '', items: ['Hello', 'Good night', 'Thank you'], jsk: { essais: '1' } }));
  } finally {
    delete globalThis.VM_LANGUE;
  }
  serveur = await servir(documents);
  // One browser for both tables: its microphone says a word for the oral page.
  dossier = await dossierTemporaire();
  navigateur = await lancerAvecMicro(fabriquerWav(dossier, 'parole.wav', { texte: 'Hello', silence: 14 }));
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
  if (dossier) await rm(dossier, { recursive: true, force: true });
});

// The language an element is read in, and the direction it runs.
const lu = (page, sel) => page.$eval(sel, (e) => [e.closest('[lang]')?.getAttribute('lang') ?? null, getComputedStyle(e).direction]);

test('stock texts over content in another language or direction: root, instruction, message box and score line each say theirs', async () => {
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  const vus = [];
  try {
    for (const [nom, cle, format, modele, , consigne] of CAS()) {
      await page.goto(`${serveur.adresse}/${nom.replace(/\W/g, '-')}.html`);
      await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
      const r = await page.evaluate(() => [document.documentElement.lang, getComputedStyle(document.documentElement).direction]);
      const c = consigne && await lu(page, '#Instructions');
      // A message: Check, or a quiz's answer.
      const bouton = cle === 'jquiz' ? page.locator('ol.MCAnswers button').first()
        : page.getByRole('button', { name: String(modele.g['check-caption']).trim(), exact: true }).first();
      await bouton.click();
      await page.waitForFunction(() => document.getElementById('FeedbackContent')?.textContent.trim(), null, ATTENTE);
      const b = await lu(page, '#FeedbackContent');
      await page.locator('#FeedbackOKButton').click();
      await finirPage(page, format);
      await page.waitForFunction(() => document.getElementById('VmScore')?.textContent.trim(), null, ATTENTE);
      const s = await lu(page, '#VmScore');
      vus.push([nom, r, c, b, s]);
    }
  } finally {
    await ctx.close();
  }
  assert.deepEqual(vus, CAS().map(([nom, , , , racine, consigne, boite, score]) => [nom, racine, consigne, boite, score]));
  assert.deepEqual(erreurs, []);
});

test('the oral page in six pupil languages and from the French interface: root, its own texts and the score line say theirs; the words to say are English', async () => {
  const vus = [];
  const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  try {
    for (const nom of [...ORAL, 'interface-fr']) {
      const code = nom.slice(-2);
      const t = TEXTES_ORAL[code];
      const page = await ctx.newPage();
      await page.addInitScript(() => { window.__reponses = ['hello', 'good evening', 'thank you']; });
      await page.goto(`${serveur.adresse}/oral-${nom}.html`);
      await page.waitForFunction((pret) => document.getElementById('o-etat')?.textContent.startsWith(pret), t.pret, ATTENTE);
      const racine = await page.evaluate(() => document.documentElement.lang);
      const ecouter = await lu(page, '#o-ecouter');
      const consigne = await lu(page, '.o-consignes');
      // The item's own words, wherever they sit in the sentence's box.
      const phrase = await page.$eval('#o-phrase', (e) => {
        const mots = e.querySelector('span:not(.o-cache)') || e;
        return [mots.closest('[lang]')?.getAttribute('lang') ?? null, getComputedStyle(mots).direction];
      });
      // One try an item, stopped at once, to the score: two of three heard right.
      for (let i = 0; i < 3; i++) {
        await page.click('#o-parler');
        await page.waitForFunction(() => document.getElementById('o-parler').textContent.startsWith('⏹'), null, ATTENTE);
        await page.click('#o-parler');
        await page.waitForFunction(() => !document.getElementById('o-suivant').disabled, null, ATTENTE);
        await page.click('#o-suivant');
      }
      const score = await page.$eval('.o-score', (e) => [e.closest('[lang]').getAttribute('lang'), getComputedStyle(e).direction, e.textContent]);
      vus.push([nom, racine, ecouter, consigne, phrase, score.slice(0, 2)]);
      assert.equal(score[2], `${t.score} 67 %`, code);
    }
  } finally {
    await ctx.close();
  }
  const sens = (code) => (code === 'ar' ? 'rtl' : 'ltr');
  assert.deepEqual(vus, [...ORAL, 'interface-fr'].map((nom) => {
    const code = nom.slice(-2);
    return [nom, code, [code, sens(code)], [code, sens(code)], ['en', 'ltr'], [code, sens(code)]];
  }));
});
