// A map stored as matching pairs: pair 0 carries the picture and the HTML image map, each
// later pair one zone (its area tag on the left, its label on the right).

const NBSP3 = '\u00a0\u00a0\u00a0';

// The label inside the area's alt attribute.
const attribut = (t) =>
  String(t ?? '').replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

export function baliseZone(z) {
  return `<area shape="rect" coords="${z.x1},${z.y1},${z.x2},${z.y2}" alt="${attribut(z.label)}" href="#" />`;
}

// Picture and zones → pairs. Without a picture there is nothing to store; a picture without
// zones keeps pair 0 alone, so that the chosen picture is found again on reopening.
export function construirePaires(image, zones) {
  if (!image || !String(image.nom ?? '').trim()) return [];
  const liste = Array.isArray(zones) ? zones : [];
  const nom = String(image.nom);
  const w = Math.round(Number(image.w) || 0);
  const h = Math.round(Number(image.h) || 0);
  const g =
    `<img src="${nom}" alt="${nom}" width="${w}" height="${h}" usemap="#map" />\n` +
    `<map name="map">\n${liste.map(baliseZone).join('\n')}\n</map>`;
  const paires = [{ g, gfixe: true, d: NBSP3, dfixe: false }];
  for (const z of liste) paires.push({ g: baliseZone(z), gfixe: true, d: String(z.label ?? ''), dfixe: false });
  return paires;
}

const SRC = /<img\b[^>]*?\ssrc\s*=\s*(?:"([^"]*)"|'([^']*)')/i;
const LARGEUR = /width=["']?(\d+)/i;
const HAUTEUR = /height=["']?(\d+)/i;
const COORDS = /coords=["']\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)/i;

// Pairs → {src, w, h, zones}: the picture's src as written in pair 0 ("" when none), its
// size (0 when absent), and one zone per later pair that holds four coordinates.
export function lireCarte(paires) {
  const liste = Array.isArray(paires) ? paires : [];
  const tete = String(liste[0]?.g ?? '');
  const src = SRC.exec(tete);
  const w = LARGEUR.exec(tete);
  const h = HAUTEUR.exec(tete);
  const zones = [];
  for (const p of liste.slice(1)) {
    const c = COORDS.exec(String(p?.g ?? ''));
    if (!c) continue;
    const [x1, y1, x2, y2] = c.slice(1, 5).map((n) => parseInt(n, 10));
    zones.push({ x1, y1, x2, y2, label: String(p.d ?? '') });
  }
  return {
    src: src ? (src[1] ?? src[2]) : '',
    w: w ? parseInt(w[1], 10) : 0,
    h: h ? parseInt(h[1], 10) : 0,
    zones,
  };
}

// The file name alone, as an older file's path would hold it.
export const nomSeul = (src) => String(src ?? '').replace(/^.*[\\/]/, '');

// What the editor keeps: the zones, and the picture's name and size merged into what it knew.
export function lirePaires(paires, image) {
  const { src, w, h, zones } = lireCarte(paires);
  if (!Array.isArray(paires) || !paires.length) return { zones: [], image: image || null };
  return { zones, image: { ...(image || {}), nom: nomSeul(src), w, h } };
}
