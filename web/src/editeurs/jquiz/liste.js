// The question list: one row per question, the selected one the only focusable row;
// arrows, Home and End choose, Alt with an arrow moves the question.
import { w, trad, aTraduire } from '../../editeur/page.js';
import { el } from '../dom.js';
import { fenetreLignes } from '../fenetre-lignes.js';

export const ETIQUETTES = { 1: aTraduire('QCM'), 2: aTraduire('court'), 3: aTraduire('hybr.'), 4: aTraduire('multi') };

export function resume(texte) {
  const t = String(texte ?? '').replace(/\s+/g, ' ').trim();
  return t === '' ? trad('(question vide)') : t.length > 60 ? t.slice(0, 60) + '…' : t;
}

const boite = () => w.document.getElementById('liste-q');

// A row keeps its number; the rest follows the model and the selection. Only what differs is
// written, so that an undo on thousands of questions touches the rows that changed.
function majRang(rang, i) {
  const q = courantes.questions[i];
  const choisi = i === courantes.sel;
  const attributs = {
    class: 'rang-q' + (choisi ? ' sel' : ''), 'aria-selected': choisi ? 'true' : 'false', tabindex: choisi ? '0' : '-1',
    // Only the rows near the view of a long list are in the page.
    'aria-setsize': String(courantes.questions.length),
  };
  for (const [nom, valeur] of Object.entries(attributs)) {
    if (rang.getAttribute(nom) !== valeur) rang.setAttribute(nom, valeur);
  }
  // ETIQUETTES marks its texts aTraduire.
  const textes = [['.resume', resume(q.texte)], ['.tag', trad(ETIQUETTES[q.type] || ETIQUETTES[1])]];
  for (const [classe, texte] of textes) {
    const e = rang.querySelector(classe);
    if (e.textContent !== texte) e.textContent = texte;
  }
}

function rangQuestion(i) {
  const rang = el('div', {
    role: 'option', id: 'rang-q-' + i, 'data-i': String(i), 'aria-posinset': String(i + 1),
    onclick: () => courantes.actions.choisir(i, true),
  },
  el('span', { class: 'n', texte: String(i + 1) }),
  el('span', { class: 'resume' }),
  el('span', { class: 'tag' }));
  majRang(rang, i);
  return rang;
}

// The selected row stays drawn wherever the list is scrolled: it is the list's one stop for Tab.
const courantes = { questions: [], sel: -1, actions: null };
const fenetre = fenetreLignes({
  corps: 'liste-q',
  nombre: () => courantes.questions.length,
  rangee: rangQuestion,
  majRangee: majRang,
  garder: () => courantes.sel,
});

// actions: { choisir(i), deplacer(pas) }
export function dessinerListe(questions, sel, actions, garderFocus) {
  if (!boite()) return;
  Object.assign(courantes, { questions, sel, actions });
  fenetre.dessiner();
  if (garderFocus) focaliserSelection(sel);
}

export function focaliserSelection(sel) {
  const rang = fenetre.montrer(sel);
  if (!rang) return;
  const avant = w.document.activeElement;
  rang.focus();
  // The row that had the focus was kept drawn for it, even far from the view: once the focus
  // has left it, it goes.
  if (avant && avant !== rang && boite().contains(avant)) fenetre.dessiner();
}

export function majResume(i, texte) {
  const r = w.document.querySelector(`#rang-q-${i} .resume`);
  const nouveau = resume(texte);
  // Past its first 60 characters a key leaves the summary as it is: nothing to lay out again.
  if (r && r.textContent !== nouveau) r.textContent = nouveau;
}

export function brancherClavierListe(nombre, actions) {
  const liste = boite();
  if (!liste) return;
  liste.addEventListener('keydown', (e) => {
    const sel = w.sel;
    if (e.altKey && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) {
      e.preventDefault();
      actions.deplacer(e.key === 'ArrowUp' ? -1 : 1);
      return;
    }
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const cibles = { ArrowUp: sel - 1, ArrowDown: sel + 1, Home: 0, End: nombre() - 1 };
    if (!(e.key in cibles)) return;
    e.preventDefault();
    actions.choisir(Math.max(0, Math.min(nombre() - 1, cibles[e.key])), true);
  });
}
