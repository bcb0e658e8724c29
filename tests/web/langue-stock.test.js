// The language and direction of a page and of each of its stock texts, by the stock texts'
// language and the content's: what the root, the instruction, the buttons and the messages
// written after load are marked with.
import { nommerNavigation } from '../../web/src/moteur/noms-navigation.js';
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { TYPES } from '../../web/src/moteur/registre.js';
import { textesEleves } from '../../web/src/moteur/langues.js';
import { preparerMoteur } from './aides/unites-outils.mjs';
import { RACINE } from './outils-moteur.js';

const HOTPOT = path.resolve(RACINE, '../shared/fixtures/hotpot');
const ANGLAIS = 'The little [[cat]] sleeps in the warm [[sun]] every afternoon, while the children play football in the garden behind the [[house]]. Their mother reads a book.';

const FRANCAIS = 'Le chat [[dort]] au [[soleil]] sur le [[toit]].';
const ARABE = 'القطة [[تنام]] في [[الشمس]] كل يوم بعد الظهر، بينما يلعب الأطفال كرة القدم في الحديقة خلف [[البيت]].';

before(preparerMoteur);

function trous(texte, code, g = {}) {
  const m = TYPES.jcloze.modeleVide();
  m.texte = texte;
  if (code) {
    const t = textesEleves(code, 'jcloze');
    Object.assign(m.jc, t.sec);
    Object.assign(m.g, t.g);
  }
  Object.assign(m.g, g);
  return m;
}

// The teacher's title, given to the subtitle too.
function titre(m, t) {
  m.titre = t;
  m.jc['exercise-subtitle'] = t;
  return m;
}

function quizAnglais() {
  const m = TYPES.jquiz.modeleVide();
  m.titre = 'Quiz';
  const q = TYPES.jquiz.questionVide();
  q.texte = '7 × 8 = ?';
  q.reponses = [{ texte: '56', feedback: '', correct: true, pct: '100', mc: true }, { texte: '54', feedback: '', correct: false, pct: '0', mc: true }];
  m.questions = [q];
  m.jq = { 'exercise-subtitle': 'Quiz', 'guess-incorrect': 'No, try again.' };
  m.g = { 'ok-caption': 'OK', 'your-score-is': 'Well done, your score is ' };
  return m;
}

const funciones = () => TYPES.jmatch.lire(readFileSync(path.join(HOTPOT, 'jmatch', 'funciones-es-latin1-crlf.jmt')));

// [case, kind, model, the <html> tag (the root's language and direction, the messages'), the
// instruction's tag]
const CAS = () => [
  ['ar under en', 'jcloze', trous(ANGLAIS, 'ar'), '<html lang="en" data-langue-stock="ar" data-sens-stock="rtl">', /<div id="Instructions" lang="ar" dir="rtl">/],
  ['fr under ar', 'jcloze', trous(FRANCAIS, 'ar'), '<html lang="fr" data-langue-stock="ar" data-sens-stock="rtl">', /<div id="Instructions" lang="ar" dir="rtl">/],
  ['es under en', 'jcloze', trous(ANGLAIS, 'es'), '<html lang="en" data-langue-stock="es">', /<div id="Instructions" lang="es">/],
  ['ar content under en', 'jcloze', trous(ARABE, null), '<html lang="ar" dir="rtl" data-langue-stock="en" data-sens-stock="ltr">', /<div id="Instructions" lang="en" dir="ltr">/],
  ['fr set right to left', 'jcloze', trous(FRANCAIS, 'fr', { 'process-for-rtl': '1' }), '<html lang="fr" dir="rtl">', /<div id="Instructions">/],
  ['funciones-es', 'jmatch', funciones(), '<html lang="es" data-langue-stock="en">', /<div id="Instructions">De acuerdo/],
  ['English Quiz', 'jquiz', quizAnglais(), '<html lang="en">', /<div id="Instructions">/],
  // The title, repeated as the subtitle, is no stock text: English words of many languages.
  ['English gap-fill subtitled "Quiz"', 'jcloze', titre(trous('The [[cat]] sleeps.', 'en'), 'Quiz'), '<html lang="en">',
    /<div id="Instructions">Fill in/],
];

test('the root takes the content\'s language and direction; the instruction and the messages carry the stock texts\' where they differ', () => {
  const vus = CAS().map(([nom, cle, m]) => {
    const html = TYPES[cle].genererHtm(m);
    return [nom, /<html[^>]*>/.exec(html)[0], (/<div id="Instructions"[^>]*>[^<]{0,10}/.exec(html) || [''])[0]];
  });
  assert.deepEqual(vus.map(([nom, racine]) => [nom, racine]), CAS().map(([nom, , , racine]) => [nom, racine]));
  for (const [i, [nom, , , , consigne]] of CAS().entries()) assert.match(vus[i][2], consigne, nom);
});

test('a partly translated file\'s English buttons say they are English; its translated instruction and subtitle, none', () => {
  const html = TYPES.jmatch.genererHtm(funciones());
  const boutons = [...html.replace(/<script\b[\s\S]*?<\/script>/gi, '').matchAll(/<button\b([^>]*)>([^<]*)<\/button>/g)]
    .filter(([, , texte]) => /\p{L}/u.test(texte.replace(/&\w+;/g, '')))
    .map(([, attributs, texte]) => [texte.trim(), (/\slang="([^"]*)"/.exec(attributs) || [])[1] ?? null]);
  // The contents button is named in the page's language, so its English caption is not tagged.
  assert.deepEqual([...new Set(boutons.map((b) => b.join(' ').trim()))].sort(), ['Check en', 'Finish en', 'Index', 'OK en']);
  assert.match(html, /<button [^>]*aria-label="Índice"[^>]*> Index <\/button>/);
  assert.match(html, /<h3 class="ExerciseSubtitle">Relacion de columnas/);
});

test('a navigation button is named in the page\'s language, else in the stock texts\' language, said on the button', () => {
  const barre = '<button type="button" class="NavButton" data-nav="precedent">&lt;=</button>';
  const cas = [
    // [page language, stock texts' language, name, tag]
    ['fr', 'fr', 'Exercice précédent', ''],
    ['de', 'fr', 'Vorherige Übung', ''],
    ['ru', 'fr', 'Exercice précédent', ' lang="fr"'],
    ['ru', 'ar', 'التمرين السابق', ' lang="ar" dir="rtl"'],
    ['ja', 'ja', 'Previous exercise', ' lang="en"'],
  ];
  for (const [page, stock, nom, marque] of cas) {
    assert.equal(nommerNavigation(barre, page, stock), `<button type="button" class="NavButton" aria-label="${nom}"${marque}>&lt;=</button>`, `${page}/${stock}`);
  }
});
