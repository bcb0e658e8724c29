// Contrast ratios of the Web Content Accessibility Guidelines 2, and the readability problems
// of a set of page colours.
import { COULEUR } from './valeurs.js';

function canal(octet) {
  const c = octet / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

export function luminance(couleur) {
  const hex = couleur.slice(1);
  const [r, v, b] = [0, 2, 4].map((i) => canal(parseInt(hex.slice(i, i + 2), 16)));
  return 0.2126 * r + 0.7152 * v + 0.0722 * b;
}

export function ratio(a, b) {
  const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (l1 + 0.05) / (l2 + 0.05);
}

// Colours as typed (trimmed texts, by key) → the problems, in the order of the dialog, each
// {regle, ratio}; a pair where one colour is not "#" + six hexadecimal digits is not checked.
export const REGLES = [
  { regle: 'texte', texte: 'text-color', fond: 'ex-bg-color', seuil: 4.5 },
  { regle: 'titres', texte: 'title-color', fond: 'page-bg-color', seuil: 3 },
  // The page writes its buttons in black or white, whichever reads better.
  { regle: 'boutons', fond: 'nav-bar-color', seuil: 4.5 },
];

export function problemesLisibilite(couleurs) {
  const problemes = [];
  const lue = (k) => {
    const v = String(couleurs[k] ?? '').trim();
    return COULEUR.test(v) ? v : null;
  };
  for (const r of REGLES) {
    const fond = lue(r.fond);
    if (!fond) continue;
    let valeur;
    if (r.texte) {
      const texte = lue(r.texte);
      if (!texte) continue;
      valeur = ratio(texte, fond);
    } else {
      valeur = Math.max(ratio('#000000', fond), ratio('#FFFFFF', fond));
    }
    if (valeur < r.seuil) problemes.push({ regle: r.regle, ratio: valeur });
  }
  return problemes;
}

// One decimal, in the interface language's number format ("4,5" in French).
export function formaterRatio(valeur, langue) {
  const options = { minimumFractionDigits: 1, maximumFractionDigits: 1 };
  try {
    return new Intl.NumberFormat(langue || 'fr', options).format(valeur);
  } catch {
    return new Intl.NumberFormat('fr', options).format(valeur);
  }
}
