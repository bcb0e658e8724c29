// The VLine worksheet builder: dates on the left in chronological order, events on the right
// never in that order, each keyed with its date's number.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CAS, hasard, versionsDe } from './aides/papier-cas.mjs';
import { printVersions } from '../../web/src/moteur/jtl/papier.js';

const cas = (nom) => CAS.jtl.find((c) => c.nom === nom);

test('two events never print in chronological order on the right', () => {
  for (let g = 1; g <= 40; g++) {
    for (const v of printVersions(cas('deux événements').modele(), 2, hasard(g))) {
      assert.deepEqual(v.items[0].left, ['1969', '1989']);
      assert.deepEqual(v.items[0].right, [{ text: 'Chute du mur', correct: 2 }, { text: 'Premier pas sur la Lune', correct: 1 }]);
    }
  }
});

test('every version: each event once, keyed with its date, in an order of its own', async () => {
  for (const c of CAS.jtl) {
    const versions = await versionsDe('jtl', c);
    if (c.nom === 'frise vide') {
      assert.deepEqual(versions, []);
      continue;
    }
    assert.equal(versions.length, 2);
    versions.forEach((v, i) => {
      const it = v.items[0];
      assert.deepEqual([it.leftTitle, it.rightTitle], ['Dates', 'Événements']);
      assert.equal(v.title.endsWith(' — B'), i === 1);
      assert.deepEqual(v.metadata, { module: 'jtl' });
      assert.ok(!('audio' in v));
      assert.equal(v.instructions, 'Écris dans chaque case le numéro de la date de l’événement.');
      // Each event shown at most once, keyed with a date of the left, and never by that date.
      const cles = it.right.map((r) => r.correct);
      assert.equal(new Set(cles).size, cles.length);
      for (const r of it.right) assert.notEqual(r.text, it.left[r.correct - 1], c.nom);
      assert.ok(cles.every((k) => k >= 1 && k <= it.left.length));
      if (it.right.length > 1) assert.ok(it.right.some((r, k) => r.correct !== k + 1));
    });
  }
});

test('an event without a date stays on the left alone; one without a text shows its picture, its date only in the key', async () => {
  const [seul] = await versionsDe('jtl', cas('un événement, un vide, dates ou textes seuls'));
  assert.deepEqual(seul.items[0].left, ['Sans date']);
  assert.deepEqual(seul.items[0].right, []);
  assert.equal(seul.title, 'Frise chronologique');
  // A date with nothing else to show would print the answer on both sides: left alone.
  const [cinq] = await versionsDe('jtl', cas('cinq événements'));
  assert.deepEqual(cinq.items[0].left, ['1492', '1515', '1789', '1848', '1914']);
  assert.deepEqual(cinq.items[0].right.map((r) => r.correct).sort(), [1, 2, 4, 5]);
  const versions = await versionsDe('jtl', cas('événement montré par son image'));
  for (const v of versions) {
    const it = v.items[0];
    assert.deepEqual(it.left, ['1889', '1969', '2000']);
    // Where the pupil page finds it: in the pictures' folder unless the media list says otherwise.
    assert.deepEqual(v.images, [{ fichier: 'images/tour eiffel.jpg' }]);
    assert.deepEqual(Object.fromEntries(it.right.map((r) => [r.text, r.correct])), { '\uFFFC0\uFFFC': 1, 'Premier pas sur la Lune': 2 });
    assert.ok(!JSON.stringify(it.right).includes('1889'));
  }
  const aCote = printVersions({ ...cas('événement montré par son image').modele(), medias: [{ nom: 'tour eiffel.jpg', dossier: '' }] }, 1, hasard(5));
  assert.deepEqual(aCote[0].images, [{ fichier: 'tour eiffel.jpg' }]);
});
