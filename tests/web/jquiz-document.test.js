// The VQuiz file (.jqz): round trips, the exact bytes of a small quiz, well-formed XML, the
// teachers' real files and the older layout without <answers>.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { Buffer } from 'buffer/index.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, questionVide, lireJqz, ecrireJqz } from '../../web/src/moteur/jquiz/document.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jquiz');
const TMP = mkdtempSync(path.join(tmpdir(), 'vquiz-'));
after(() => rmSync(TMP, { recursive: true, force: true }));

const reponse = (texte, correct = false, pct = '0', autres = {}) => ({ texte, feedback: '', correct, pct, mc: true, ...autres });
const question = (type, reponses, autres = {}) => ({ ...questionVide(), type, reponses, ...autres });
function quiz(modif) {
  const m = modeleVide();
  modif(m);
  return m;
}

test('a written quiz reads back to the same model', () => {
  const cas = [
    ['title and author with & < " and a character above U+00FF', quiz((m) => {
      m.titre = 'Tom & Jerry <b>"Ω" </b>é';
      m.createur = 'Zoë & <Ŵ> "x"';
    })],
    ['each type of question', quiz((m) => {
      m.questions = [
        question('1', [reponse('Paris', true, '100', { feedback: 'Oui !' }), reponse('Lyon')]),
        question('2', [reponse('ours', true, '100'), reponse('ourse', false, '50')], { indice: 'un animal', poids: '50' }),
        question('3', [reponse('rouge', true, '100'), reponse('bleu', false, '0', { mc: false }), reponse('')]),
        question('4', [reponse('a', true), reponse('b', true), reponse('c')], { toutSelectionner: false, fixe: true, categorie: 'X' }),
      ];
      m.minuteur = { actif: true, secondes: '90' };
      m.lecture = { actif: true, titre: 'Texte', texte: 'Ligne 1\nLigne 2 &nbsp; [strong]' };
      m.son = { actif: true, fichier: 'sounds/écoute 1.mp3', ecoutes: '2' };
      m.jq['case-sensitive'] = '1';
      m.jq['clé-ajoutée'] = 'valeur';
      m.g['correct-indicator'] = '✔ <ok> & bien';
    })],
    ['an empty list of questions', quiz((m) => {
      m.questions = [];
    })],
  ];
  for (const [nom, m] of cas) {
    const relu = lireJqz(ecrireJqz(m));
    const attendu = structuredClone(m);
    if (!attendu.createur) attendu.createur = 'Velmora';
    if (!attendu.questions.length) attendu.questions = [questionVide()];
    // A type-4 question keeps its "must select all"; the others read it as true.
    for (const q of attendu.questions) if (q.type !== '4') q.toutSelectionner = true;
    assert.deepEqual(relu, attendu, nom);
    // Keys keep their order, the kind's added key last.
    assert.deepEqual(Object.keys(relu.jq), Object.keys(m.jq), nom);
  }
});

test('a model without a listening document writes the empty one', () => {
  const m = modeleVide();
  delete m.son;
  const t = Buffer.from(ecrireJqz(m)).toString('latin1');
  assert.match(t, /<audio>\n<include-audio>0<\/include-audio>\n<audio-file><\/audio-file>\n<audio-plays>0<\/audio-plays>\n\n<\/audio>/);
  assert.deepEqual(lireJqz(ecrireJqz(m)).son, { actif: false, fichier: '', ecoutes: '0' });
});

test('the bytes of a small quiz are those of the hand-written file', () => {
  const m = modeleVide();
  m.titre = 'Capitales ŵ';
  m.questions = [question('4', [reponse('Paris', true, '100'), reponse("l'Île")])];
  m.jq = { 'guess-correct': 'Bravo & <bien>' };
  m.g = { 'correct-indicator': ':-) & <', 'your-score-is': 'Score : ' };
  const attendu = [
    '<?xml version="1.0" encoding="ISO-8859-1"?>',
    '',
    '<hotpot-jquiz-file>',
    '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:dc="http://purl.org/dc/elements/1.1/">',
    '  <rdf:Description rdf:about="">',
    '    <dc:creator>Velmora</dc:creator>',
    '    <dc:title>Capitales &#x0175;</dc:title>',
    '  </rdf:Description>',
    '</rdf:RDF><version>7</version>',
    '',
    '<data>',
    '<title>Capitales &#x0175;</title>',
    '',
    '<timer><seconds>600</seconds><include-timer>0</include-timer></timer>',
    '',
    '<reading>',
    '<include-reading>0</include-reading>',
    '<reading-title></reading-title>',
    '<reading-text></reading-text>',
    '',
    '</reading>',
    '',
    '<audio>',
    '<include-audio>0</include-audio>',
    '<audio-file></audio-file>',
    '<audio-plays>0</audio-plays>',
    '',
    '</audio>',
    '',
    '<questions><question-record><question></question><clue></clue><category></category><weighting>100</weighting>' +
      '<fixed>0</fixed><question-type>4</question-type><answers><answer><text>Paris</text><feedback></feedback>' +
      '<correct>1</correct><percent-correct>100</percent-correct><include-in-mc-options>1</include-in-mc-options></answer>' +
      '<answer><text>l&apos;\u00cele</text><feedback></feedback><correct>0</correct><percent-correct>0</percent-correct>' +
      '<include-in-mc-options>1</include-in-mc-options></answer></answers><must-select-all>1</must-select-all>' +
      '</question-record></questions>',
    '</data>',
    '',
    '<hotpot-config-file>',
    '<jquiz>',
    '<guess-correct>Bravo &amp;#x0026; &amp;#x003C;bien&amp;#x003E;</guess-correct>',
    '</jquiz>',
    '',
    '<global>',
    '<correct-indicator>:-) &amp; &lt;</correct-indicator>',
    '<your-score-is>Score : </your-score-is>',
    '</global>',
    '</hotpot-config-file>',
    '</hotpot-jquiz-file>',
    '',
  ].join('\n');
  assert.deepEqual(Buffer.from(ecrireJqz(m)), Buffer.from(attendu, 'latin1'));
});

test('written files are well-formed XML for xmllint', () => {
  const m = modeleVide();
  m.titre = 'A & B < C "D" Ω';
  m.questions = [question('2', [reponse('<i>x</i> & y', true, '100')], { texte: 'Q & <b>?</b>' })];
  const fichier = path.join(TMP, 'bien-forme.jqz');
  writeFileSync(fichier, ecrireJqz(m));
  execFileSync('xmllint', ['--noout', fichier]);
  for (const nom of readdirSync(FIXTURES)) {
    const copie = path.join(TMP, nom);
    writeFileSync(copie, ecrireJqz(lireJqz(readFileSync(path.join(FIXTURES, nom)))));
    execFileSync('xmllint', ['--noout', copie]);
  }
});

test('every real quiz file reads back to the same model after a save', () => {
  const noms = readdirSync(FIXTURES).filter((n) => n.endsWith('.jqz'));
  assert.ok(noms.length >= 5);
  for (const nom of noms) {
    const lu = lireJqz(readFileSync(path.join(FIXTURES, nom)));
    assert.deepEqual(lireJqz(ecrireJqz(lu)), lu, nom);
  }
  const lu = (nom) => lireJqz(readFileSync(path.join(FIXTURES, nom)));
  // References decoded once; HTML in the title; CRLF read as line breaks of the text.
  const es = lu('cuestionario-es-img-in-title-crlf.jqz');
  assert.equal(es.titre, 'Cuestionario sobre el 4F_2020<br><img src="CETis62.png">');
  assert.equal(lu('crossfit-es-types-1-2-4-crlf.jqz').questions[0].texte, '¿Quién creo el crossfit? ');
  // Blank answer slots are kept, a correct answer with empty text too.
  const it = lu('html-it-partial-credit-empty-short-answer.jqz');
  assert.equal(it.createur, 'Tommasoi');
  assert.deepEqual(it.questions[2].reponses.map((r) => [r.texte, r.correct]), [['', false], ['', false], ['', false], ['', true]]);
  assert.equal(it.questions[0].reponses[0].pct, '25');
  // Version 6, multi-select.
  const fr = lu('vocabulaire-fr-multiselect-type4.jqz');
  assert.equal(fr.questions[0].type, '4');
  assert.equal(fr.son.actif, false);
  const en = lu('listening-en-reading-img-audio.jqz');
  assert.match(en.questions[0].texte, /^Number 1\. Look at the picture marked number 1\.\n<img src="\.\.\/image\/listeningSoalKD28_1\.png"/);
});

test('hand-made files: raw ISO-8859-1, references escaped twice, old layout, repeated and missing elements', () => {
  const fichier = (corps) => Buffer.from(`<?xml version="1.0" encoding="ISO-8859-1"?>\r\n<hotpot-jquiz-file>${corps}</hotpot-jquiz-file>`, 'latin1');
  const m = lireJqz(fichier(
    '<data><title>Caf\u00e9 &amp;#x0026;nbsp; &amp;amp;</title><title>second</title>' +
    '<questions><question-record><question>Vieille</question><answer><text>oui</text><correct>1</correct></answer>' +
    '<answer><text>non</text></answer></question-record>' +
    '<question-record><question>Sans r\u00e9ponses</question><question-type>2</question-type></question-record></questions></data>',
  ));
  assert.equal(m.titre, 'Café &nbsp; &');
  assert.equal(m.createur, '');
  assert.deepEqual(m.questions[0].reponses.map((r) => [r.texte, r.correct, r.pct, r.mc]), [['oui', true, '0', true], ['non', false, '0', true]]);
  assert.equal(m.questions[0].type, '1');
  assert.deepEqual(m.questions[1].reponses, []);
  assert.equal(m.minuteur.secondes, '600');
  assert.deepEqual(lireJqz(ecrireJqz(m)).questions[0].reponses, m.questions[0].reponses);
  // UTF-8 bytes under an ISO-8859-1 declaration are read as UTF-8.
  const utf8 = Buffer.concat([Buffer.from('<?xml version="1.0" encoding="ISO-8859-1"?><hotpot-jquiz-file><data><title>'), Buffer.from('Ŵé', 'utf8'), Buffer.from('</title></data></hotpot-jquiz-file>')]);
  assert.equal(lireJqz(utf8).titre, 'Ŵé');
  assert.throws(() => lireJqz(Buffer.from('<hotpot-jquiz-file><data>')));
});
