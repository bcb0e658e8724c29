// The VMap worksheet: the picture with each zone drawn as a numbered box, the zones' labels
// in the key. Version B numbers the zones in another order and draws its own picture, so
// that the numbers on it follow its key.
import { lirePaires } from './carte.js';
import { francais, melanger, nombreVersions, texteBrut, titreOu, titreVersion, version } from '../papier/commun.js';
import { CONSIGNES_CARTE } from '../consignes-carte.js';

// The drag map's stock instruction in any language: the type-the-name sheet never prints it.
const CONSIGNES_GLISSER = new Set(Object.values(CONSIGNES_CARTE));

const entier = (v) => {
  const n = Math.round(Number(v));
  return Number.isFinite(n) ? Math.max(-0x80000000, Math.min(0x7fffffff, n)) : 0;
};
const taille = (v) => {
  const n = Math.round(Number(v));
  return Number.isFinite(n) && n > 0 ? Math.min(n, 0xffffffff) : 0;
};

// The editor keeps zones and picture beside the stored pairs; a model read from a file has
// only the pairs.
function carte(m) {
  if (Array.isArray(m && m.zones)) return { zones: m.zones, image: (m && m.jmmImage) || null };
  const lu = lirePaires(m && m.paires, m && m.jmmImage);
  return { zones: lu.zones, image: lu.image };
}

// annoter(image, zones) answers the annotated picture as a data address, or null.
export async function printVersions(m, n, alea = Math.random, { T = francais, annoter = async () => null } = {}) {
  const { zones, image } = carte(m);
  const copies = zones.map((z) => ({
    x1: entier(z.x1), y1: entier(z.y1), x2: entier(z.x2), y2: entier(z.y2), label: texteBrut(z.label),
  }));
  const kind = m && m.format === 'jct' ? 'jct' : 'hotspot';
  const fichier = image && String(image.nom ?? '').trim() !== '' ? String(image.nom) : 'image.png';
  const titre = titreOu(m && m.titre, T('Exercice'));
  const propres = m && m.jm ? texteBrut(m.jm.instructions) : null;
  const instructions = kind === 'jct' && CONSIGNES_GLISSER.has(String(propres ?? '').trim()) ? null : propres;
  const uneVersion = async (liste, title) => {
    const data = await annoter(image, liste);
    const img = { fichier, w: taille(image && image.w), h: taille(image && image.h) };
    if (typeof data === 'string' && data !== '') img.data = data;
    return version({ title, instructions, items: [{ kind, image: img, zones: liste }], module: 'VMap', audio: null });
  };
  const versions = [await uneVersion(copies, titre)];
  if (nombreVersions(n) === 2) {
    const b = melanger(copies.map((z) => ({ ...z })), alea);
    versions.push(await uneVersion(b, titreVersion(titre, 1)));
  }
  return versions;
}
