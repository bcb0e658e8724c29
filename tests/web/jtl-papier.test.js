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
      assert.deepEqual(it.right.map((r) => r.correct).sort(), it.left.map((_, k) => k + 1));
      if (it.right.length > 1) assert.ok(it.right.some((r, k) => r.correct !== k + 1));
    });
  }
});

test('a lone event prints; an event without a text shows its date on the right, one without a date its text on the left', async () => {
  const [seul] = await versionsDe('jtl', cas('un événement, un vide, dates ou textes seuls'));
  assert.deepEqual(seul.items[0].left, ['Sans date']);
  assert.deepEqual(seul.items[0].right, [{ text: 'Sans date', correct: 1 }]);
  assert.equal(seul.title, 'Frise chronologique');
  const [cinq] = await versionsDe('jtl', cas('cinq événements'));
  assert.deepEqual(cinq.items[0].left, ['1492', '1515', '1789', '1848', '1914']);
  assert.equal(cinq.items[0].right.find((r) => r.correct === 3).text, '1789');
});
