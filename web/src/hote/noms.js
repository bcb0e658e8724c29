// Path and file-name helpers (pure). Paths may use "/" or "\" as separator.
import { NOM_PAR_DEFAUT } from './constantes.js';

// A value as text, the empty text when absent.
export const enTexte = (v) => (v === undefined || v === null ? '' : String(v));
const texte = enTexte;

function dernierSeparateur(s) {
  return Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\'));
}

// A title made safe as a file-name stem on every desktop system; empty when nothing is left.
export function nettoyerNom(titre) {
  return texte(titre)
    // eslint-disable-next-line no-control-regex
    .replace(/[<>:"/\\|?*\u0000-\u001F]/g, '_')
    .replace(/[.\s]+$/u, '')
    .trim();
}

export function titreEnNom(titre) {
  const nom = nettoyerNom(titre);
  return nom === '' ? NOM_PAR_DEFAUT : nom;
}

export function nomSeul(chemin) {
  const s = texte(chemin);
  return s.slice(dernierSeparateur(s) + 1);
}

export function dossierDe(chemin) {
  const s = texte(chemin);
  const i = dernierSeparateur(s);
  return i < 0 ? s : s.slice(0, i);
}

// The path without the extension of its file name ("/d/exo.jqz" -> "/d/exo").
export function sansExtension(chemin) {
  const s = texte(chemin);
  const point = s.lastIndexOf('.');
  return point > dernierSeparateur(s) ? s.slice(0, point) : s;
}

// Proposed name of a saved exercise: the file's own name, else the title with the kind's extension.
export function nomPourEnregistrer(chemin, titre, ext) {
  return chemin ? nomSeul(chemin) : `${titreEnNom(titre)}.${ext}`;
}

// Proposed name of something made from the exercise (".htm" page, ".zip" package).
export function nomPourSortie(chemin, titre, suffixe) {
  return (chemin ? nomSeul(sansExtension(chemin)) : titreEnNom(titre)) + suffixe;
}
