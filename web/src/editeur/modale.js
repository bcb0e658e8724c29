// A small modal layer over the editor: while it shows, the rest of the page is inert (no
// click or Tab reaches it); when it closes, the focus goes back where it was, if that is
// still in the page.
import { w } from './page.js';

export function modale() {
  let retour = null;
  let rendusInertes = [];
  return {
    montrer(voile) {
      retour = w.document.activeElement;
      rendusInertes = Array.prototype.filter.call(w.document.body.children,
        (e) => e !== voile && e.tagName !== 'SCRIPT' && !e.inert);
      for (const e of rendusInertes) e.inert = true;
      voile.hidden = false;
    },
    cacher(voile) {
      voile.hidden = true;
      for (const e of rendusInertes) e.inert = false;
      rendusInertes = [];
      const avant = retour;
      retour = null;
      if (avant && avant !== w.document.body && w.document.contains(avant) && typeof avant.focus === 'function') {
        avant.focus({ preventScroll: true });
      }
    },
  };
}
