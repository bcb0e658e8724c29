// The text field that last received the focus (`champCible`), anywhere in the page but inside
// the small insert dialog: the inserts and the menu bar's editing commands act on it.
import { w } from '../page.js';

// A box of our own that edits plain text says so as a text box does.
const estChampTexte = (e) =>
  !!e && (e.tagName === 'TEXTAREA' || (e.tagName === 'INPUT' && e.type === 'text')
    || (e.isContentEditable && e.getAttribute('role') === 'textbox' && typeof e.setSelectionRange === 'function'));

export function suivreChampCible() {
  w.champCible = null;
  w.document.addEventListener('focusin', (e) => {
    const t = e.target;
    if (estChampTexte(t) && !t.closest('#voile2')) w.champCible = t;
  });
}

// The target of an insert: the remembered field while it is still in the page.
export function champ() {
  const c = w.champCible;
  return c && w.document.contains(c) ? c : null;
}
