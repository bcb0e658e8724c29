// An interface language chosen in the home window while this editor is open: the editor keeps
// the language it was built in, in everything it shows (its texts, menus and dialogs were
// translated then; the host speaks the page's language in the boxes and file dialogs it
// raises for it). A note above the work area, read whole, tells the teacher to reopen it for
// the new language; it goes when the language comes back to the editor's own. Every page of
// the program shares its storage, hence the storage event.
import { w, trad, element } from './page.js';
import { CLE_STOCKAGE, VM_LANGUE } from '../langue/langue.js';

function note(montree) {
  const d = w.document;
  let n = d.getElementById('note-langue');
  if (!montree) {
    if (n) n.hidden = true;
    return;
  }
  if (!n) {
    n = element('div', { id: 'note-langue', role: 'status' });
    const travail = d.getElementById('travail');
    if (travail && travail.parentNode) travail.parentNode.insertBefore(n, travail);
    else d.body.prepend(n);
  }
  n.textContent = trad("Langue de l'interface changée : fermez puis rouvrez cet éditeur pour l'avoir dans la nouvelle langue.");
  n.hidden = false;
}

export function suivreLangueChoisie() {
  w.addEventListener('storage', (e) => {
    if (e.key !== CLE_STOCKAGE || !e.newValue) return;
    note(e.newValue !== VM_LANGUE.langue());
  });
}
