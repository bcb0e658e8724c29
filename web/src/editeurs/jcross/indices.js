// The clue panel of the VCross editor: one box per numbered word, stored under the word.
import { w, trad } from '../../editeur/page.js';
import { el } from '../dom.js';
import { recadrer, analyser } from '../../moteur/jcross/grille.js';

function groupe(nom, mots, actions) {
  return el(
    'div',
    { class: 'groupe-indices' },
    el('h3', { texte: nom }),
    ...mots.map((m) => {
      const cle = m.mot.toLocaleUpperCase();
      const input = el('input', {
        type: 'text',
        class: 'indice',
        'aria-label': trad('Définition {0} {1} ({2})', m.n, nom, m.mot),
      });
      input.value = String((w.M.indices || {})[cle] ?? '');
      input.addEventListener('input', () => {
        if (!w.M.indices) w.M.indices = {};
        w.M.indices[cle] = input.value;
        actions.changeIndice();
      });
      return el(
        'div',
        { class: 'rang-indice' },
        el('span', { class: 'num', texte: `${m.n}.` }),
        el('span', { class: 'mot', texte: m.mot.toLocaleLowerCase() }),
        el('div', { class: 'saisie-indice' }, input),
      );
    }),
  );
}

// The panel is laid out on its own: its size is contained and its height follows its list
// (the observer runs before the frame is painted). Clues drawn again then lay out and repaint
// the panel alone, not the whole working area, as long as the list keeps its height.
let observateur = null;
function liste(zone) {
  const l = zone.firstElementChild;
  if (l && l.classList.contains('liste-indices') && !l.nextSibling) return l;
  const nouvelle = el('div', { class: 'liste-indices' });
  zone.replaceChildren(nouvelle);
  observateur?.disconnect();
  observateur = new w.ResizeObserver((entrees) => {
    const e = entrees[entrees.length - 1];
    const hauteur = `${e.borderBoxSize?.[0]?.blockSize ?? e.contentRect.height}px`;
    if (zone.style.height !== hauteur) zone.style.height = hauteur;
  });
  observateur.observe(nouvelle);
  return nouvelle;
}

// The words the panel was last drawn for: with `garder` (an undo, a redo, the refresh once
// typing in the grid pauses), the same words again keep their boxes, and only the texts are
// put back: any text written into the panel lays out and repaints the whole working area.
let dessines = null;

export function dessinerIndices(actions, { garder = false } = {}) {
  const zone = w.document.getElementById('indices');
  if (!zone || !w.M) return;
  const { horiz, vert } = analyser(recadrer(w.M.grille));
  const signature = JSON.stringify([horiz, vert].map((l) => l.map((m) => [m.n, m.mot])));
  const champs = zone.querySelectorAll('input.indice');
  if (garder && dessines === signature && champs.length === horiz.length + vert.length) {
    [...horiz, ...vert].forEach((m, i) => {
      const v = String((w.M.indices || {})[m.mot.toLocaleUpperCase()] ?? '');
      if (champs[i].value !== v) champs[i].value = v;
    });
    return;
  }
  dessines = signature;
  if (!horiz.length && !vert.length) {
    liste(zone).replaceChildren(el('p', { class: 'vide', texte: trad('Aucun mot dans la grille.') }));
    return;
  }
  const parties = [];
  if (horiz.length) parties.push(groupe(trad('Horizontalement'), horiz, actions));
  if (vert.length) parties.push(groupe(trad('Verticalement'), vert, actions));
  liste(zone).replaceChildren(...parties);
}
