// The editor page as the base sees it. The page's globals and hooks are read when they are
// used, never copied: the page declares them in its own script before the base loads, and
// later scripts (assistant, configuration) may replace the model the base holds.
//
// The document state (`M`, `chemin`, `modifie`, `cfgChemin`) lives on the window, so that the
// page's scripts read and write the very same values by their bare names.

/* global TYPE, NOM */
import { tenir } from './question.js';

export { demander, prevenir, questionEnCours } from './question.js';

export const w = globalThis;

export const typePage = () => (typeof TYPE !== 'undefined' ? TYPE : w.TYPE);
export const nomPage = () => (typeof NOM !== 'undefined' ? NOM : w.NOM);

export const $ = (selecteur) => w.document.querySelector(selecteur);

// A new element with its attributes and, optionally, its text.
export function element(balise, attributs = {}, texte) {
  const e = w.document.createElement(balise);
  for (const [k, v] of Object.entries(attributs)) e.setAttribute(k, v);
  if (texte !== undefined) e.textContent = texte;
  return e;
}

export { aTraduire } from '../langue/marque.js';

// The page translation T when the page has it, else the French text with {0}, {1}… filled.
export function trad(texte, ...valeurs) {
  // Every caller handing a variable is itself checked for its aTraduire note.
  if (typeof w.T === 'function') return w.T(texte, ...valeurs);
  return String(texte).replace(/\{(\d+)\}/g, (tout, n) => (valeurs[n] === undefined ? tout : String(valeurs[n])));
}

// The interface language's code, "fr" when the page has no language module.
export function langueInterface() {
  const l = w.VM_LANGUE;
  return l && typeof l.langue === 'function' ? l.langue() : 'fr';
}

// The host API member, or null when the page has no host API or the member is missing.
export function membre(nom) {
  const hp = w.hp;
  return hp && typeof hp[nom] === 'function' ? hp[nom].bind(hp) : null;
}

export function hp(nom, ...args) {
  const f = membre(nom);
  if (!f) throw new Error(`hp.${nom} indisponible`);
  return f(...args);
}

// A page hook: called when the page defines it (tested each time), else skipped.
export function crochet(nom, ...args) {
  return typeof w[nom] === 'function' ? w[nom](...args) : undefined;
}

// The text of a failure: the host's rejection value is the error text itself.
export function texteErreur(e) {
  if (e && typeof e === 'object' && typeof e.message === 'string') return e.message;
  return String(e);
}

// The host reloaded this page after it stopped answering: its autosave copy comes back
// without a question, and the live preview (where a looping script usually runs) stays off.
export function enReprise() {
  try {
    return new URLSearchParams(w.location.search).get('reprise') === '1';
  } catch {
    return false;
  }
}

// A path as shown: a byte of a name that is not UTF-8 travels as a character of the last
// private-use plane (U+10FF00 + byte) and shows as a replacement mark.
export function cheminLisible(chemin) {
  return String(chemin ?? '').replace(/[\u{10FF00}-\u{10FFFF}]/gu, '\uFFFD');
}

// The text after the last "/" or "\\" of a path, as shown; empty without a path.
export function nomFichier(chemin) {
  if (!chemin) return '';
  return cheminLisible(chemin).replace(/^.*[\\/]/, '');
}

export function etatElement() {
  return w.document.getElementById('etat');
}

// A message (page created, undone…) holds the status line until the next change; the
// exercise's own status (`statut`) then takes it back.
let etatPassager = false;
export const etatEstPassager = () => etatPassager;

export function afficherEtat(texte, { statut = false } = {}) {
  const e = etatElement();
  // Written at each key typed: an unchanged line is left alone.
  if (e && e.textContent !== texte) {
    // What the same task changed elsewhere is laid out first: WebKit lays out one part of the
    // page on its own at a time, and two at once would lay out and repaint the whole window.
    void e.offsetHeight;
    e.textContent = texte;
    // The line is cut to the bar's width; its whole text shows on hover.
    e.title = texte;
  }
  etatPassager = !statut;
}

// Shows a message in the host's box, the editor held until it is closed; a missing host API or
// a failed box is not an error of the action that wanted to say something.
export async function informer(texte) {
  const info = membre('info');
  if (!info) return;
  try {
    await tenir(() => info(texte));
  } catch (e) {
    const log = membre('log');
    if (log) log('editeur', 'message non affiché', e);
  }
}

// Fire and forget for host calls whose failure must stay silent.
export function sansAttendre(promesse) {
  if (promesse && typeof promesse.catch === 'function') promesse.catch(() => {});
}

// Work of the program's own that may hold the page (a large exercise read and drawn, a
// save): the host's watch is told, so that no reload is offered while it lasts. The message
// leaves at the call, before the work holds the thread.
export async function travailPropre(f) {
  const occupee = membre('veilleOccupee');
  if (occupee) sansAttendre(occupee(true));
  try {
    return await f();
  } finally {
    if (occupee) sansAttendre(occupee(false));
  }
}
