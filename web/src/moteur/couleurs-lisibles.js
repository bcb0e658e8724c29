// Colours the page adds (a right answer's green, a counter) stay readable on the teacher's
// own background: at least the WCAG AA contrast for text, 4.5:1.

const CONTRASTE_MIN = 4.5;

// [r, g, b] of a #rgb or #rrggbb colour, or null.
function composantes(couleur) {
  const c = String(couleur ?? '').trim();
  const court = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/i.exec(c);
  if (court) return court.slice(1).map((h) => parseInt(h + h, 16));
  const long = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(c);
  return long ? long.slice(1).map((h) => parseInt(h, 16)) : null;
}

function luminance([r, g, b]) {
  const lin = (v) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

export function contraste(a, b) {
  const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (l1 + 0.05) / (l2 + 0.05);
}

const hex = (rgb) => '#' + rgb.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');

// `couleur` itself where it reads on `fond`; else the same hue taken towards black or white
// (whichever the background leaves more room for) just far enough. Colours it cannot read
// (a name, a blank) are kept: the page's own fallback applies.
export function lisibleSur(couleur, fond, min = CONTRASTE_MIN) {
  const c = composantes(couleur);
  const f = composantes(fond) || [255, 255, 255];
  if (!c) return couleur;
  if (contraste(c, f) >= min) return hex(c);
  const cible = contraste([0, 0, 0], f) >= contraste([255, 255, 255], f) ? [0, 0, 0] : [255, 255, 255];
  for (let t = 0.05; t <= 1; t += 0.05) {
    const m = c.map((v, i) => v + (cible[i] - v) * t);
    if (contraste(m, f) >= min) return hex(m);
  }
  return hex(cible);
}
