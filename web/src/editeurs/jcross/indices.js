// The clue panel of the VCross editor: one box per numbered word, stored under the word.
import { w, trad } from '../../editeur/page.js';
import { el } from '../dom.js';
import { recadrer, analyser } from '../../moteur/jcross/grille.js';

const etiquette = (nom, m) => trad('Définition {0} {1} ({2})', m.n, nom, m.mot);

function rang(nom, m, actions) {
  const cle = m.mot.toLocaleUpperCase();
  const input = el('input', {
    type: 'text',
    class: 'indice',
    'aria-label': etiquette(nom, m),
  });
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
}

// `parent` given `enfants` in order, the children already in place left there: only the rows
// that change are laid out and repainted. The children that go are taken out first, so that a
// row kept is not moved (a move would take the focus from its field).
function placer(parent, enfants) {
  const restent = new Set(enfants);
  for (const c of [...parent.childNodes]) if (!restent.has(c)) c.remove();
  let suivant = parent.firstChild;
  for (const e of enfants) {
    if (e === suivant) suivant = suivant.nextSibling;
    else parent.insertBefore(e, suivant);
  }
}

// The panel's box does not follow its list (it scrolls it): clues drawn again lay out and
// repaint the panel alone, not the whole working area.
function liste(zone) {
  const l = zone.firstElementChild;
  if (l && l.classList.contains('liste-indices') && !l.nextSibling) return l;
  const nouvelle = el('div', { class: 'liste-indices' });
  zone.replaceChildren(nouvelle);
  return nouvelle;
}

// The words the panel was last drawn for, and its rows by direction and word: with `garder`
// (an undo, a redo, the refresh once typing in the grid pauses), the same words again keep
// their boxes and only the texts are put back; other words keep the rows still theirs in the
// panel, renumbered in place, so that a clue being typed keeps its field and its focus.
let dessines = null;
let rangs = new Map();
const groupes = new Map();

// The row kept for word `m` in direction `nom`: the one with its number if there is one (a
// word can be in the grid twice), else the first one left.
function reprendre(nom, m, zone) {
  const file = rangs.get(JSON.stringify([nom, m.mot]));
  if (!file) return null;
  let i = file.findIndex((x) => x.n === m.n);
  if (i < 0) i = 0;
  while (file.length) {
    const [x] = file.splice(i, 1);
    i = 0;
    if (!zone.contains(x.r)) continue;
    if (x.n !== m.n) {
      x.r.querySelector('.num').textContent = `${m.n}.`;
      x.r.querySelector('input.indice').setAttribute('aria-label', etiquette(nom, m));
    }
    return x.r;
  }
  return null;
}

export function dessinerIndices(actions, { garder = false } = {}) {
  const zone = w.document.getElementById('indices');
  if (!zone || !w.M) return;
  const { horiz, vert } = analyser(recadrer(w.M.grille));
  const signature = JSON.stringify([horiz, vert].map((l) => l.map((m) => [m.n, m.mot])));
  const texte = (m) => String((w.M.indices || {})[m.mot.toLocaleUpperCase()] ?? '');
  const champs = zone.querySelectorAll('input.indice');
  if (garder && dessines === signature && champs.length === horiz.length + vert.length) {
    [...horiz, ...vert].forEach((m, i) => {
      const v = texte(m);
      if (champs[i].value !== v) champs[i].value = v;
    });
    return;
  }
  dessines = signature;
  if (!garder) rangs = new Map();
  if (!horiz.length && !vert.length) {
    placer(liste(zone), [el('p', { class: 'vide', texte: trad('Aucun mot dans la grille.') })]);
    return;
  }
  const nouveaux = new Map();
  const partie = (nom, mots) => {
    let g = groupes.get(nom);
    if (!g || !zone.contains(g)) {
      g = el('div', { class: 'groupe-indices' }, el('h3', { texte: nom }));
      groupes.set(nom, g);
    }
    placer(g, [g.firstElementChild, ...mots.map((m) => {
      const r = reprendre(nom, m, zone) || rang(nom, m, actions);
      const cle = JSON.stringify([nom, m.mot]);
      if (!nouveaux.has(cle)) nouveaux.set(cle, []);
      nouveaux.get(cle).push({ n: m.n, r });
      const champ = r.querySelector('input.indice');
      const v = texte(m);
      if (champ.value !== v) champ.value = v;
      return r;
    })]);
    return g;
  };
  const parties = [];
  if (horiz.length) parties.push(partie(trad('Horizontalement'), horiz));
  if (vert.length) parties.push(partie(trad('Verticalement'), vert));
  rangs = nouveaux;
  placer(liste(zone), parties);
}
