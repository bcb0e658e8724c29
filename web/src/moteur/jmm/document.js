// The map model and its file: a matching file (.jmt) whose display variant is a map one.
import { lireJmt, ecrireJmt, imageJmm, modeleVide as modeleVMatch } from '../jmatch/document.js';
import { estJmm } from '../registre.js';

export const ERREUR_PAS_CARTE = "Ce fichier n'est pas une image interactive (JMM).";

export function modeleVide() {
  const m = modeleVMatch();
  m.format = 'jmm';
  m.paires = [];
  Object.assign(m.jm, {
    'exercise-subtitle': '',
    instructions: 'Place the labels on the correct areas.',
    'guess-correct': 'Correct!',
    'guess-incorrect': 'Try again.',
  });
  Object.assign(m.g, { 'user-string-1': '0.4*0.4', 'user-string-2': '1em', 'user-string-3': '0' });
  return m;
}

// Exactly the files that the host's map rule sends to the map editor read as maps.
export function lire(octets) {
  if (!estJmm(octets)) throw new Error(ERREUR_PAS_CARTE);
  return lireJmt(octets);
}

export { ecrireJmt as ecrire, imageJmm };
