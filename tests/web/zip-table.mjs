// The table of ZIP cases shared with the host's tests, with its entry descriptions expanded.
import { readFileSync } from 'node:fs';

export const TABLE_ZIP = JSON.parse(readFileSync(new URL('../donnees/zip-scorm.json', import.meta.url), 'utf8'));

// A case of "limites" as {nom, taille} descriptions: a name ["c", n] is c repeated n times;
// "nombre" is that many distinct empty entries.
export function descriptions(cas) {
  if (cas.nombre !== undefined) return Array.from({ length: cas.nombre }, (_, i) => ({ nom: String(i), taille: 0 }));
  return cas.entrees.map((e) => ({ nom: Array.isArray(e.nom) ? e.nom[0].repeat(e.nom[1]) : e.nom, taille: e.taille }));
}
