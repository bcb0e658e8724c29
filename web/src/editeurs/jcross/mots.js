// The word area of the VCross editor: "WORD ; clue" lines, and the grid laid out from them.
import { recadrer, analyser } from '../../moteur/jcross/grille.js';
import { meilleureGrille } from '../../moteur/jcross/disposition.js';

// Words and clues of the area: blank lines dropped, blanks taken out of the words.
export function lireMots(texte) {
  const mots = [];
  const indices = {};
  for (const brute of String(texte ?? '').split(/\r\n|\r|\n/)) {
    const ligne = brute.trim();
    if (ligne === '') continue;
    const i = ligne.indexOf(';');
    const mot = (i < 0 ? ligne : ligne.slice(0, i)).replace(/\s+/g, '').toLocaleUpperCase();
    const indice = i < 0 ? '' : ligne.slice(i + 1).trim();
    if ([...mot].length < 2) continue;
    mots.push(mot);
    if (indice !== '') indices[mot] = indice;
  }
  return { mots, indices };
}

// The area as the grid shows it: across words, down words, then those out of the grid.
export function texteMots(M) {
  const { horiz, vert } = analyser(recadrer(M.grille || []));
  const vus = [];
  for (const brut of [...horiz.map((h) => h.mot), ...vert.map((v) => v.mot), ...(M.horsGrille || [])]) {
    const m = String(brut ?? '').toLocaleUpperCase();
    if (m !== '' && !vus.includes(m)) vus.push(m);
  }
  return vus
    .map((m) => {
      const indice = String((M.indices || {})[m] ?? '');
      return indice.trim() !== '' ? `${m} ; ${indice}` : m;
    })
    .join('\n');
}

// The laid-out grid, padded to at least 3 × 3 at the bottom and on the right.
export function grilleGeneree(mots, aleatoire) {
  const r = meilleureGrille(mots, aleatoire);
  const grille = r.grille.map((l) => [...l]);
  const largeur = Math.max(3, grille.length ? grille[0].length : 0);
  for (const l of grille) while (l.length < largeur) l.push('');
  while (grille.length < 3) grille.push(Array.from({ length: largeur }, () => ''));
  return { grille, ecartes: r.ecartes };
}
