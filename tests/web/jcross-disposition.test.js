// Automatic crossword layout: the cases a teacher meets, and on seeded lists the grid
// reads back exactly the words laid out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { genererGrille, meilleureGrille } from '../../web/src/moteur/jcross/disposition.js';
import { analyser } from '../../web/src/moteur/jcross/grille.js';
import { graine } from './aides/hasard.mjs';

const motsLus = (grille) => {
  const { horiz, vert } = analyser(grille);
  return [...horiz, ...vert].map((m) => m.mot).sort();
};

test('the teacher\'s small lists', () => {
  const cas = [
    ['SOLEIL, LUNE, ÉTOILE', ['SOLEIL', 'LUNE', 'ÉTOILE'], { places: 3, ecartes: [] }],
    ['a word sharing no letter is put aside', ['CHAT', 'CHIEN', 'XYZ'], { places: 2, ecartes: ['XYZ'] }],
    ['a lone word', ['MAISON'], { places: 1, ecartes: [], grille: [['M', 'A', 'I', 'S', 'O', 'N']] }],
    ['repeated words are laid out once', ['ROSE', 'ROSE', 'OSER'], { places: 2, ecartes: [] }],
    ['a decomposed é fills one cell', ['E\u0301TE\u0301', 'THE\u0301'], { places: 2, ecartes: [] }],
  ];
  for (const [nom, mots, attendu] of cas) {
    const r = meilleureGrille(mots, graine(7));
    assert.equal(r.places.length, attendu.places, nom);
    assert.deepEqual(r.ecartes, attendu.ecartes, nom);
    if (attendu.grille) assert.deepEqual(r.grille, attendu.grille, nom);
    assert.deepEqual(motsLus(r.grille), [...r.places].sort(), nom);
  }
  const accents = meilleureGrille(['E\u0301TE\u0301', 'THE\u0301'], graine(1));
  assert.ok(accents.grille.flat().includes('\u00c9'), 'letters are composed');
});

test('the first word goes across; crossing words never touch side by side', () => {
  const r = genererGrille(['POMMEDETERRE', 'TOMATE', 'RADIS'], true);
  assert.equal(r.places[0], 'POMMEDETERRE');
  assert.ok(r.grille.some((l) => l.join('') === 'POMMEDETERRE'));
  assert.deepEqual(motsLus(r.grille), [...r.places].sort());
});

test('the sorted layout comes out alike every time', () => {
  const mots = ['ECOLE', 'CAHIER', 'CRAYON', 'GOMME', 'REGLE', 'TROUSSE', 'CARTABLE', 'TABLEAU'];
  const a = genererGrille(mots, true);
  for (let i = 0; i < 3; i++) assert.deepEqual(genererGrille([...mots], true), a);
  assert.deepEqual(a.places.slice(0, 2), ['CARTABLE', 'TROUSSE'], 'longest first, equal lengths in their order');
});

test('on seeded lists the grid reads back exactly the words laid out', () => {
  const reserve = ('ABEILLE ARBRE AVION BALLON BATEAU CAHIER CAMION CANARD CARTABLE CHAISE CHATEAU CHEVAL CITRON ' +
    'CRAYON DAUPHIN ECOLE ELEPHANT ETOILE FENETRE FLEUR FOURMI FROMAGE GIRAFE GOMME GUITARE HIBOU JARDIN LAPIN ' +
    'LIVRE LUNE MAISON MONTAGNE MOUTON NUAGE OISEAU ORANGE PAPILLON PIANO POMME RENARD REQUIN RIVIERE ROBOT ' +
    'SOLEIL SOURIS TABLEAU TORTUE TRAIN VELO VOITURE').split(' ');
  for (let s = 1; s <= 6; s++) {
    const hasard = graine(s);
    const mots = reserve.filter(() => hasard() < 0.35);
    const r = meilleureGrille(mots, graine(100 + s));
    assert.deepEqual(motsLus(r.grille), [...r.places].sort(), 'graine ' + s);
    assert.equal(r.places.length + r.ecartes.length, new Set(mots).size, 'graine ' + s);
  }
});

test('the best grid keeps fewer words aside, then a smaller box', () => {
  const mots = ['ORANGE', 'RAISIN', 'MANGUE', 'POIRE', 'CERISE', 'ANANAS', 'KIWI'];
  const tri = genererGrille(mots, true);
  const r = meilleureGrille(mots, graine(3));
  const aire = (x) => x.grille.length * x.grille[0].length;
  assert.ok(r.ecartes.length < tri.ecartes.length || (r.ecartes.length === tri.ecartes.length && aire(r) <= aire(tri)));
  assert.deepEqual(meilleureGrille(mots, graine(3)), r, 'one seed, one grid');
});
