// The checks "Créer la page" makes, run by the engine over an exercise model as saved: the
// same question for the editor, the exercise's SCORM package and a unit's pages and package.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { TYPES } from '../../web/src/moteur/registre.js';
import { evenementVide } from '../../web/src/moteur/jtl/index.js';
import '../../web/src/moteur/jspeak/index.js';
import * as masher from '../../web/src/moteur/masher.js';
import * as unites from '../../web/src/moteur/unites.js';
import { preparerMoteur, quiz, ecrireFichier, accesDisque } from './aides/unites-outils.mjs';

const HOTPOT = path.resolve(import.meta.dirname, '../../../shared/fixtures/hotpot');
// A real teacher's quiz whose one short-answer question has only an empty correct answer.
const HTML_IT = path.join(HOTPOT, 'jquiz/html-it-partial-credit-empty-short-answer.jqz');

let tmp;
before(async () => {
  await preparerMoteur();
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vm-verifications-'));
});
after(() => fs.rmSync(tmp, { recursive: true, force: true }));

const SUITE = ' Créer la page quand même ?';
const bonne = (texte) => ({ texte, feedback: '', correct: true, pct: '100', mc: true });
const fausse = (texte) => ({ texte, feedback: '', correct: false, pct: '0', mc: true });
const question = (texte, reponses) => ({ ...TYPES.jquiz.questionVide(), texte, reponses });
const grille = (lignes) => lignes.map((l) => [...l].map((c) => (c === '.' ? '' : c)));
const carte = (zones, image = 'plan école.png') => {
  const tete = image ? `<img src="${image}" alt="" width="400" height="300" usemap="#map" />` : '';
  return [{ g: tete, gfixe: true, d: '\u00a0', dfixe: false },
    ...zones.map(([x, label]) => ({ g: `<area shape="rect" coords="${x},0,${x + 10},10" alt="" href="#" />`, gfixe: true, d: label, dfixe: false }))];
};

// [kind, what the model holds, changes to the empty model, the question (null: none)]
const CAS = [
  ['jquiz', 'questions with a text and a non-empty correct answer', (m) => {
    m.questions = [question('Capitale ?', [bonne('Paris'), fausse('Lyon')])];
  }, null],
  ['jquiz', 'listening on without a sound file', (m) => {
    m.questions = [question('Q', [bonne('a')])];
    m.son = { actif: true, fichier: ' ', ecoutes: '0' };
  }, 'Compréhension orale activée sans document audio.' + SUITE],
  ['jquiz', 'two questions without text', (m) => {
    m.questions = [question('', [bonne('a')]), question(' ', [bonne('b')]), question('Q', [bonne('c')])];
  }, '2 question(s) sans texte.' + SUITE],
  ['jquiz', 'a correct answer that is blank, a question with none correct', (m) => {
    m.questions = [question('Q1', [bonne('  '), fausse('x')]), question('Q2', [fausse('y')]), question('Q3', [bonne('z')])];
  }, '2 question(s) sans réponse correcte.' + SUITE],
  ['jcloze', 'gaps with answers', (m) => { m.texte = 'Le [[chat|chien]] dort sur le [[tapis||un indice]].'; }, null],
  ['jcloze', 'no gap', (m) => { m.texte = 'Aucun trou ici.'; }, 'Le texte ne contient aucun trou.' + SUITE],
  ['jcloze', 'gaps whose answers are blank, a clue alone', (m) => { m.texte = 'A [[ | ]] B [[||indice]] C [[oui]]'; },
    '2 trou(s) sans réponse.' + SUITE],
  ['jmatch', 'a distractor (right item alone) in the list format', (m) => {
    m.format = 'liste';
    m.paires = [{ g: 'chat', gfixe: true, d: 'cat', dfixe: false }, { g: '', gfixe: true, d: 'dog', dfixe: false }];
  }, null],
  ['jmatch', 'the same distractor in a memory game', (m) => {
    m.format = 'jmem';
    m.paires = [{ g: 'chat', gfixe: true, d: 'cat', dfixe: false }, { g: '', gfixe: true, d: 'dog', dfixe: false }];
  }, 'Certaines paires sont incomplètes.' + SUITE],
  ['jmatch', 'a left item without its right one', (m) => {
    m.format = 'liste';
    m.paires = [{ g: 'chat', gfixe: true, d: ' ', dfixe: false }];
  }, 'Certaines paires sont incomplètes.' + SUITE],
  ['jmix', 'one sentence of one part', (m) => { m.segments = ['Bonjour', ' ']; },
    'Il faut au moins deux parties pour créer un exercice.' + SUITE],
  ['jmix', 'the second of three sentences has one part', (m) => {
    m.segments = ['Le chat', 'dort'];
    m.phrasesSuivantes = [{ segments: ['Seul'], alternatives: [] }, { segments: ['Il', 'pleut'], alternatives: [] }];
  }, 'Phrase(s) 2 : il faut au moins deux parties pour créer un exercice.' + SUITE],
  ['jmix', 'an alternative that is not made of the parts', (m) => {
    m.segments = ['Le chat', 'dort'];
    m.alternatives = ['dort Le chat', 'Le chien dort'];
  }, '1 phrase(s) alternative(s) ne correspondent pas aux parties et seront ignorées.' + SUITE],
  ['jmix', 'parts and an alternative made of them', (m) => {
    m.segments = ['Le chat', 'dort'];
    m.alternatives = ['dort Le chat'];
  }, null],
  ['jcross', 'an empty grid', () => {}, 'La grille ne contient aucun mot.' + SUITE],
  ['jcross', 'two words, one without its clue', (m) => {
    m.grille = grille(['CHAT', 'H...', 'I...', 'EAU.']);
    m.indices = { CHAT: 'Il miaule', CHIEN: '' };
  }, '2 mot(s) sans définition.' + SUITE],
  ['jcross', 'the same grid as a word search, which has no clues', (m) => {
    m.grille = grille(['CHAT', 'H...', 'I...', 'EAU.']);
    m.format = 'motsmeles';
  }, null],
  ['jmm', 'no picture', (m) => { m.paires = []; }, "Aucune image n'a été choisie." + SUITE],
  ['jmm', 'a picture without zones', (m) => { m.paires = carte([]); }, "Aucune zone n'a été tracée." + SUITE],
  ['jmm', 'two zones of three without a label', (m) => { m.paires = carte([[0, 'Cour'], [20, ' '], [40, '']]); },
    '2 zone(s) sans étiquette.' + SUITE],
  ['jmm', 'labelled zones', (m) => { m.paires = carte([[0, 'Cour'], [20, 'Préau']]); }, null],
  ['jtl', 'no event', () => {}, 'La frise est vide : ajoutez au moins un événement avant de créer la page.'],
  ['jtl', 'one event in the exercise variant', (m) => {
    m.format = 'exercice';
    m.evenements = [{ ...evenementVide(), date: '1789', label: 'Révolution' }];
  }, 'Il faut au moins deux événements pour un exercice. Créer la page quand même ?'],
  ['jtl', 'one event in the discovery variant, one empty row', (m) => {
    m.evenements = [{ ...evenementVide(), date: '1789' }, evenementVide()];
  }, '1 événement(s) sans date ni texte seront ignorés.' + SUITE],
  ['jspeak', 'no item', (m) => { m.items = [' ']; },
    'Aucun mot ni aucune phrase : ajoutez-en au moins un avant de créer la page.'],
  ['jspeak', 'an item with letters English does not use', (m) => { m.items = ['hello', 'café']; m.jsk.moteur = 'local'; },
    'Le moteur de reconnaissance ne comprend que l’anglais, et 1 élément(s) contiennent des lettres qui ne sont pas de l’anglais (é, ü, ñ…).' + SUITE],
  ['jspeak', 'an engine address that is no address', (m) => { m.items = ['hello']; m.jsk.moteur = 'url'; m.jsk.moteurUrl = 'ftp://x'; },
    'L’adresse du moteur de reconnaissance n’est pas utilisable (https://… ou /oral/).' + SUITE],
  ['jspeak', 'scores sent to the sample address', (m) => { m.items = ['hello']; m.jsk.moteur = 'local'; m.jsk.envoi = '1'; },
    'L’adresse du script qui reçoit le score est vide.' + SUITE],
];

test('every kind answers the question "Créer la page" asks, from the model and from the file it is saved as', () => {
  for (const [k, quoi, changer, attendu] of CAS) {
    const m = TYPES[k].modeleVide();
    changer(m);
    assert.equal(TYPES[k].verifierAvantCreer(m), attendu, `${k} : ${quoi}`);
    const relu = TYPES[k].lire(TYPES[k].ecrire(m));
    assert.equal(TYPES[k].verifierAvantCreer(relu), attendu, `${k} relu : ${quoi}`);
  }
  // Every kind of the registry has its check.
  assert.deepEqual(Object.keys(TYPES).filter((k) => !CAS.some(([c]) => c === k)), []);
});

test('the question is given in the interface language, with its number filled in', () => {
  const m = TYPES.jcloze.modeleVide();
  m.texte = '[[ ]] [[ ]] [[a]]';
  const T = (texte, ...v) => `<${texte}>[${v.join(',')}]`;
  assert.equal(TYPES.jcloze.verifierAvantCreer(m, { T }), '<{0} trou(s) sans réponse. Créer la page quand même ?>[2]');
});

test('a real quiz whose only correct answer is empty is asked about', () => {
  const m = TYPES.jquiz.lire(new Uint8Array(fs.readFileSync(HTML_IT)));
  assert.equal(TYPES.jquiz.verifierAvantCreer(m), '1 question(s) sans réponse correcte.' + SUITE);
});

test('a unit lists the question of each exercise that has one, once per file, in its order', async () => {
  const d = fs.mkdtempSync(path.join(tmp, 'u-'));
  const bon = ecrireFichier(d, 'bon.jqz', quiz('Bon'));
  const html = ecrireFichier(d, 'sous/html it.jqz', fs.readFileSync(HTML_IT));
  const cloze = TYPES.jcloze.modeleVide();
  cloze.texte = 'Sans trou';
  const trou = ecrireFichier(d, 'trou.jcl', Buffer.from(TYPES.jcloze.ecrire(cloze)));
  const u = masher.modeleVide();
  u.exercices = [{ fichier: bon }, { fichier: html }, { fichier: trou }, { fichier: html }, { fichier: path.join(d, 'absent.jqz') }];
  const T = (texte, ...v) => `[de] ${texte.replace(/\{(\d+)\}/g, (_, n) => v[n])}`;
  assert.deepEqual(await unites.verifications(u, d, accesDisque(), { T }), [
    { fichier: 'sous/html it.jqz', question: '[de] 1 question(s) sans réponse correcte.' + SUITE },
    { fichier: 'trou.jcl', question: '[de] Le texte ne contient aucun trou.' + SUITE },
  ]);
  u.exercices = [{ fichier: bon }];
  assert.deepEqual(await unites.verifications(u, d, accesDisque()), []);
});
