// The VMap worksheet builder: one picture item per version, zones as drawn, version B's
// zones shuffled and its picture drawn again in that order.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CAS, versionsDe } from './aides/papier-cas.mjs';

const cas = (nom) => CAS.jmm.find((c) => c.nom === nom);
// The fake annotation writes the labels in the order it was given them.
const ordreDessine = (item) => Buffer.from(item.image.data.split(',')[1], 'base64').toString();

test('two versions: B’s zones are A’s in another order, and its picture follows that order', async () => {
  const [a, b] = await versionsDe('jmm', cas('quatre zones, deux versions'));
  const ia = a.items[0];
  const ib = b.items[0];
  assert.equal(ia.kind, 'jct');
  assert.deepEqual(ia.image.fichier, 'europe.png');
  assert.deepEqual([ia.image.w, ia.image.h], [400, 300]);
  assert.deepEqual(ia.zones.map((z) => z.label), ['Paris', 'Rome', 'Berlin', 'Oslo']);
  assert.deepEqual(ia.zones[1], { x1: 120, y1: 50, x2: 80, y2: 20, label: 'Rome' });
  assert.equal(ordreDessine(ia), 'Paris|Rome|Berlin|Oslo');
  assert.deepEqual([...ib.zones].sort((x, y) => (x.label < y.label ? -1 : 1)), [...ia.zones].sort((x, y) => (x.label < y.label ? -1 : 1)));
  assert.notDeepEqual(ib.zones.map((z) => z.label), ['Paris', 'Rome', 'Berlin', 'Oslo']);
  assert.equal(ordreDessine(ib), ib.zones.map((z) => z.label).join('|'));
  assert.deepEqual([a.title, b.title], ['Europe', 'Europe — B']);
  assert.deepEqual(a.metadata, { module: 'VMap' });
  // The drag map's stock instruction is no instruction for a map whose names are typed.
  assert.equal(a.instructions, null);
});

test('the type-the-name sheet never prints a drag instruction, in any language; a teacher\'s own instruction is kept', async () => {
  const base = cas('quatre zones, deux versions');
  const avec = (format, instructions) => versionsDe('jmm', { ...base, modele: () => {
    const m = base.modele();
    m.format = format;
    m.jm.instructions = instructions;
    return m;
  } });
  const cas2 = [
    ['jct', 'Place the labels on the correct areas.', null],
    ['jct', 'Place les étiquettes sur les bonnes zones.', null],
    ['jct', 'Écris le nom de chaque capitale.', 'Écris le nom de chaque capitale.'],
    ['jhs', 'Place the labels on the correct areas.', 'Place the labels on the correct areas.'],
  ];
  for (const [format, donnee, attendu] of cas2) {
    const [v] = await avec(format, donnee);
    assert.equal(v.instructions, attendu, `${format} ${donnee}`);
  }
});

test('a map read from its pairs, and an empty map', async () => {
  const [v] = await versionsDe('jmm', cas('carte lue des paires, sans image chargée'));
  assert.deepEqual(v.items, [{
    kind: 'hotspot', image: { fichier: 'plan.png', w: 200, h: 100 }, zones: [{ x1: 1, y1: 2, x2: 30, y2: 40, label: 'Salle' }],
  }]);
  assert.equal(v.title, 'Exercice');
  const vides = await versionsDe('jmm', cas('sans image ni zone'));
  assert.deepEqual(vides.map((x) => x.items), [
    [{ kind: 'hotspot', image: { fichier: 'image.png', w: 0, h: 0 }, zones: [] }],
    [{ kind: 'hotspot', image: { fichier: 'image.png', w: 0, h: 0 }, zones: [] }],
  ]);
});
