// The zones of the open map and the picture they sit on, as the editor keeps them in the
// model (M.zones, M.jmmImage); points of the view turned into picture pixels.
import { w } from '../../editeur/page.js';

export const zones = () => (w.M && Array.isArray(w.M.zones) ? w.M.zones : []);
export const image = () => (w.M && w.M.jmmImage) || null;
export const largeur = () => Math.round(Number(image()?.w) || 0);
export const hauteur = () => Math.round(Number(image()?.h) || 0);
export const imageChargee = () => !!(image() && image().dataUrl);

const borner = (v, max) => Math.max(0, Math.min(max, v));

// A pointer position relative to the picture's corner, divided by the scale, rounded and
// kept on the picture.
export function pointImage(dx, dy, echelle) {
  return { x: borner(Math.round(dx / echelle), largeur()), y: borner(Math.round(dy / echelle), hauteur()) };
}

export function ordonner(z) {
  const [x1, x2] = z.x1 <= z.x2 ? [z.x1, z.x2] : [z.x2, z.x1];
  const [y1, y2] = z.y1 <= z.y2 ? [z.y1, z.y2] : [z.y2, z.y1];
  Object.assign(z, { x1, y1, x2, y2 });
  return z;
}

// A zone a quarter of the picture's width and height, in its middle.
export function zoneCentrale() {
  const [W, H] = [largeur(), hauteur()];
  const lz = Math.round(W / 4);
  const hz = Math.round(H / 4);
  const x1 = Math.round((W - lz) / 2);
  const y1 = Math.round((H - hz) / 2);
  return { x1, y1, x2: x1 + lz, y2: y1 + hz, label: '' };
}
