// Shortcuts of the base (Ctrl or Command held, Alt not held), in the capture phase of the
// whole document. While a dialog of the editor is open they are off, so that the keys keep
// their text-editing meaning there.
import { w, crochet } from './page.js';
import { creer } from './cycle.js';
import { annuler, retablir } from './historique.js';

// Tests of "a dialog is open": the insert dialog here; the configuration dialog and the page
// preview add theirs when they are installed.
const dialogues = [() => !!w.document.getElementById('voile2')];
export function ajouterDialogue(estOuvert) {
  dialogues.push(estOuvert);
}

// Escape handlers run before every other check (the page preview closes this way); the first
// that answers true takes the key.
const echappements = [];
export function ajouterEchap(f) {
  echappements.push(f);
}

const ACTIONS = {
  z: (e) => (e.shiftKey ? retablir() : annuler()),
  y: () => retablir(),
  p: () => crochet('apercuPage'),
  e: () => creer(''),
};

function surTouche(e) {
  if (e.key === 'Escape') {
    for (const f of echappements) {
      if (f(e)) {
        e.preventDefault();
        e.stopPropagation();
        return;
      }
    }
    return;
  }
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
  if (dialogues.some((ouvert) => ouvert())) return;
  const action = ACTIONS[String(e.key).toLowerCase()];
  if (!action) return;
  e.preventDefault();
  e.stopPropagation();
  action(e);
}

export function installerRaccourcis() {
  w.document.addEventListener('keydown', surTouche, true);
}
