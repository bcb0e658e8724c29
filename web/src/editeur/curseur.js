// The keyboard focus and text cursor across a redraw of the editor: noted before, put back on
// the same control (by id, or by its row and field key) after.
import { w } from './page.js';

// Where the cursor is, so that it can be put back in the redrawn editor.
export function noterCurseur() {
  const f = w.document.activeElement;
  if (!f || f === w.document.body) return null;
  const note = {
    id: f.id || '',
    element: f,
    cle: f.getAttribute('data-k') ?? f.getAttribute('data-c'),
    debut: null,
    fin: null,
    conteneur: null,
    rang: -1,
  };
  try {
    if (typeof f.selectionStart === 'number') {
      note.debut = f.selectionStart;
      note.fin = f.selectionEnd;
    }
  } catch {
    // Fields without a text cursor (check boxes, numbers) keep none.
  }
  const rang = f.closest('tr, .rang');
  const conteneur = rang && rang.parentElement ? rang.parentElement.closest('[id]') : null;
  if (conteneur) {
    note.conteneur = conteneur.id;
    note.rang = Array.prototype.indexOf.call(conteneur.querySelectorAll('tr, .rang'), rang);
  }
  return note;
}

export function replacerCurseur(note) {
  if (!note) return;
  const d = w.document;
  // A field kept in place by the drawing (a crossword cell, a row updated in place) is the same field.
  let cible = note.element.isConnected && note.element.id === note.id ? note.element : null;
  const conteneur = !cible && note.conteneur ? d.getElementById(note.conteneur) : null;
  const rang = conteneur && note.rang >= 0 ? conteneur.querySelectorAll('tr, .rang')[note.rang] : null;
  if (rang) {
    if (note.cle !== null) {
      cible = Array.prototype.find.call(rang.querySelectorAll('[data-k], [data-c]'), (e) =>
        (e.getAttribute('data-k') ?? e.getAttribute('data-c')) === note.cle) || null;
    }
    cible = cible || rang.querySelector('input, textarea, select');
  }
  if (!cible && note.id) cible = d.getElementById(note.id);
  if (!cible || typeof cible.focus !== 'function') return;
  cible.focus({ preventScroll: true });
  if (note.debut === null) return;
  try {
    if (typeof cible.selectionStart !== 'number') return;
    const n = String(cible.value ?? '').length;
    cible.setSelectionRange(Math.min(note.debut, n), Math.min(note.fin, n));
  } catch {
    // An element without a text cursor is left as it is.
  }
}

// An editor opens with the keyboard on its first field (the title), not on the page body,
// unless something took the focus meanwhile.
export function focaliserPremierChamp() {
  const d = w.document;
  if (d.activeElement && d.activeElement !== d.body) return;
  const champ = d.getElementById('titre') || d.querySelector('#travail input, #travail textarea, #travail select');
  if (champ && !champ.closest('[inert]')) champ.focus({ preventScroll: true });
}
