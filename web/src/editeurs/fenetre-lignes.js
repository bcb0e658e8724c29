// A long table of an editor draws only the rows near the visible part, between two spacer rows
// standing for the others: thousands of text fields hold the window for seconds at every
// drawing. Rows already drawn are kept while scrolling, so the focus stays put. Each drawn
// row carries its index in data-i.
import { w } from '../editeur/page.js';
import { el } from './dom.js';

export const SEUIL_FENETRE = 200;
const MARGE = 30;

function defileur(corps) {
  for (let e = corps.parentElement; e && e !== w.document.body; e = e.parentElement) {
    const o = w.getComputedStyle(e).overflowY;
    if (o === 'auto' || o === 'scroll') return e;
  }
  return null;
}

function espace(classe, colonnes) {
  const cellule = el('td', { colspan: colonnes });
  cellule.style.padding = '0';
  cellule.style.border = '0';
  return el('tr', { class: `espace-lignes ${classe}`, 'aria-hidden': 'true' }, cellule);
}

// corps: the table body's id; nombre(): the rows in the model; rangee(i): row i, drawn;
// colonnes: the table's columns; apresAjout(rows): run on rows just put in the page.
export function fenetreLignes({ corps: idCorps, nombre, rangee, colonnes, apresAjout = () => {} }) {
  const F = { actif: false, debut: 0, fin: 0, hauteur: 40, defileur: null, prevu: false };
  const corpsTable = () => w.document.getElementById(idCorps);

  // The rows to draw: the visible ones and a margin on each side.
  function plage(corps, n) {
    const vue = F.defileur ? F.defileur.getBoundingClientRect() : { top: 0, bottom: w.innerHeight };
    const haut = corps.getBoundingClientRect().top;
    const premier = Math.floor((vue.top - haut) / F.hauteur);
    const dernier = Math.ceil((vue.bottom - haut) / F.hauteur);
    const borne = (x) => Math.max(0, Math.min(n, x));
    return [borne(premier - MARGE), borne(Math.max(dernier, premier + 1) + MARGE)];
  }

  function poserEspaces(corps, n) {
    corps.querySelector(':scope > .espace-haut').firstChild.style.height = `${F.debut * F.hauteur}px`;
    corps.querySelector(':scope > .espace-bas').firstChild.style.height = `${(n - F.fin) * F.hauteur}px`;
  }

  // The drawn rows become [debut, fin): rows leaving it go, rows entering it are made.
  function deplacer(corps, debut, fin) {
    const n = nombre();
    const bas = corps.querySelector(':scope > .espace-bas');
    const gardees = [];
    for (const tr of corps.querySelectorAll(':scope > tr[data-i]')) {
      const i = Number(tr.getAttribute('data-i'));
      if (i < debut || i >= fin) tr.remove();
      else gardees.push(i);
    }
    const premiere = gardees.length ? gardees[0] : fin;
    const derniere = gardees.length ? gardees[gardees.length - 1] + 1 : fin;
    const avant = corps.querySelector(':scope > tr[data-i]') || bas;
    const nouvelles = [];
    for (let i = debut; i < premiere; i++) nouvelles.push(corps.insertBefore(rangee(i), avant));
    for (let i = derniere; i < fin; i++) nouvelles.push(corps.insertBefore(rangee(i), bas));
    F.debut = debut;
    F.fin = fin;
    apresAjout(nouvelles);
    const ligne = corps.querySelector(':scope > tr[data-i]');
    if (ligne && ligne.offsetHeight > 0) F.hauteur = ligne.offsetHeight;
    poserEspaces(corps, n);
  }

  function suivre() {
    F.prevu = false;
    const corps = corpsTable();
    if (!F.actif || !corps) return;
    const n = nombre();
    const [debut, fin] = plage(corps, n);
    // Redrawn once the visible rows come near an edge of the drawn ones.
    const vuDebut = Math.min(n, debut + MARGE);
    const vuFin = Math.max(0, fin - MARGE);
    if (vuDebut >= F.debut + (F.debut > 0 ? 5 : 0) && vuFin <= F.fin - (F.fin < n ? 5 : 0)) return;
    deplacer(corps, debut, fin);
  }

  function planifier() {
    if (F.prevu) return;
    F.prevu = true;
    w.requestAnimationFrame(suivre);
  }

  // Every row of a short table; the rows near the view of a long one.
  function dessiner() {
    const corps = corpsTable();
    if (!corps) return;
    const n = nombre();
    F.actif = n > SEUIL_FENETRE;
    if (!F.actif) {
      const lignes = Array.from({ length: n }, (_, i) => rangee(i));
      corps.replaceChildren(...lignes);
      apresAjout(lignes);
      return;
    }
    if (!F.defileur) {
      F.defileur = defileur(corps);
      (F.defileur || w).addEventListener('scroll', planifier, { passive: true });
      w.addEventListener('resize', planifier);
    }
    corps.replaceChildren(espace('espace-haut', colonnes), espace('espace-bas', colonnes));
    const [debut, fin] = plage(corps, n);
    deplacer(corps, debut, fin);
  }

  // Row i, drawn and scrolled into view; null when there is no such row.
  function montrer(i) {
    const corps = corpsTable();
    if (!corps) return null;
    let ligne = corps.querySelector(`:scope > tr[data-i="${i}"]`);
    const n = nombre();
    if (!ligne && F.actif && i >= 0 && i < n) {
      deplacer(corps, Math.max(0, i - MARGE), Math.min(n, i + MARGE + 1));
      ligne = corps.querySelector(`:scope > tr[data-i="${i}"]`);
    }
    if (ligne) ligne.scrollIntoView({ block: 'nearest' });
    return ligne;
  }

  return { dessiner, montrer };
}
