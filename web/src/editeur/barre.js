// The page's title field and tool bar, wired to the life cycle; the sound button.
import { w, $, trad } from './page.js';
import { marquer } from './document.js';
import { creer, enregistrer, nouveau, ouvrir } from './cycle.js';

function surClic(id, action) {
  const b = w.document.getElementById(id);
  if (b) b.addEventListener('click', () => action());
}

export function brancherBarre() {
  const titre = $('#titre');
  if (titre) {
    titre.addEventListener('input', () => {
      if (!w.M) return;
      w.M.titre = titre.value;
      marquer();
    });
  }
  surClic('t-nouveau', nouveau);
  surClic('t-ouvrir', ouvrir);
  surClic('t-enreg', () => enregistrer(false));
  surClic('t-enreg-sous', () => enregistrer(true));
  for (const b of w.document.querySelectorAll('[data-creer]')) {
    b.addEventListener('click', () => creer(b.getAttribute('data-creer') || ''));
  }
}

// "🔊 Insérer un son…" just before the configuration button; pressing it leaves the focus
// (and the selection) in the text field.
export function ajouterBoutonSon(insererSon) {
  const barre = $('.barre');
  const config = w.document.getElementById('t-config');
  if (!barre || !config) return;
  const b = w.document.createElement('button');
  b.type = 'button';
  b.id = 't-son';
  b.textContent = trad('🔊 Insérer un son…');
  b.title = trad("Insère un lien vers un fichier son (mp3, ogg, wav) à l'endroit du curseur");
  b.addEventListener('mousedown', (e) => e.preventDefault());
  b.addEventListener('click', () => insererSon());
  config.parentNode.insertBefore(b, config);
}
