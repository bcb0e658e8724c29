// The pictures a worksheet's texts show, read from beside the exercise and measured, so that
// the host prints them. A picture that cannot be read keeps only its name: the host then
// prints a stand-in, never the name (which may be the answer).
import { w, membre } from '../page.js';

function mesurer(dataUrl) {
  return new Promise((resoudre) => {
    if (typeof w.Image !== 'function') {
      resoudre(null);
      return;
    }
    const img = new w.Image();
    // A picture the engine never decodes must not hold the sheet back: its size is then unknown.
    const garde = w.setTimeout(() => resoudre(null), 5000);
    img.onload = () => {
      w.clearTimeout(garde);
      resoudre({ w: img.naturalWidth, h: img.naturalHeight });
    };
    img.onerror = () => {
      w.clearTimeout(garde);
      resoudre(null);
    };
    img.src = dataUrl;
  });
}

// Where the pupil page finds it, below the exercise's folder; else, as before sub-folders were
// read, under its bare name beside the exercise.
async function lireImage(nom) {
  const charger = membre('imageCitee');
  if (!charger || !w.chemin) return null;
  const nu = nom.slice(nom.lastIndexOf('/') + 1);
  let r = await charger(w.chemin, nom);
  if ((!r || !r.dataUrl) && nu !== nom && nu !== '') r = await charger(w.chemin, nu);
  if (!r || typeof r.dataUrl !== 'string' || !r.dataUrl.startsWith('data:image/')) return null;
  const taille = await mesurer(r.dataUrl);
  return { data: r.dataUrl, w: taille ? taille.w : 0, h: taille ? taille.h : 0 };
}

// Fills each version's pictures with their data and size; each picture is read once.
// `progression`(done, total) follows the distinct pictures read.
export async function chargerImages(versions, lire = lireImage, progression = null) {
  const lues = new Map();
  const total = new Set((versions || []).flatMap((v) => ((v && v.images) || []).map((img) => img.fichier))).size;
  for (const v of versions || []) {
    for (const img of (v && v.images) || []) {
      const nouvelle = !lues.has(img.fichier);
      if (nouvelle) lues.set(img.fichier, Promise.resolve().then(() => lire(img.fichier)).catch(() => null));
      const r = await lues.get(img.fichier);
      if (nouvelle && progression) progression(lues.size, total);
      if (r && r.data) Object.assign(img, { data: r.data, w: r.w || 0, h: r.h || 0 });
    }
  }
  return versions;
}
