// The VMatch worksheet builder: one matching item the host reads, left texts numbered, right
// texts in another order keyed with their partner's number, 0 for one without a partner.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CAS, hasard, versionsDe } from './aides/papier-cas.mjs';
import { printVersions } from '../../web/src/moteur/jmatch/papier.js';
import { marquesNommees, texteBrut } from '../../web/src/moteur/papier/commun.js';

const cas = (nom) => CAS.jmatch.find((c) => c.nom === nom);

test('every version: the right texts point at their own partners, in an order other than the pairs’', async () => {
  for (const c of CAS.jmatch) {
    // A sort into categories lists each category once: its own test below.
    if (['jms', 'jmsv'].includes(c.modele().format)) continue;
    const paires = c.modele().paires.map((p) => ({ g: texteBrut(p.g), d: texteBrut(p.d) })).filter((p) => p.g || p.d);
    const versions = await versionsDe('jmatch', c);
    assert.equal(versions.length, c.n);
    versions.forEach((v, i) => {
      assert.equal(v.title.endsWith(' — B'), i === 1);
      assert.deepEqual(v.metadata, { module: 'VMatch' });
      assert.equal(v.items.length, 1);
      const it = v.items[0];
      assert.equal(it.kind, 'matching');
      assert.deepEqual([it.leftTitle, it.rightTitle], ['', '']);
      assert.deepEqual([...it.left].sort(), paires.filter((p) => p.g).map((p) => p.g).sort(), c.nom);
      const droite = (r) => marquesNommees(r.text, v.images);
      assert.deepEqual(it.right.map(droite).sort(), paires.filter((p) => p.d).map((p) => p.d).sort(), c.nom);
      for (const r of it.right) {
        const partenaire = paires.find((p) => p.d === droite(r)).g;
        assert.equal(r.correct === 0 ? '' : it.left[r.correct - 1], partenaire, `${c.nom} : ${droite(r)}`);
      }
      // The right column in the order of the left one would give the key away.
      const memeOrdre = it.right.every((r, k) => r.correct === k + 1);
      if (it.right.length > 1) assert.ok(!memeOrdre, c.nom);
    });
  }
});

test('blank pairs are dropped, a right text without a left one is a distractor, headings stay empty', async () => {
  const [a, b] = await versionsDe('jmatch', cas('paires, paire vide, intrus'));
  assert.deepEqual(a.items[0].left, ['France', 'Italie', 'Espagne']);
  assert.deepEqual(Object.fromEntries(a.items[0].right.map((r) => [r.text, r.correct])), { Paris: 1, Rome: 2, Berlin: 0, Madrid: 3 });
  assert.equal(a.title, 'Capitales');
  assert.equal(b.title, 'Capitales — B');
  // Version B shuffles the pairs: over a few draws its left column leaves the pairs' order.
  const ordres = new Set();
  for (let g = 1; g <= 20; g++) ordres.add(printVersions(cas('paires, paire vide, intrus').modele(), 2, hasard(g))[1].items[0].left.join());
  assert.ok(ordres.size > 1);
});

test('categories: each listed once and numbered, every item keyed with its category’s number', async () => {
  const c = cas('tri par catégories, intrus en premier');
  for (const v of await versionsDe('jmatch', c)) {
    const it = v.items[0];
    assert.deepEqual([...it.left].sort(), ['Fruit', 'Légume']);
    const categorie = { Pomme: 'Fruit', Banane: 'Fruit', Carotte: 'Légume' };
    for (const r of it.right) assert.equal(r.correct === 0 ? undefined : it.left[r.correct - 1], categorie[r.text], r.text);
    // Both fruits carry the same number: a pupil who writes it for either is right.
    const fruits = it.right.filter((r) => categorie[r.text] === 'Fruit').map((r) => r.correct);
    assert.equal(new Set(fruits).size, 1);
  }
});

test('a distractor first never lets the right column come out in the left column’s order', () => {
  const pareil = (right) => {
    const cles = right.map((r) => r.correct).filter((k) => k > 0);
    return cles.every((k, i) => i === 0 || cles[i - 1] <= k);
  };
  const intrusDAbord = { paires: [{ g: '', d: 'Berlin' }, { g: 'France', d: 'Paris' }, { g: 'Italie', d: 'Rome' }] };
  for (let g = 1; g <= 60; g++) {
    assert.ok(!pareil(printVersions(intrusDAbord, 1, hasard(g))[0].items[0].right), `graine ${g}`);
    const [a, b] = printVersions(cas('tri par catégories, intrus en premier').modele(), 2, hasard(g));
    assert.ok(!pareil(a.items[0].right) && !pareil(b.items[0].right), `catégories, graine ${g}`);
  }
});
