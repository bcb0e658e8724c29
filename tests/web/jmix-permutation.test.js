// Mapping accepted sentences onto the parts, the sentences the pages receive, and the
// punctuation sets that join parts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { permutation, phrasePage, ponctuation } from '../../web/src/moteur/jmix/permutation.js';

test('permutation: the table of cases', () => {
  const cas = [
    ['equal parts are used in their own order', ['le', 'chat', 'le'], 'le le chat', false, [1, 3, 2]],
    ['identity', ['Le', 'chat', 'dort'], 'Le chat dort', true, [1, 2, 3]],
    ['case-sensitive refuses another case', ['Le', 'chat'], 'le chat', true, null],
    ['case-insensitive accepts it', ['Le', 'chat'], 'le CHAT', false, [1, 2]],
    ['no blanks needed between parts', ['(', '2x', '+12', ')'], '(2x+12)', false, [1, 2, 3, 4]],
    ['blanks before a part are skipped, the parts trimmed', [' a ', 'b'], '  b   a ', false, [2, 1]],
    ['a part needed twice', ['a', 'b'], 'a b a', false, null],
    ['text left over', ['a', 'b'], 'a b c', false, null],
    ['a part left unused', ['a', 'b', 'c'], 'a b', false, null],
    ['an empty part can never be used', ['a', ''], 'a', false, null],
    ['multi-word parts in another order', ['El cable UTP o', 'se encuentra'], 'se encuentra el cable utp o', false, [2, 1]],
  ];
  for (const [nom, parties, phrase, casse, attendu] of cas) {
    assert.deepEqual(permutation(parties, phrase, casse), attendu, nom);
  }
});

test('thirty equal parts that cannot make the sentence are answered at once', () => {
  const parties = Array.from({ length: 30 }, () => 'a');
  const debut = process.hrtime.bigint();
  assert.equal(permutation(parties, 'a '.repeat(29) + 'b', false), null);
  assert.equal(permutation([...parties, 'b', 'c'], 'a '.repeat(30) + 'c c', false), null);
  assert.deepEqual(permutation(parties, 'a'.repeat(30), false), parties.map((_, i) => i + 1));
  // A search without its memory would take years here; a generous bound keeps a busy machine green.
  assert.ok(Number(process.hrtime.bigint() - debut) / 1e6 < 5000);
});

test('a sentence for the page: blanks dropped, orders mapped case-sensitively first, no repeats', () => {
  const p = phrasePage({
    segments: ['Le', ' ', 'chat', 'le'],
    alternatives: ['le Le chat', 'Le le chat', 'LE le chat', 'chat chat', '  ', 'le chat Le'],
  });
  assert.deepEqual(p.segs, ['Le', 'chat', 'le']);
  // "LE le chat" maps case-insensitively onto the same order as "Le le chat": kept once.
  assert.deepEqual(p.liste, [[1, 2, 3], [3, 1, 2], [1, 3, 2], [3, 2, 1]]);
  assert.equal(p.ignorees, 1);
});

test('punctuation sets: single marks only, opening ones apart, each once', () => {
  const r = ponctuation([{ segs: ['¿', 'qué', '?', '«', 'oui', '»', '.', '.', '...', '-', '('] }, { segs: ['¡', ' ! '] }]);
  const lire = (t) => t.replace(/\\u([0-9A-F]{4})/g, (_, h) => String.fromCharCode(parseInt(h, 16)));
  assert.equal(lire(r.ouvrantes), '¿«(¡');
  assert.equal(lire(r.fermantes), '?».-!');
  assert.match(r.fermantes, /^(\\u[0-9A-F]{4})+$/);
});
