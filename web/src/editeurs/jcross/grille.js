// The grid of the VCross editor: one-character inputs, typing in the chosen direction.
import { w, trad } from '../../editeur/page.js';
import { el } from '../dom.js';

export const sens = { bas: false };

const cellule = (r, c) => w.document.getElementById(`g-${r}-${c}`);

function deplacer(r, c, dr, dc) {
  const suivante = cellule(r + dr, c + dc);
  if (!suivante) return;
  suivante.focus();
  // WebKit's focus() leaves a cell out of view in the grid's box and the work area: the
  // last rows of a large grid stayed below the window, under the tool bar.
  suivante.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

const pas = () => (sens.bas ? [1, 0] : [0, 1]);

export function majBoutonSens() {
  const b = w.document.getElementById('b-sens');
  if (b) b.textContent = trad('Sens de saisie : {0}', sens.bas ? '↓' : '→');
}

export function basculerSens() {
  sens.bas = !sens.bas;
  majBoutonSens();
}

// Any text written into the focused cell, or emptied in it, has WebKit lay out and repaint
// the whole window. The browser's own edit stands when it shows the letter (the cells are
// upper-cased); otherwise the letter is written while the focus is off the cell for a moment.
const montreLaLettre = (input, lettre) =>
  input.value.normalize('NFC').toLocaleUpperCase() === lettre.toLocaleUpperCase();

function poser(input, r, c, lettre, actions) {
  w.M.grille[r][c] = lettre;
  if (input.value !== lettre) {
    if (input !== w.document.activeElement) input.value = lettre;
    else if (!montreLaLettre(input, lettre)) {
      input.blur();
      input.value = lettre;
      input.focus({ preventScroll: true });
    }
  }
  input.classList.toggle('pleine', lettre !== '');
  actions.change();
}

// The cell left (not the window: the cell keeps the focus there) gets the model's letter.
function quitter(input, r, c) {
  const lettre = w.M.grille[r]?.[c];
  if (input !== w.document.activeElement && lettre !== undefined && input.value !== lettre) input.value = lettre;
}

// The last non-blank character typed, upper-cased; a letter that upper-cases to more than
// one character ("ß") stays as typed.
export function lettreTapee(valeur) {
  const car = [...String(valeur).normalize('NFC')].filter((x) => x.trim() !== '');
  if (!car.length) return '';
  const derniere = car[car.length - 1];
  const haute = derniere.toLocaleUpperCase();
  return [...haute].length === 1 ? haute : derniere;
}

// The focus moves on before the letter is written, into the cell left. The model has the
// letter first: leaving the cell writes the model's letter into it.
function saisie(input, r, c, actions) {
  const lettre = lettreTapee(input.value);
  w.M.grille[r][c] = lettre;
  if (lettre !== '') deplacer(r, c, ...pas());
  poser(input, r, c, lettre, actions);
}

function touche(e, input, r, c, actions) {
  const fleches = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
  if (fleches[e.key]) {
    e.preventDefault();
    deplacer(r, c, ...fleches[e.key]);
  } else if (e.key === 'Enter') {
    e.preventDefault();
    basculerSens();
  } else if (e.key === ' ' || e.key === 'Delete') {
    e.preventDefault();
    if (e.key === ' ') deplacer(r, c, ...pas());
    poser(input, r, c, '', actions);
  } else if (e.key === 'Backspace') {
    e.preventDefault();
    const etaitVide = input.value === '';
    poser(input, r, c, '', actions);
    if (etaitVide) {
      const [dr, dc] = pas();
      deplacer(r, c, -dr, -dc);
    }
  }
}

// The listeners of the drawn cells read the actions of the last drawing.
let actionsGrille = null;

// The grid is one Tab stop, the cell last in focus (the first at start): the arrows move
// inside it, and Tab goes on to the word lists.
let arret = [0, 0];
function prendreArret(input, r, c) {
  const ancien = w.document.getElementById(`g-${arret[0]}-${arret[1]}`);
  if (ancien && ancien !== input) ancien.tabIndex = -1;
  input.tabIndex = 0;
  arret = [r, c];
}

// The drawn body when it has the grid's rows and columns, to be updated in place.
function corpsPareil(table, grille) {
  const corps = table.tBodies[0];
  if (!corps || corps.rows.length !== grille.length) return null;
  return grille.every((ligne, r) => corps.rows[r].cells.length === ligne.length) ? corps : null;
}

// A grid of the drawn size (an undo, a redo, a cleared grid) keeps its cells: only their
// letters change, and the cell holding the cursor stays the same element.
export function dessinerGrille(grille, actions) {
  const table = w.document.getElementById('grille');
  if (!table) return;
  actionsGrille = actions;
  const pareil = corpsPareil(table, grille);
  if (pareil) {
    grille.forEach((ligne, r) => {
      const cases = pareil.rows[r].cells;
      ligne.forEach((v, c) => {
        const input = cases[c].firstElementChild;
        if (input.value !== v) input.value = v;
        if (input.classList.contains('pleine') !== !!v) input.classList.toggle('pleine', !!v);
      });
    });
    return;
  }
  const corps = el('tbody');
  if (!(arret[0] < grille.length && arret[1] < (grille[arret[0]] ?? []).length)) arret = [0, 0];
  grille.forEach((ligne, r) => {
    const tr = el('tr');
    ligne.forEach((v, c) => {
      const input = el('input', {
        type: 'text',
        id: `g-${r}-${c}`,
        class: v ? 'case pleine' : 'case',
        autocomplete: 'off',
        spellcheck: 'false',
        'aria-label': trad('Ligne {0}, colonne {1}', r + 1, c + 1),
        tabindex: r === arret[0] && c === arret[1] ? '0' : '-1',
      });
      input.value = v;
      input.addEventListener('focus', () => {
        prendreArret(input, r, c);
        input.select();
      });
      input.addEventListener('blur', () => quitter(input, r, c));
      input.addEventListener('input', () => saisie(input, r, c, actionsGrille));
      input.addEventListener('keydown', (e) => touche(e, input, r, c, actionsGrille));
      tr.append(el('td', {}, input));
    });
    corps.append(tr);
  });
  table.replaceChildren(corps);
}
