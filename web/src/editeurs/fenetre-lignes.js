// A long table or list of an editor draws only the rows near the visible part, between two
// spacers standing for the others: thousands of text fields hold the window for seconds at every
// drawing. Rows already drawn are kept while scrolling, so the focus stays put. Each drawn
// row carries its index in data-i.
import { w } from '../editeur/page.js';
import { el } from './dom.js';

export const SEUIL_FENETRE = 200;
const MARGE = 30;

// The element that scrolls the rows: the list itself, or an ancestor of the table.
function defileur(corps) {
  for (let e = corps; e && e !== w.document.body; e = e.parentElement) {
    const o = w.getComputedStyle(e).overflowY;
    if (o === 'auto' || o === 'scroll') return e;
  }
  return null;
}

// A table's spacer is a row whose one cell spans its columns; a list's is a block.
function espace(classe, colonnes) {
  if (!colonnes) {
    // A flex list would shrink an empty block to nothing and lose the height it stands for.
    const bloc = el('div', { class: `espace-lignes ${classe}`, 'aria-hidden': 'true' });
    bloc.style.flexShrink = '0';
    return bloc;
  }
  const cellule = el('td', { colspan: colonnes });
  cellule.style.padding = '0';
  cellule.style.border = '0';
  return el('tr', { class: `espace-lignes ${classe}`, 'aria-hidden': 'true' }, cellule);
}

// corps: the table body's or the list's id; nombre(): the rows in the model; rangee(i): row i,
// drawn; colonnes: the table's columns, none for a list; apresAjout(rows): run on rows just
// put in the page; garder(): a row to keep drawn wherever the view is (the selected one);
// majRangee(row, i): when given, brings a drawn row up to model row i, so that a drawing
// keeps the rows in place (an undo on thousands of rows then changes only what moved).
export function fenetreLignes({ corps: idCorps, nombre, rangee, colonnes, apresAjout = () => {}, garder = () => -1, majRangee = null }) {
  const F = { actif: false, debut: 0, fin: 0, hauteur: 40, defileur: null, prevu: false };
  const corpsTable = () => w.document.getElementById(idCorps);

  // The rows to draw: the visible ones and a margin on each side.
  function plage(corps, n) {
    const vue = F.defileur ? F.defileur.getBoundingClientRect() : { top: 0, bottom: w.innerHeight };
    const haut = corps.getBoundingClientRect().top - (F.defileur === corps ? corps.scrollTop : 0);
    const premier = Math.floor((vue.top - haut) / F.hauteur);
    const dernier = Math.ceil((vue.bottom - haut) / F.hauteur);
    const borne = (x) => Math.max(0, Math.min(n, x));
    return [borne(premier - MARGE), borne(Math.max(dernier, premier + 1) + MARGE)];
  }

  // The spacers' heights: above, between the kept focused row and the others, and below.
  function poserEspaces(corps, n, garde) {
    const hauteur = (e, lignes) => {
      if (!e) return;
      (e.firstChild || e).style.height = `${lignes * F.hauteur}px`;
      e.hidden = lignes === 0;
    };
    const avantGarde = garde >= 0 && garde < F.debut;
    const apresGarde = garde >= F.fin;
    hauteur(corps.querySelector(':scope > .espace-haut'), avantGarde ? garde : F.debut);
    hauteur(corps.querySelector(':scope > .espace-milieu'), avantGarde ? F.debut - garde - 1 : apresGarde ? garde - F.fin : 0);
    hauteur(corps.querySelector(':scope > .espace-bas'), n - (apresGarde ? garde + 1 : F.fin));
  }

  // The drawn row holding the keyboard focus: it is never taken out of the page, since a
  // field taken out, even put back at once, loses the focus and the teacher's place.
  function rangFocalise(corps) {
    const actif = w.document.activeElement;
    if (!actif || actif === w.document.body || !corps.contains(actif)) return null;
    let r = actif;
    while (r && r.parentElement !== corps) r = r.parentElement;
    return r && r.hasAttribute('data-i') ? r : null;
  }

  // The drawn rows become [debut, fin): rows leaving go, rows entering are made. The focused
  // row, or else the one `garder` names, stays drawn even outside it, with a spacer between
  // it and the others.
  function deplacer(corps, debut, fin) {
    const n = nombre();
    const bas = corps.querySelector(':scope > .espace-bas');
    corps.querySelector(':scope > .espace-milieu')?.remove();
    const indice = (tr) => Number(tr.getAttribute('data-i'));
    const focalise = rangFocalise(corps);
    const g = focalise ? indice(focalise) : garder();
    const garde = g >= 0 && g < n && (g < debut || g >= fin) ? g : -1;
    let rangGarde = garde < 0 ? null : focalise || corps.querySelector(`:scope > [data-i="${garde}"]`);
    const nouvelles = [];
    if (garde >= 0 && !rangGarde) {
      rangGarde = corps.insertBefore(rangee(garde), garde < debut ? corps.querySelector(':scope > .espace-haut').nextSibling : bas);
      nouvelles.push(rangGarde);
    }
    const gardees = [];
    for (const tr of corps.querySelectorAll(':scope > [data-i]')) {
      const i = indice(tr);
      if (i === garde) continue;
      if (i < debut || i >= fin) tr.remove();
      else gardees.push(tr);
    }
    // Each missing row goes before the next kept one, or at the end of the drawn run.
    const fond = garde >= fin ? rangGarde : bas;
    let k = 0;
    for (let i = debut; i < fin; i++) {
      while (k < gardees.length && indice(gardees[k]) < i) k++;
      if (k < gardees.length && indice(gardees[k]) === i) continue;
      nouvelles.push(corps.insertBefore(rangee(i), k < gardees.length ? gardees[k] : fond));
    }
    if (garde >= 0) {
      const milieu = espace('espace-milieu', colonnes);
      corps.insertBefore(milieu, garde < debut ? rangGarde.nextSibling : rangGarde);
    }
    F.debut = debut;
    F.fin = fin;
    // The spacers take their heights before anything reads the layout: a list shorter for a
    // moment would have its scrolling pulled back to its new end.
    poserEspaces(corps, n, garde);
    apresAjout(nouvelles);
    // A row's height with the space between rows: the distance from the first to the last.
    const lignes = [...corps.querySelectorAll(':scope > [data-i]')].filter((tr) => indice(tr) !== garde);
    if (lignes.length > 1) {
      const pas = (lignes[lignes.length - 1].getBoundingClientRect().top - lignes[0].getBoundingClientRect().top) / (lignes.length - 1);
      if (pas > 0 && pas !== F.hauteur) {
        F.hauteur = pas;
        poserEspaces(corps, n, garde);
      }
    }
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

  // The drawn rows brought up to the model, those past its end gone; false when the rows drawn
  // are not of the same layout (none, or windowed and not).
  function mettreAJour(corps, n, actif) {
    if (!majRangee || actif !== !!corps.querySelector(':scope > .espace-haut')) return false;
    const lignes = corps.querySelectorAll(':scope > [data-i]');
    if (!lignes.length) return false;
    for (const tr of lignes) {
      const i = Number(tr.getAttribute('data-i'));
      if (i >= n) tr.remove();
      else majRangee(tr, i);
    }
    if (!actif) {
      const nouvelles = [];
      for (let i = lignes.length; i < n; i++) nouvelles.push(rangee(i));
      corps.append(...nouvelles);
      apresAjout(nouvelles);
    }
    return true;
  }

  // Every row of a short table; the rows near the view of a long one.
  function dessiner() {
    const corps = corpsTable();
    if (!corps) return;
    const n = nombre();
    F.actif = n > SEUIL_FENETRE;
    const enPlace = mettreAJour(corps, n, F.actif);
    if (!F.actif) {
      if (enPlace) return;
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
    if (!enPlace) corps.replaceChildren(espace('espace-haut', colonnes), espace('espace-bas', colonnes));
    const [debut, fin] = plage(corps, n);
    deplacer(corps, debut, fin);
  }

  // Row i, drawn and scrolled into view; null when there is no such row.
  function montrer(i) {
    const corps = corpsTable();
    if (!corps) return null;
    let ligne = corps.querySelector(`:scope > [data-i="${i}"]`);
    const n = nombre();
    // A row kept outside the drawn ones (focused or selected) has its neighbours drawn too.
    if (F.actif && i >= 0 && i < n && (!ligne || i < F.debut || i >= F.fin)) {
      deplacer(corps, Math.max(0, i - MARGE), Math.min(n, i + MARGE + 1));
      ligne = corps.querySelector(`:scope > [data-i="${i}"]`);
    }
    if (ligne) ligne.scrollIntoView({ block: 'nearest' });
    return ligne;
  }

  return { dessiner, montrer };
}
