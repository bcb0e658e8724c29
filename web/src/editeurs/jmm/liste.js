// The zone list: per zone its number, its label and its four coordinates.
import { w, trad } from '../../editeur/page.js';
import { el } from '../dom.js';
import { fenetreLignes } from '../fenetre-lignes.js';
import { zones } from './zones.js';

const COORDS = ['x1', 'y1', 'x2', 'y2'];

function rangZone(z, k, actions) {
  const n = k + 1;
  const etiquette = el('input', {
    type: 'text', class: 'etiquette', id: 'etiquette-' + k, value: z.label ?? '',
    placeholder: trad('Étiquette de la zone'), 'aria-label': trad('Étiquette de la zone {0}', n),
    oninput: (e) => actions.etiquette(k, e.target.value),
    onfocus: () => actions.choisir(k, false),
  });
  const coords = COORDS.map((c) => el('label', {},
    c,
    el('input', {
      type: 'number', step: '1', value: String(z[c]), 'data-coord': c,
      'aria-label': trad('Zone {0} : ', n) + c,
      onchange: (e) => actions.coordonnee(k, c, e.target.value),
      onfocus: () => actions.choisir(k, false),
    })));
  return el('div', { class: 'rang-zone' + (k === w.sel ? ' sel' : ''), id: 'rang-zone-' + k, 'data-i': String(k) },
    el('button', { type: 'button', class: 'num', texte: String(n), title: trad('Choisir cette zone'),
      onclick: () => actions.choisir(k, true) }),
    // In a block of its own: as a grid item, each key would lay out and repaint the whole list.
    el('div', { class: 'saisie-zone' }, etiquette),
    el('button', { type: 'button', class: 'suppr', texte: '✕', title: trad('Supprimer la zone'),
      'aria-label': trad('Supprimer la zone {0}', n), onclick: () => actions.supprimer(k) }),
    el('div', { class: 'coords' }, ...coords));
}

// A drawn row shows zone k: only the fields whose value differs are written, so that an undo
// keeps the rows (and the cursor) in place instead of making them again.
function majRang(rang, k) {
  const z = zones()[k];
  rang.classList.toggle('sel', k === w.sel);
  const etiquette = rang.querySelector('.etiquette');
  if (etiquette.value !== String(z.label ?? '')) etiquette.value = String(z.label ?? '');
  for (const champ of rang.querySelectorAll('input[data-coord]')) {
    const v = String(z[champ.getAttribute('data-coord')]);
    if (champ.value !== v) champ.value = v;
  }
}

// Only the zones near the view of a long list are drawn.
let actionsCourantes = null;
const fenetre = fenetreLignes({
  corps: 'liste-zones',
  nombre: () => zones().length,
  rangee: (k) => rangZone(zones()[k], k, actionsCourantes),
  majRangee: majRang,
});

// actions: { choisir(k), etiquette(k), coordonnee(k), supprimer(k) }
export function dessinerListe(actions) {
  const liste = w.document.getElementById('liste-zones');
  if (!liste) return;
  if (!zones().length) {
    liste.replaceChildren(el('p', { class: 'aucune-zone', texte: trad('Aucune zone pour l\'instant.') }));
    return;
  }
  actionsCourantes = actions;
  fenetre.dessiner();
}

// The selection shown in the list without drawing it again (the focus stays where it is).
export function marquerSelection() {
  for (const rang of w.document.querySelectorAll('#liste-zones .rang-zone')) {
    rang.classList.toggle('sel', rang.id === 'rang-zone-' + w.sel);
  }
}

export function focaliserEtiquette(k) {
  fenetre.montrer(k);
  const champ = w.document.getElementById('etiquette-' + k);
  if (champ) {
    champ.focus();
    champ.scrollIntoView({ block: 'nearest' });
  }
}
