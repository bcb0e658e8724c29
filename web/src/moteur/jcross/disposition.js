// Automatic crossword layout: words crossed on an unbounded grid, the best of a sorted
// layout and 150 shuffled ones. No page dependency: the editor, the tests and the
// benchmark run this same code.

const TRAVERS = 1;
const BAS = 2;

// A word's letters: code points after NFC, so a decomposed "é" fills one cell.
export const lettres = (mot) => [...String(mot ?? '').normalize('NFC')];

// The working grid, unbounded: a square of letters (small numbers, 0 for none) around the
// first letter, grown and re-centred when the box comes within a word's length of its
// edge, so that rows and columns may go negative.
class Travail {
  constructor(marge) {
    this.marge = marge + 2;
    this.allouer(8 * this.marge + 16);
    this.ordre = [];
  }

  allouer(cote) {
    this.cote = cote;
    this.decalage = Math.floor(cote / 2);
    this.lettre = new Int32Array(cote * cote);
    this.sens = new Uint8Array(cote * cote);
  }

  vider() {
    for (const i of this.ordre) {
      this.lettre[i] = 0;
      this.sens[i] = 0;
    }
    this.ordre = [];
    this.haut = 0;
    this.bas = -1;
    this.gauche = 0;
    this.droite = -1;
  }

  indice(r, c) {
    return (r + this.decalage) * this.cote + (c + this.decalage);
  }

  // Doubles the square, keeping every letter at its row and column.
  agrandir() {
    const anciens = this.ordre.map((i) => [
      Math.floor(i / this.cote) - this.decalage, (i % this.cote) - this.decalage, this.lettre[i], this.sens[i],
    ]);
    this.allouer(this.cote * 2);
    this.ordre = anciens.map(([r, c, l, s]) => {
      const i = this.indice(r, c);
      this.lettre[i] = l;
      this.sens[i] = s;
      return i;
    });
  }

  poser(mot, r, c, sens) {
    const loin = Math.max(Math.abs(r), Math.abs(c)) + mot.length + this.marge;
    while (loin >= this.decalage) this.agrandir();
    const pas = sens === BAS ? this.cote : 1;
    let i = this.indice(r, c);
    for (let k = 0; k < mot.length; k++, i += pas) {
      if (this.lettre[i] === 0) {
        this.lettre[i] = mot[k];
        this.ordre.push(i);
      }
      this.sens[i] |= sens;
    }
    const finR = sens === BAS ? r + mot.length - 1 : r;
    const finC = sens === TRAVERS ? c + mot.length - 1 : c;
    if (this.bas < this.haut) {
      [this.haut, this.gauche, this.bas, this.droite] = [r, c, finR, finC];
    } else {
      this.haut = Math.min(this.haut, r);
      this.gauche = Math.min(this.gauche, c);
      this.bas = Math.max(this.bas, finR);
      this.droite = Math.max(this.droite, finC);
    }
  }

  // Shared cells of a valid placement, or 0.
  partages(mot, i0, sens) {
    const pas = sens === BAS ? this.cote : 1;
    const cote = sens === BAS ? 1 : this.cote;
    const n = mot.length;
    const L = this.lettre;
    if (L[i0 - pas] !== 0 || L[i0 + pas * n] !== 0) return 0;
    let communs = 0;
    for (let k = 0, i = i0; k < n; k++, i += pas) {
      const ici = L[i];
      if (ici === 0) {
        // The cells on either side across the word's direction must be empty.
        if (L[i - cote] !== 0 || L[i + cote] !== 0) return 0;
      } else {
        if (ici !== mot[k] || this.sens[i] & sens) return 0;
        communs++;
      }
    }
    return communs;
  }

  // Area of the box with the new word (rows × columns), plus twice the difference between
  // its height and width.
  penalite(r, c, sens, n) {
    const finR = sens === BAS ? r + n - 1 : r;
    const finC = sens === TRAVERS ? c + n - 1 : c;
    const h = Math.max(this.bas, finR) - Math.min(this.haut, r);
    const l = Math.max(this.droite, finC) - Math.min(this.gauche, c);
    return (h + 1) * (l + 1) + 2 * Math.abs(h - l);
  }

  // Every cell in the order it was filled, every position of its letter in the word,
  // across then down; the best score wins, the first of equal ones.
  essayer({ codes: mot, positions }) {
    let meilleur = -Infinity;
    let mr = 0;
    let mc = 0;
    let ms = 0;
    const ordre = this.ordre;
    for (let j = 0; j < ordre.length; j++) {
      const cellule = ordre[j];
      const ps = positions[this.lettre[cellule]];
      if (ps === undefined) continue;
      const r = Math.floor(cellule / this.cote) - this.decalage;
      const c = (cellule % this.cote) - this.decalage;
      for (let k = 0; k < ps.length; k++) {
        const i = ps[k];
        for (let sens = TRAVERS; sens <= BAS; sens++) {
          const r0 = sens === BAS ? r - i : r;
          const c0 = sens === TRAVERS ? c - i : c;
          const communs = this.partages(mot, this.indice(r0, c0), sens);
          if (communs < 1) continue;
          const score = 1000 * communs - this.penalite(r0, c0, sens, mot.length);
          if (score > meilleur) [meilleur, mr, mc, ms] = [score, r0, c0, sens];
        }
      }
    }
    if (ms === 0) return false;
    this.poser(mot, mr, mc, ms);
    return true;
  }

  grille(alphabet) {
    const lignes = [];
    for (let r = this.haut; r <= this.bas; r++) {
      const ligne = [];
      for (let c = this.gauche; c <= this.droite; c++) {
        const v = this.lettre[this.indice(r, c)];
        ligne.push(v === 0 ? '' : alphabet[v]);
      }
      lignes.push(ligne);
    }
    return lignes;
  }
}

// The words once: letters as numbers from 1, with the texts they stand for.
function preparer(mots) {
  const alphabet = [''];
  const numero = new Map();
  const liste = (mots || []).map((m) => {
    const ls = lettres(m);
    const codes = ls.map((l) => {
      if (!numero.has(l)) {
        numero.set(l, alphabet.length);
        alphabet.push(l);
      }
      return numero.get(l);
    });
    // Where each letter stands in the word, by letter number.
    const positions = [];
    codes.forEach((code, i) => (positions[code] ||= []).push(i));
    return { texte: ls.join(''), codes, positions };
  });
  const longueur = liste.reduce((n, m) => Math.max(n, m.codes.length), 0);
  return { alphabet, liste, travail: new Travail(longueur) };
}

function disposer(prepares, ordre, trier) {
  const { alphabet, travail: t } = prepares;
  const vus = new Set();
  let liste = [];
  for (const m of ordre) {
    if (m.texte === '' || vus.has(m.texte)) continue;
    vus.add(m.texte);
    liste.push(m);
  }
  if (trier) {
    liste = liste
      .map((m, i) => [m, i])
      .sort((a, b) => b[0].codes.length - a[0].codes.length || a[1] - b[1])
      .map((x) => x[0]);
  }
  t.vider();
  const places = [];
  let ecartes = [];
  liste.forEach((m, i) => {
    if (i === 0) {
      t.poser(m.codes, 0, 0, TRAVERS);
      places.push(m);
    } else if (t.essayer(m)) places.push(m);
    else ecartes.push(m);
  });
  for (let passe = 0; passe < 3 && ecartes.length; passe++) {
    ecartes = ecartes.filter((m) => {
      if (!t.essayer(m)) return true;
      places.push(m);
      return false;
    });
  }
  return { grille: t.grille(alphabet), places: places.map((m) => m.texte), ecartes: ecartes.map((m) => m.texte) };
}

// One layout of the words, in their order or longest first (equal lengths keep theirs);
// repeated words are laid out once.
export function genererGrille(mots, trier = false) {
  const p = preparer(mots);
  return disposer(p, p.liste, trier);
}

const aire = (g) => g.grille.length * (g.grille[0] ? g.grille[0].length : 0);

// The sorted layout, then 150 shuffled ones: fewer words aside wins, then a smaller box;
// of equal results the earlier stays.
export function meilleureGrille(mots, aleatoire = Math.random) {
  const p = preparer(mots);
  let meilleure = disposer(p, p.liste, true);
  for (let n = 0; n < 150; n++) {
    const g = disposer(p, [...p.liste].sort(() => aleatoire() - 0.5), false);
    const moins = g.ecartes.length - meilleure.ecartes.length;
    if (moins < 0 || (moins === 0 && aire(g) < aire(meilleure))) meilleure = g;
  }
  return meilleure;
}
