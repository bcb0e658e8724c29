// An interface language chosen in the home window while this editor is open: the editor keeps
// the language it was built in (its texts, menus and dialogs were translated then), so its
// status line tells the teacher to reopen it. Every page of the program shares its storage,
// hence the storage event.
import { w, trad, afficherEtat } from './page.js';
import { CLE_STOCKAGE, VM_LANGUE } from '../langue/langue.js';

export function suivreLangueChoisie() {
  w.addEventListener('storage', (e) => {
    if (e.key !== CLE_STOCKAGE || !e.newValue || e.newValue === VM_LANGUE.langue()) return;
    afficherEtat(trad("Langue de l'interface changée : fermez puis rouvrez cet éditeur pour l'avoir dans la nouvelle langue."));
  });
}
