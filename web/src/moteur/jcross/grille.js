// The crossword grid as the page generator and the editor read it: cropping, the words
// with their numbers, and the word list of the word search. No page dependency.

const rempli = (grille, r, c) =>
  r >= 0 && r < grille.length && c >= 0 && c < (grille[r] || []).length && String(grille[r][c] ?? '') !== '';

export function grilleVide(lignes, colonnes) {
  return Array.from({ length: lignes }, () => Array.from({ length: colonnes }, () => ''));
}

// The smallest rectangle holding every letter; a grid without a letter gives [].
export function recadrer(grille) {
  let haut = Infinity;
  let bas = -1;
  let gauche = Infinity;
  let droite = -1;
  (grille || []).forEach((ligne, r) => {
    (ligne || []).forEach((v, c) => {
      if (String(v ?? '') === '') return;
      haut = Math.min(haut, r);
      bas = Math.max(bas, r);
      gauche = Math.min(gauche, c);
      droite = Math.max(droite, c);
    });
  });
  if (bas < 0) return [];
  const largeur = droite - gauche + 1;
  const r = [];
  for (let i = haut; i <= bas; i++) {
    const ligne = (grille[i] || []).slice(gauche, droite + 1).map((v) => String(v ?? ''));
    while (ligne.length < largeur) ligne.push('');
    r.push(ligne);
  }
  return r;
}

function mot(grille, r, c, dr, dc) {
  let t = '';
  while (rempli(grille, r, c)) {
    t += String(grille[r][c]);
    r += dr;
    c += dc;
  }
  return t;
}

// Numbered cells and the across and down words, in reading order.
export function analyser(grille) {
  const cases = [];
  const horiz = [];
  const vert = [];
  let n = 0;
  (grille || []).forEach((ligne, r) => {
    (ligne || []).forEach((_, c) => {
      if (!rempli(grille, r, c)) return;
      const travers = !rempli(grille, r, c - 1) && rempli(grille, r, c + 1);
      const bas = !rempli(grille, r - 1, c) && rempli(grille, r + 1, c);
      if (!travers && !bas) return;
      n++;
      cases.push({ r, c, n });
      if (travers) horiz.push({ n, r, c, mot: mot(grille, r, c, 0, 1) });
      if (bas) vert.push({ n, r, c, mot: mot(grille, r, c, 1, 0) });
    });
  });
  return { cases, horiz, vert };
}

// The word search's words: across, then down, then those kept out of the grid.
export function motsDuModele(modele) {
  const { horiz, vert } = analyser(recadrer(modele.grille || []));
  const liste = [];
  for (const brut of [...horiz.map((h) => h.mot), ...vert.map((v) => v.mot), ...(modele.horsGrille || [])]) {
    const m = String(brut ?? '').toUpperCase();
    if ([...m].length < 2 || /\s/.test(m) || liste.includes(m)) continue;
    liste.push(m);
  }
  return liste;
}
