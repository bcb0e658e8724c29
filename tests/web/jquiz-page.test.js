// The VQuiz page generator where numbering or reading can slip: kept answers and their
// numbers, weights and percentages, counts, the listening document, literal markers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import vm from 'node:vm';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, questionVide } from '../../web/src/moteur/jquiz/document.js';
import { genererHtm, tableauQuestions } from '../../web/src/moteur/jquiz/page.js';
import { tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());

const reponse = (texte, correct = false, pct = '0', mc = true) => ({ texte, feedback: '', correct, pct, mc });
const question = (type, reponses, autres = {}) => ({ ...questionVide(), texte: 'Question', type, reponses, ...autres });
// The question array as the page's script sees it.
const tableau = (questions) => JSON.parse(JSON.stringify(vm.runInNewContext(tableauQuestions(questions) + ';I')));

test('answers kept, their numbers, weights and percentages in the question array', () => {
  const I = tableau([
    question('1', [reponse(''), reponse('A', true, '100'), reponse('  '), reponse('B', false, 'abc')], { poids: 'abc' }),
    question('3', [reponse('x', true, '', false), reponse('y', false, '40'), reponse('z', true, '0')], { poids: ' 50 ' }),
    question('2', [reponse(''), reponse('')], { poids: '', indice: 'ligne 1\nligne 2' }),
    question('9', [reponse('q', true, '30')], { poids: '12.5' }),
  ]);
  const cas = [
    ['blank answers skipped, numbers from 0', I[0][3], [['A', '', 1, 100, 1], ['B', '', 0, 0, 1]]],
    ['a correct answer at "" or "0" counts 100, others keep theirs', I[1][3], [['x', '', 1, 100, 0], ['y', '', 0, 40, 1], ['z', '', 1, 100, 1]]],
    ['all blank: an empty list', I[2][3], []],
    ['a correct answer at 30 stays 30', I[3][3], [['q', '', 1, 30, 1]]],
  ];
  for (const [nom, obtenu, attendu] of cas) assert.deepEqual(obtenu, attendu, nom);
  assert.deepEqual(I.map((q) => q[0]), [100, 50, 100, 12.5]);
  assert.deepEqual(I.map((q) => q[2]), ['0', '2', '1', '0']);
  assert.equal(I[2][1], 'ligne 1<br />ligne 2');
});

function page(modif) {
  const m = modeleVide();
  modif(m);
  return genererHtm(m);
}

test('hybrid choices keep the answers’ numbers; a multi-select answer is a label around its box and text', () => {
  const html = page((m) => {
    m.questions = [
      question('3', [reponse('un', true, '100', false), reponse('deux'), reponse(''), reponse('trois', false, '0', true)]),
      question('4', [reponse('<b>"gras"</b> & co', true), reponse('autre')]),
    ];
  });
  const hybride = /<ol class="MCAnswers" id="Q_0_Hybrid_MC" style="display: none;">([\s\S]*?)<\/ol>/.exec(html)[1];
  assert.deepEqual([...hybride.matchAll(/<li id="(Q_0_\d+)"/g)].map((x) => x[1]), ['Q_0_1', 'Q_0_2']);
  assert.match(hybride, /CheckMCAnswer\(0,2,this\)/);
  assert.match(html, /<label class="MSelLabel"><input type="checkbox" id="Q_1_0_Chk" class="MSelCheckbox" \/> <span class="MSelText"><b>"gras"<\/b> & co<\/span><\/label>/);
});

test('counts and numbers read as whole numbers, else the defaults', () => {
  const trois = [question('1', [reponse('a', true)]), question('1', [reponse('b', true)]), question('1', [reponse('c', true)])];
  const cas = [
    [{ 'show-limited-questions': '1', 'questions-to-show': '5' }, {}, /var QsToShow = 3;/],
    [{ 'show-limited-questions': '1', 'questions-to-show': '2' }, {}, /var QsToShow = 2;/],
    [{ 'show-limited-questions': '1', 'questions-to-show': '0' }, {}, /var QsToShow = 3;/],
    [{ 'show-limited-questions': '1', 'questions-to-show': 'deux' }, {}, /var QsToShow = 3;/],
    [{ 'show-limited-questions': '0', 'questions-to-show': '1' }, {}, /var QsToShow = 3;/],
    [{ 'short-answer-tries-on-hybrid-q': '' }, {}, /var HybridTries = 2;/],
    [{ 'short-answer-tries-on-hybrid-q': 'trois' }, {}, /var HybridTries = 2;/],
    [{ 'short-answer-tries-on-hybrid-q': '4' }, {}, /var HybridTries = 4;/],
    [{}, { actif: true, secondes: '' }, /var Seconds = 60;/],
    [{}, { actif: true, secondes: '1 min' }, /var Seconds = 1;/],
    [{}, { actif: true, secondes: '90' }, /var Seconds = 90;/],
  ];
  for (const [jq, minuteur, attendu] of cas) {
    const html = page((m) => {
      Object.assign(m.jq, jq);
      Object.assign(m.minuteur, minuteur);
      m.questions = trois;
    });
    assert.match(html, attendu, JSON.stringify([jq, minuteur]));
  }
});

test('the listening document: off without a file, its plays never below 0', () => {
  const cas = [
    [{ actif: true, fichier: '', ecoutes: '2' }, false, null],
    [{ actif: false, fichier: 'sounds/a.mp3', ecoutes: '2' }, false, null],
    [{ actif: true, fichier: 'sounds/a.mp3', ecoutes: '2' }, true, '2'],
    [{ actif: true, fichier: 'sounds/a.mp3', ecoutes: '-3' }, true, '0'],
    [{ actif: true, fichier: 'sounds/a.mp3', ecoutes: 'x' }, true, '0'],
  ];
  for (const [son, present, plays] of cas) {
    const html = page((m) => {
      m.son = son;
    });
    assert.equal(html.includes('id="CODiv"'), present, JSON.stringify(son));
    if (plays !== null) {
      assert.match(html, new RegExp(`var COPlays = ${plays};`));
      assert.match(html, /play\('sounds\/a\.mp3'\);/);
    }
  }
});

test('a "[strong]" typed by the teacher reaches the page as typed', () => {
  const html = page((m) => {
    m.titre = 'T [strong]';
    m.questions = [question('2', [reponse('r [strong]', true, '100')], { texte: 'Q [strong]', indice: 'i [strong]' })];
    m.jq['guess-correct'] = 'bien [strong]';
    m.jq['enter-a-guess'] = 'tapez [strong]';
    m.jq['finish-warning'] = '[n] restent [strong]';
    m.g['times-up'] = 'fini [strong]';
  });
  for (const attendu of ['T [strong]', 'Q [strong]']) assert.ok(html.includes(attendu), attendu);
  // In scripts the bracket is written so that no marker can come out of it.
  const I = vm.runInNewContext(/var I=new Array\(\);[\s\S]*?\n\n/.exec(html)[0] + ';I');
  assert.equal(I[0][1], 'i [strong]');
  assert.equal(I[0][3][0][0], 'r [strong]');
  const texte = (nom) => vm.runInNewContext(new RegExp(`var ${nom} = ('[^\\n]*');`).exec(html)[1]);
  assert.equal(texte('DefaultRight'), 'bien [strong]');
  assert.equal(texte('PleaseEnter'), 'tapez [strong]');
  assert.equal(texte('TimesUpText'), 'fini [strong]');
  assert.match(html, /FinishDemande\(FinishRestants\(\), '\[n\] restent \[strong\]'\)/);
});
