// Scoring a spoken answer: normalisation of what recognisers write, the one-word tolerance
// at each level, and the sentence comparison, run from the page script itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { RACINE } from './outils-moteur.js';

const contexte = { URL };
contexte.window = contexte;
vm.runInNewContext(readFileSync(path.join(RACINE, 'web/oral/oral.js'), 'utf8'), contexte);
const { norm, comparer, memeMot, esc, niveaux } = contexte.oralOutils;

test('the page globals', () => {
  assert.equal(contexte.oralComparer, comparer);
  assert.equal(typeof contexte.ouvrirOral, 'function');
  assert.deepEqual([...niveaux], ['stricte', 'normale', 'souple']);
});

test('normalisation writes numbers, times and ordinals in words and keeps the letters of every script', () => {
  const cas = [
    ['I get up at seven o’clock.', "i get up at seven o'clock"],
    ['Hello, World!', 'hello world'],
    ['1st of May', 'first of may'],
    ['the 21st century', 'the twenty first century'],
    ['12TH', 'twelfth'],
    ['2st', 'second'],
    ['99th', 'ninety ninth'],
    ['100th', 'one hundredth'],
    ['20th', 'twentieth'],
    ['105', 'one hundred five'],
    ['1999', '1999'],
    ['0', 'zero'],
    ['7:00', "seven o'clock"],
    ['7:05', 'seven oh five'],
    ['13:00', "thirteen o'clock"],
    ['11:15', 'eleven fifteen'],
    ['at10:30am', 'atten thirtyam'],
    ['café', 'café'],
    ['Café au lait', 'café au lait'],
    ['مرحبا، كيف حالك؟', 'مرحبا كيف حالك'],
    ['مَدْرَسَة', 'مَدْرَسَة'],
    ['Καλημέρα!', 'καλημέρα'],
    ['Привет, мир', 'привет мир'],
    ['twenty-one', 'twenty one'],
    ['  Line\nbreak\t ', 'line break'],
    [null, ''],
    [42, 'forty two'],
  ];
  for (const [texte, attendu] of cas) assert.equal(norm(texte), attendu, String(texte));
});

test('one word matches by level: exact, plural, and edits allowed by the longer word', () => {
  const cas = [
    // p, w, stricte, normale, souple
    ['house', 'house', true, true, true],
    ["don't", 'dont', true, true, true],
    ['house', 'horse', false, false, true],
    ['beautiful', 'beautifull', false, true, true],
    ['potatoes', 'potato', false, false, true],
    ['cats', 'cat', false, false, true],
    ['cat', 'cap', false, false, false],
    ['elephant', 'elefant', false, false, true],
    ['elephants', 'elefant', false, false, false],
    ['listen', 'listens', false, true, true],
    ['ab', 'ba', false, false, false],
    ['garden', 'gadren', false, false, false], // two swapped letters cost 2
  ];
  for (const [p, w, ...attendus] of cas) {
    niveaux.forEach((n, i) => assert.equal(memeMot(p, w, n), attendus[i], `${p}/${w} ${n}`));
  }
  assert.equal(memeMot('beautiful', 'beautifull', 'autre'), true, 'an unknown level counts as normale');
});

test('sentences: share of expected words heard anywhere, punctuation-only pieces not counted', () => {
  const cas = [
    ['I like potatoes.', 'I like potato', 'normale', 2 / 3],
    ['I like potatoes.', 'I like potato', 'souple', 1],
    ['twenty-one', '21', 'stricte', 1],
    ['Go go go', 'go', 'stricte', 1],
    ['Hello - how are you?', 'Hello, how are you?', '', 1],
    ['It’s 7:05.', "it's seven oh five", 'stricte', 1],
    ['The 21st of May', 'the twenty first of may', 'stricte', 1],
    ['one two three four', 'four', undefined, 0.25],
    ['', 'anything', 'normale', 0],
    ['- ?', 'anything', 'normale', 0],
    ['مرحبا، كيف حالك؟', 'مرحبا كيف حالك', 'stricte', 1],
    ['مرحبا، كيف حالك؟', 'مرحبا كيف', 'normale', 2 / 3],
    ['Ça va très bien.', 'ça va tres bien', 'normale', 3 / 4],
    ['Ça va très bien.', 'ça va tres bien', 'souple', 1],
  ];
  for (const [attendu, entendu, niveau, score] of cas) {
    assert.equal(comparer(attendu, entendu, niveau).score, score, `${attendu} / ${entendu} / ${niveau}`);
  }
});

test('the words keep the teacher\'s writing and the HTML escapes it', () => {
  const r = comparer('Hello - how are you?', 'hello are you', 'normale');
  assert.deepEqual(JSON.parse(JSON.stringify(r.mots.map((m) => [m.mot, m.ok]))), [['Hello', true], ['-', true], ['how', false], ['are', true], ['you?', true]]);
  assert.equal(r.score, 0.75);
  const x = comparer('a < b', 'a b', 'normale');
  assert.equal(x.html, '<span class="ok">a</span> <span class="ok">&lt;</span> <span class="ok">b</span>');
  assert.deepEqual(JSON.parse(JSON.stringify(comparer('', 'x'))), { score: 0, mots: [], html: '' });
  assert.equal(esc('<b>&"'), '&lt;b&gt;&amp;"');
});
