// The quiz's sentences for oral practice.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { phrasesDuQuiz } from '../../web/src/editeurs/jquiz/oral.js';

const q = (texte, ...reponses) => ({ texte, reponses: reponses.map(([t, correct]) => ({ texte: t, correct })) });

test('one sentence at most per question, in order, each once', () => {
  const cas = [
    ['a blank marker filled with the first correct answer',
      [q('Le chat  ___ sur le toit.', ['dort', true], ['mange', false])], ['Le chat dort sur le toit.']],
    ['three dots and the ellipsis are markers too',
      [q('Il ... vite.', ['court', true]), q('Elle … tard.', ['arrive', true])], ['Il court vite.', 'Elle arrive tard.']],
    ['no marker: a correct answer of two words or more',
      [q('Quelle est la capitale ?', ['la ville de Paris', true])], ['la ville de Paris']],
    ['no marker, one-word answer, a question mark: nothing',
      [q('Capitale de la France ?', ['Paris', true])], []],
    ['no marker, one-word answer, a statement of three words or more',
      [q('Nommez   la capitale', ['Paris', true])], ['Nommez la capitale']],
    ['a blank answer does not count as correct', [q('Il ___ vite.', ['  ', true], ['x', false])], ['Il ___ vite.']],
    ['duplicates ignoring case are kept once',
      [q('Bonjour tout le monde'), q('bonjour TOUT le monde'), q('Au revoir à tous')], ['Bonjour tout le monde', 'Au revoir à tous']],
    ['an empty quiz', [], []],
  ];
  for (const [nom, questions, attendu] of cas) assert.deepEqual(phrasesDuQuiz({ questions }), attendu, nom);
});
