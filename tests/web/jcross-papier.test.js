// The VCross worksheet builder: each word once per direction, then the words out of the
// grid; each asked by its clue or its length, the word itself only in the key.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CAS, hasard, versionsDe } from './aides/papier-cas.mjs';
import { printVersions } from '../../web/src/moteur/jcross/papier.js';

const cas = (nom) => CAS.jcross.find((c) => c.nom === nom);

test('across, then down, then out of the grid; clue or length as the prompt', async () => {
  const [a, b] = await versionsDe('jcross', cas('mots verticaux partant des horizontaux, mot hors grille'));
  assert.deepEqual(a.items.map((it) => [it.number, it.question, it.reponses]), [
    [1, 'Il miaule', ['CHAT']],
    [2, '(5 lettres)', ['CHIEN']],
    [3, '(5 lettres)', ['TAUPE']],
    [4, '(4 lettres)', ['LOUP']],
  ]);
  assert.equal(a.title, 'Animaux');
  assert.equal(b.title, 'Animaux — B');
  assert.deepEqual(b.items.map((it) => it.number), [1, 2, 3, 4]);
  assert.deepEqual(b.items.map((it) => it.reponses[0]).sort(), ['CHAT', 'CHIEN', 'LOUP', 'TAUPE']);
});

test('no prompt of the tables or the teachers’ files is its own word', async () => {
  for (const c of CAS.jcross) {
    for (const v of await versionsDe('jcross', c)) {
      assert.deepEqual(v.metadata, { module: 'VCross' });
      for (const it of v.items) {
        assert.equal(it.reponses.length, 1);
        assert.ok(!it.question.toUpperCase().split(/[^\p{L}]+/u).includes(it.reponses[0].toUpperCase()), `${c.nom} : ${it.question}`);
      }
    }
  }
});

test('a translated length, an accented word counted by letters, the default title', () => {
  const grille = [['E\u0301', 'T', 'E\u0301'], ['', '', '']];
  const [v] = printVersions({ grille, indices: {}, horsGrille: [] }, 1, hasard(1), { T: (t, ...v) => (t === '({0} lettres)' ? `(${v[0]} letters)` : t) });
  assert.deepEqual(v.items.map((it) => it.question), ['(3 letters)']);
  assert.equal(v.title, 'Mots croisés');
});
