// The map's picture: chosen in the host's dialog, or read again from beside the exercise.
import { w, trad, membre, informer } from '../../editeur/page.js';

// The picture's natural size once the browser has decoded it; null when it cannot.
export function mesurer(dataUrl) {
  return new Promise((resoudre) => {
    const img = new w.Image();
    img.onload = () => resoudre({ w: img.naturalWidth, h: img.naturalHeight });
    img.onerror = () => resoudre(null);
    img.src = dataUrl;
  });
}

// The picture data read for the open document, by name: an undo back to before the picture
// was read must not lose it. Forgotten when another document loads.
const lues = new Map();
export const oublierImages = () => lues.clear();
export function retrouver(img) {
  if (img && !img.dataUrl && lues.has(img.nom)) Object.assign(img, lues.get(img.nom));
  return img;
}
const retenir = (img) => lues.set(img.nom, { dataUrl: img.dataUrl, source: img.source });

// "Choisir l'image…": answers the new picture record, or null when cancelled or unreadable.
export async function choisirImage() {
  const choisir = membre('jmmChoisirImage');
  if (!choisir) return null;
  const r = await choisir();
  if (!r || !r.dataUrl) return null;
  const taille = await mesurer(r.dataUrl);
  if (!taille) {
    await informer(trad("L'image « {0} » n'a pas pu être lue.", r.nom));
    return null;
  }
  const img = { nom: r.nom, source: r.source, dataUrl: r.dataUrl, w: taille.w, h: taille.h };
  retenir(img);
  return img;
}

// The picture of a saved map, read from beside the exercise; false when it is not there.
export async function chargerImage(chemin, img) {
  const charger = membre('jmmChargerImage');
  const r = charger && chemin ? await charger(chemin, img.nom).catch(() => null) : null;
  if (!r || !r.dataUrl) return false;
  img.dataUrl = r.dataUrl;
  img.source = r.source;
  if (!img.w || !img.h) Object.assign(img, (await mesurer(r.dataUrl)) || {});
  retenir(img);
  return true;
}
