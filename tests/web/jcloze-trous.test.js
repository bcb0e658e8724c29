// The gap-fill editor's reading of the gaps in its text: a text read after another one (a key
// typed, a run pasted or deleted) gives the gaps a reading from nothing gives.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { trousDuTexte } from '../../web/src/editeurs/jcloze/trous.js';

// Read from nothing: the same shortest "[[" … "]]" without anything kept from a text before.
function deZero(t) {
  return Array.from(t.matchAll(/\[\[([\s\S]*?)\]\]/g), (m) => {
    const [reponses, ...reste] = m[1].split('||');
    return { debut: m.index, fin: m.index + m[0].length, reponses, indice: reste.join('||') };
  });
}

const lu = (t) => trousDuTexte(t).map((g) => ({ ...g }));

test('changes around, inside and between gaps give the gaps read from nothing', () => {
  const base = 'Un [[chat|chien||animal]] et [[deux]] puis [[trois]] fin.';
  // [text before, text after]: each pair read in turn.
  const CAS = [
    ['typing before every gap', (t) => 'X' + t],
    ['typing after every gap', (t) => t + 'X'],
    ['typing inside a gap', (t) => t.replace('deux', 'de-ux')],
    ['a gap opened', (t) => t.replace('puis', '[[puis]]')],
    ['a gap closed early: "]]" typed inside', (t) => t.replace('chat|', 'ch]]at|')],
    ['a gap\'s "[[" deleted: it reaches into the next gap', (t) => t.replace('[[deux', 'deux')],
    ['a gap\'s "]]" deleted: it runs to the next "]]"', (t) => t.replace('deux]]', 'deux')],
    ['one "]" deleted before a following gap', (t) => t.replace('chien||animal]]', 'chien||animal]')],
    ['a "[" typed before a gap', (t) => t.replace(' [[trois', ' [[[trois')],
    ['everything deleted', () => ''],
    ['the same gaps moved by a line', (t) => '\n' + t.replace(' fin.', '\n\nfin.')],
    ['a gap\'s clue written', (t) => t.replace('[[deux]]', '[[deux||2]]')],
    ['a run holding two gaps replaced', (t) => t.replace('[[deux]] puis [[trois]]', '[[a]]')],
    ['the text at once from another one', () => 'Autre [[texte]] [[encore]]'],
    ['one letter before the first "[["', (t) => t.replace('Un [[', 'Un [x[')],
  ];
  for (const [nom, changer] of CAS) {
    const avant = base;
    const apres = changer(avant);
    assert.deepEqual(lu(avant), deZero(avant), nom);
    assert.deepEqual(lu(apres), deZero(apres), nom);
  }
});

test('thousands of random changes to a text of many gaps give the gaps read from nothing', () => {
  // A fixed generator: the same changes at every run.
  let graine = 12345;
  const hasard = (n) => {
    graine = (graine * 1103515245 + 12345) % 2147483648;
    return graine % n;
  };
  const MORCEAUX = ['[[', ']]', '[', ']', '|', '||', 'a', ' ', '\n', 'é', '😀', '[[x]]', '[[a||b]]'];
  let t = Array.from({ length: 200 }, (_, i) => `Phrase ${i} [[mot${i}]].`).join(' ');
  for (let essai = 0; essai < 3000; essai++) {
    const debut = hasard(t.length + 1);
    const fin = Math.min(t.length, debut + (hasard(4) === 0 ? hasard(40) : hasard(3)));
    const ajout = hasard(3) === 0 ? '' : MORCEAUX[hasard(MORCEAUX.length)];
    t = t.slice(0, debut) + ajout + t.slice(fin);
    assert.deepEqual(lu(t), deZero(t), `change ${essai}`);
  }
  // The list is the page's to read, not to change.
  assert.ok(Object.isFrozen(trousDuTexte(t)) && trousDuTexte(t).every(Object.isFrozen));
});
