// The crossword layout on fixed school word lists (10, 30, 50 and 100 words), seeded, beside
// npm crossword-layout-generator on the same lists. Prints medians per list:
// time, rows × columns, filled share, words placed / words, connected pieces, stray words.
//   node bench/vcross-disposition.mjs [runs]
import { performance } from 'node:perf_hooks';
import { createRequire } from 'node:module';
import { meilleureGrille } from '../web/src/moteur/jcross/disposition.js';
import { recadrer, analyser } from '../web/src/moteur/jcross/grille.js';
import { RESERVE, graine } from './vcross-mots.mjs';

const require = createRequire(import.meta.url);
const N = Number(process.argv[2] ?? 7);

const LISTES = [10, 30, 50, 100].map((n) => RESERVE.slice(0, n));

function pieces(grille) {
  const vu = grille.map((l) => l.map(() => false));
  let n = 0;
  grille.forEach((l, r) => l.forEach((v, c) => {
    if (v === '' || vu[r][c]) return;
    n++;
    const pile = [[r, c]];
    vu[r][c] = true;
    while (pile.length) {
      const [a, b] = pile.pop();
      for (const [x, y] of [[a + 1, b], [a - 1, b], [a, b + 1], [a, b - 1]]) {
        if (grille[x]?.[y] && !vu[x][y]) {
          vu[x][y] = true;
          pile.push([x, y]);
        }
      }
    }
  }));
  return n;
}

function mesures(grille, mots, places, temps) {
  const g = recadrer(grille);
  const aire = g.length * (g[0]?.length ?? 0);
  const lettres = g.flat().filter((v) => v !== '').length;
  const { horiz, vert } = analyser(g);
  const liste = new Set(mots);
  return {
    temps,
    taille: `${g.length} × ${g[0]?.length ?? 0}`,
    aire,
    rempli: aire ? lettres / aire : 0,
    places: `${places} / ${mots.length}`,
    nPlaces: places,
    pieces: pieces(g),
    parasites: [...horiz, ...vert].filter((m) => !liste.has(m.mot)).length,
  };
}

function notreGrille(mots, s) {
  const debut = performance.now();
  const r = meilleureGrille(mots, graine(s));
  return mesures(r.grille, mots, r.places.length, performance.now() - debut);
}

function reference(mots) {
  const clg = require('crossword-layout-generator');
  const journal = console.log;
  console.log = () => {};
  const debut = performance.now();
  let r;
  try {
    r = clg.generateLayout(mots.map((answer) => ({ answer, clue: '' })));
  } finally {
    console.log = journal;
  }
  const temps = performance.now() - debut;
  const placees = r.result.filter((x) => x.orientation !== 'none');
  const grille = Array.from({ length: r.rows + 2 }, () => Array.from({ length: r.cols + 2 }, () => ''));
  for (const x of placees) {
    [...x.answer].forEach((l, i) => {
      const ligne = x.starty - 1 + (x.orientation === 'down' ? i : 0);
      const col = x.startx - 1 + (x.orientation === 'across' ? i : 0);
      grille[ligne][col] = l;
    });
  }
  return mesures(grille, mots, placees.length, temps);
}

const mediane = (t) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)];
function resumer(essais) {
  const milieu = [...essais].sort((a, b) => a.temps - b.temps)[Math.floor(essais.length / 2)];
  return {
    'temps (ms)': mediane(essais.map((e) => e.temps)).toFixed(1),
    taille: milieu.taille,
    rempli: (mediane(essais.map((e) => e.rempli)) * 100).toFixed(1) + ' %',
    placés: milieu.places,
    morceaux: mediane(essais.map((e) => e.pieces)),
    parasites: mediane(essais.map((e) => e.parasites)),
  };
}

// Warm-up, so that the first list is not measured before compilation.
meilleureGrille(LISTES[1], graine(1));
const lignes = [];
for (const mots of LISTES) {
  const nous = Array.from({ length: N }, (_, i) => notreGrille(mots, i + 1));
  const eux = Array.from({ length: N }, () => reference(mots));
  lignes.push({ liste: mots.length, moteur: 'VCross', ...resumer(nous) });
  lignes.push({ liste: mots.length, moteur: 'crossword-layout-generator', ...resumer(eux) });
}
console.table(lignes);
