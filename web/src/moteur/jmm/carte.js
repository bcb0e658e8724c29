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
  return pairesSuivies()(image, zones);
}

// The same, for an editor that makes them again before every preview and save of a map of
// thousands of zones: each zone's area tag is kept with the values it was written from, so
// that only the zones that changed are written again, and the image map is joined again only
// when a tag, the count or the picture changed. Zones may be changed in place: the values are
// compared, not the objects.
export function pairesSuivies() {
  let balises = [];
  let tete = null;
  const simple = (v) => v === null || (typeof v !== 'object' && typeof v !== 'function');
  const memes = (a, z) => a.garde && a.x1 === z.x1 && a.y1 === z.y1 && a.x2 === z.x2 && a.y2 === z.y2 && a.label === z.label;
  return (image, zones) => {
    if (!image || !String(image.nom ?? '').trim()) return [];
    const liste = Array.isArray(zones) ? zones : [];
    let change = liste.length !== balises.length;
    const suivantes = new Array(liste.length);
    for (let i = 0; i < liste.length; i++) {
      const z = liste[i];
      const avant = balises[i];
      if (avant && memes(avant, z)) {
        suivantes[i] = avant;
        continue;
      }
      const { x1, y1, x2, y2, label } = z;
      // A value that is an object could change without the comparison seeing it: never kept.
      const garde = [x1, y1, x2, y2, label].every(simple);
      suivantes[i] = { x1, y1, x2, y2, label, garde, texte: baliseZone(z) };
      change = true;
    }
    balises = suivantes;
    const nom = String(image.nom);
    const w = Math.round(Number(image.w) || 0);
    const h = Math.round(Number(image.h) || 0);
    if (change || !tete || tete.nom !== nom || tete.w !== w || tete.h !== h) {
      const g =
        `<img src="${nom}" alt="${nom}" width="${w}" height="${h}" usemap="#map" />\n` +
        `<map name="map">\n${balises.map((b) => b.texte).join('\n')}\n</map>`;
      tete = { nom, w, h, g };
    }
    const paires = [{ g: tete.g, gfixe: true, d: NBSP3, dfixe: false }];
    for (let i = 0; i < liste.length; i++) paires.push({ g: balises[i].texte, gfixe: true, d: String(liste[i].label ?? ''), dfixe: false });
    return paires;
  };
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
