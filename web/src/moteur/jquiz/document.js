// The VQuiz model and its file, the Hot Potatoes quiz file (.jqz) with the listening
// document <audio> of our own.
import { Buffer } from 'buffer/index.js';
import { octetsLatin1 } from '../latin1.js';
import Defauts from '../defauts.js';
import { enfant, enfants, texte, poser, lireXmlDe, noterDegats } from '../xml.js';
import { latin1 } from '../echappements.js';
import { bit, el, elT, oui, lireEntete, lireSections, lignesEntete, lignesConfig } from '../fichier-hotpot.js';

export const SECTION = 'jquiz';

// Built-in values of the kind's section, under the configuration layers' defaults.
const INTEGRES = [
  ['exercise-subtitle', 'Quiz'],
  ['instructions', 'Choose the correct answer for each question.'],
  ['guess-correct', 'Correct!'],
  ['guess-incorrect', 'Sorry! Try again.'],
  ['partly-incorrect', 'Your answer is partly wrong: '],
  ['enter-a-guess', 'Please enter a guess.'],
  ['next-correct-letter', 'Next correct letter in the answer: '],
  ['correct-answers', 'Correct answers: '],
  ['show-answer-caption', 'Show answer'],
  ['include-hint', '1'],
  ['include-show-answer', '1'],
  ['next-ex-url', ''],
  ['continuous-scoring', '1'],
  ['show-correct-first-time', '0'],
  ['shuffle-questions', '0'],
  ['shuffle-answers', '0'],
  ['show-limited-questions', '0'],
  ['questions-to-show', '1'],
  ['short-answer-tries-on-hybrid-q', '2'],
  ['case-sensitive', '0'],
  ['include-keypad', '0'],
];

function sectionVide() {
  const jq = {};
  for (const [k, v] of INTEGRES) poser(jq, k, v);
  for (const [k, v] of Object.entries(Defauts.reglagesDefaut(SECTION))) poser(jq, k, v);
  return jq;
}

export function reponseVide() {
  return { texte: '', feedback: '', correct: false, pct: '0', mc: true };
}

export function questionVide() {
  return {
    texte: '',
    indice: '',
    categorie: '',
    poids: '100',
    fixe: false,
    type: '1',
    toutSelectionner: true,
    reponses: [reponseVide()],
  };
}

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    son: { actif: false, fichier: '', ecoutes: '0' },
    questions: [questionVide()],
    jq: sectionVide(),
    g: Defauts.modeleGlobalDefaut(),
  };
}

function lireReponse(el) {
  return {
    texte: texte(el, 'text'),
    feedback: texte(el, 'feedback'),
    correct: oui(el, 'correct', '0'),
    pct: texte(el, 'percent-correct', '0'),
    mc: oui(el, 'include-in-mc-options', '1'),
  };
}

function lireQuestion(el) {
  // Older files hold their answers right in the record, without <answers>.
  const conteneur = enfant(el, 'answers') || el;
  return {
    texte: texte(el, 'question'),
    indice: texte(el, 'clue'),
    categorie: texte(el, 'category'),
    poids: texte(el, 'weighting', '100'),
    fixe: oui(el, 'fixed', '0'),
    type: texte(el, 'question-type', '1'),
    toutSelectionner: oui(el, 'must-select-all', '1'),
    reponses: enfants(conteneur, 'answer').map(lireReponse),
  };
}

export function lireJqz(octets) {
  const lu = lireXmlDe(octets, 'hotpot-jquiz-file');
  const { doc } = lu;
  const racine = doc.documentElement;
  const data = enfant(racine, 'data');
  const m = modeleVide();
  Object.assign(m, lireEntete(doc, data));
  const audio = enfant(data, 'audio');
  m.son = {
    actif: oui(audio, 'include-audio', '0'),
    fichier: texte(audio, 'audio-file'),
    ecoutes: texte(audio, 'audio-plays', '0'),
  };
  const questions = enfants(enfant(data, 'questions'), 'question-record').map(lireQuestion);
  m.questions = questions.length ? questions : [questionVide()];
  const { propre, g } = lireSections(racine, SECTION, sectionVide());
  m.jq = propre;
  m.g = g;
  noterDegats(m, lu);
  return m;
}

function reponseXml(r) {
  return el(
    'answer',
    elT('text', r.texte) +
      elT('feedback', r.feedback) +
      el('correct', bit(r.correct)) +
      elT('percent-correct', r.pct) +
      el('include-in-mc-options', bit(r.mc)),
  );
}

function questionXml(q) {
  return el(
    'question-record',
    elT('question', q.texte) +
      elT('clue', q.indice) +
      elT('category', q.categorie) +
      elT('weighting', q.poids) +
      el('fixed', bit(q.fixe)) +
      elT('question-type', q.type) +
      el('answers', (q.reponses || []).map(reponseXml).join('')) +
      (q.type === '4' ? el('must-select-all', bit(q.toutSelectionner)) : ''),
  );
}

export function texteJqz(m) {
  const son = m.son || { actif: false, fichier: '', ecoutes: '0' };
  const lignes = [
    ...lignesEntete('hotpot-jquiz-file', 7, m),
    '<audio>',
    el('include-audio', bit(son.actif)),
    elT('audio-file', son.fichier),
    elT('audio-plays', son.ecoutes ?? '0'),
    '',
    '</audio>',
    '',
    el('questions', (m.questions || []).map(questionXml).join('')),
    '</data>',
    '',
    ...lignesConfig(SECTION, m.jq, m.g),
    '</hotpot-jquiz-file>',
  ];
  return lignes.join('\n') + '\n';
}

export function ecrireJqz(m) {
  const octets = octetsLatin1(latin1(texteJqz(m)));
  return Buffer.from(octets.buffer, octets.byteOffset, octets.length);
}
