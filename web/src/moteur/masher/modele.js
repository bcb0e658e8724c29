// The unit model: a plain object the unit tool keeps in memory and saves as a .vmu file.
import { modeleGlobalDefaut } from '../defauts.js';

// Pupil-facing messages of a built unit, in English by default like the pages themselves.
export const TEXTES = Object.freeze({
  dejaFait: 'You have already done this exercise.',
  dejaCommence: 'You have already started this exercise. Only one attempt is allowed.',
  unSeulEssai: 'Only one attempt: if you leave this page before the end, you will not be able to start again.',
  nonTermine: 'not finished',
  retour: 'Index',
  code: 'Teacher code:',
  raz: 'Reset (teacher)',
  envoyer: 'Send my results',
  envoye: 'Results sent',
  nonEnvoye: 'Results not sent (no Internet connection?)',
});

export function optionsDefaut() {
  return {
    sommaire: true,
    suivant: true,
    memesReglages: true,
    suivi: 'notes',
    essais: 'illimites',
    codeEnseignant: '',
    envoiNotes: false,
    nomSommaire: 'index.htm',
    commencer: 'Start',
    textes: { ...TEXTES },
    langue: '',
  };
}

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    sousTitre: '',
    consignes: '',
    exercices: [],
    options: optionsDefaut(),
    g: modeleGlobalDefaut(),
  };
}

export const texte = (v) => (v === undefined || v === null ? '' : String(v));

// An exercise path as a unit file stores it: "/" separators, no leading "./".
export const cheminStocke = (f) => texte(f).replace(/\\/g, '/').replace(/^\.\//, '');

// The last component of a page name written with either separator.
export const nomDeBase = (p) => texte(p).split(/[\\/]/).pop();
