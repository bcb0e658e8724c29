// The events table of the VLine editor: one row per event, date and card text typed into the
// model at every keystroke, a picture and a sound picked for each, ▲ ▼ to reorder.
import { w, trad, aTraduire, membre, texteErreur, informer } from '../../editeur/page.js';
import { ajouterMedia } from '../../editeur/inserer/medias.js';
import { el } from '../dom.js';

export const evenementVide = () => ({ date: '', label: '', image: null, son: null });

const evenements = () => (w.M && Array.isArray(w.M.evenements) ? w.M.evenements : []);

// A picked picture or sound: its name on the event, the file among the model's media.
async function choisirMedia(e, cle, membreChoix, dossier, redessiner) {
  const choisir = membre(membreChoix);
  if (!choisir) return;
  let f;
  try {
    f = await choisir();
  } catch (err) {
    await informer(texteErreur(err));
    return;
  }
  if (!f || !w.M) return;
  e[cle] = f.nom;
  ajouterMedia(dossier, f);
  w.marquer();
  redessiner();
}

function cellMedia(e, i, cle, signe, libelle, membreChoix, dossier, redessiner) {
  const nom = e[cle];
  return el('td', { class: 'media-ev' },
    el('span', { class: 'nom-media', texte: nom ? `${signe} ${nom}` : '—' }),
    el('button', {
      type: 'button', class: 'choisir-media', texte: '📁', title: trad(libelle), 'aria-label': `${trad(libelle)} ${i + 1}`,
      onclick: () => choisirMedia(e, cle, membreChoix, dossier, redessiner),
    }));
}

function deplacer(i, pas, redessiner) {
  const liste = evenements();
  const j = i + pas;
  if (j < 0 || j >= liste.length) return;
  [liste[i], liste[j]] = [liste[j], liste[i]];
  w.marquer();
  redessiner();
  // The moved row keeps the focus: on the same arrow, or on the other one at an end.
  const ligne = montrerEvenement(j);
  if (!ligne) return;
  const [meme, autre] = pas < 0 ? ['.monter', '.descendre'] : ['.descendre', '.monter'];
  const bouton = ligne.querySelector(meme).disabled ? ligne.querySelector(autre) : ligne.querySelector(meme);
  if (!bouton.disabled) bouton.focus();
}

function rangee(e, i, n, redessiner) {
  const date = el('input', { type: 'text', class: 'date-ev', value: e.date ?? '', 'aria-label': trad('Date {0}', i + 1) });
  date.addEventListener('input', () => {
    e.date = date.value;
    w.marquer();
  });
  const texte = el('textarea', { class: 'texte-ev', rows: 2, 'aria-label': trad('Texte de la carte {0}', i + 1) });
  texte.value = e.label ?? '';
  texte.addEventListener('input', () => {
    e.label = texte.value;
    w.marquer();
  });
  return el('tr', { 'data-i': String(i) },
    el('td', { class: 'n-ev', texte: String(i + 1) }),
    el('td', {}, date),
    el('td', {}, texte),
    cellMedia(e, i, 'image', '🖼', aTraduire('Choisir une image'), 'imageChoisir', 'images', redessiner),
    cellMedia(e, i, 'son', '🔊', aTraduire('Choisir un son'), 'sonChoisir', 'sounds', redessiner),
    el('td', {}, el('button', { type: 'button', class: 'monter', texte: '▲', title: trad('Monter'), 'aria-label': `${trad('Monter')} ${i + 1}`,
      disabled: i === 0, onclick: () => deplacer(i, -1, redessiner) })),
    el('td', {}, el('button', { type: 'button', class: 'descendre', texte: '▼', title: trad('Descendre'), 'aria-label': `${trad('Descendre')} ${i + 1}`,
      disabled: i === n - 1, onclick: () => deplacer(i, 1, redessiner) })));
}

// A long timeline draws only the rows near the visible part of the table, between two
// spacer rows standing for the others: thousands of text fields hold the window for seconds
// at every drawing. Rows already drawn are kept while scrolling, so the focus stays put.
export const SEUIL_FENETRE = 200;
const MARGE = 30;
const FENETRE = { actif: false, debut: 0, fin: 0, hauteur: 52, defileur: null, redessiner: null, prevu: false };

function defileur(corps) {
  for (let e = corps.parentElement; e && e !== w.document.body; e = e.parentElement) {
    const o = w.getComputedStyle(e).overflowY;
    if (o === 'auto' || o === 'scroll') return e;
  }
  return null;
}

// The rows to draw: the visible ones and a margin on each side.
function plage(corps, n) {
  const vue = FENETRE.defileur ? FENETRE.defileur.getBoundingClientRect() : { top: 0, bottom: w.innerHeight };
  const haut = corps.getBoundingClientRect().top;
  const premier = Math.floor((vue.top - haut) / FENETRE.hauteur);
  const dernier = Math.ceil((vue.bottom - haut) / FENETRE.hauteur);
  const borne = (x) => Math.max(0, Math.min(n, x));
  return [borne(premier - MARGE), borne(Math.max(dernier, premier + 1) + MARGE)];
}

function espace(classe) {
  const cellule = el('td', { colspan: 7 });
  return el('tr', { class: `espace-ev ${classe}`, 'aria-hidden': 'true' }, cellule);
}

function poserEspaces(corps, n) {
  corps.querySelector('.espace-haut').firstChild.style.height = `${FENETRE.debut * FENETRE.hauteur}px`;
  corps.querySelector('.espace-bas').firstChild.style.height = `${(n - FENETRE.fin) * FENETRE.hauteur}px`;
}

// The drawn rows become [debut, fin): rows leaving it go, rows entering it are made.
function deplacerFenetre(corps, debut, fin) {
  const liste = evenements();
  const n = liste.length;
  const bas = corps.querySelector('.espace-bas');
  const gardees = [];
  for (const tr of corps.querySelectorAll('tr[data-i]')) {
    const i = Number(tr.getAttribute('data-i'));
    if (i < debut || i >= fin) tr.remove();
    else gardees.push(i);
  }
  const premiere = gardees.length ? gardees[0] : fin;
  const derniere = gardees.length ? gardees[gardees.length - 1] + 1 : fin;
  const avant = corps.querySelector('tr[data-i]') || bas;
  for (let i = debut; i < premiere; i++) corps.insertBefore(rangee(liste[i], i, n, FENETRE.redessiner), avant);
  for (let i = derniere; i < fin; i++) corps.insertBefore(rangee(liste[i], i, n, FENETRE.redessiner), bas);
  FENETRE.debut = debut;
  FENETRE.fin = fin;
  const ligne = corps.querySelector('tr[data-i]');
  if (ligne && ligne.offsetHeight > 0) FENETRE.hauteur = ligne.offsetHeight;
  poserEspaces(corps, n);
}

function suivreDefilement() {
  FENETRE.prevu = false;
  const corps = w.document.getElementById('evenements');
  if (!FENETRE.actif || !corps) return;
  const n = evenements().length;
  const [debut, fin] = plage(corps, n);
  // Redrawn once the visible rows come near an edge of the drawn ones.
  const visibleDebut = Math.min(n, debut + MARGE);
  const visibleFin = Math.max(0, fin - MARGE);
  if (visibleDebut >= FENETRE.debut + (FENETRE.debut > 0 ? 5 : 0) && visibleFin <= FENETRE.fin - (FENETRE.fin < n ? 5 : 0)) return;
  deplacerFenetre(corps, debut, fin);
}

function planifierDefilement() {
  if (FENETRE.prevu) return;
  FENETRE.prevu = true;
  w.requestAnimationFrame(suivreDefilement);
}

export function dessinerTable(redessiner) {
  const corps = w.document.getElementById('evenements');
  if (!corps) return;
  const liste = evenements();
  corps.textContent = '';
  FENETRE.actif = liste.length > SEUIL_FENETRE;
  if (!FENETRE.actif) {
    liste.forEach((e, i) => corps.append(rangee(e, i, liste.length, redessiner)));
    return;
  }
  FENETRE.redessiner = redessiner;
  if (!FENETRE.defileur) {
    FENETRE.defileur = defileur(corps);
    (FENETRE.defileur || w).addEventListener('scroll', planifierDefilement, { passive: true });
    w.addEventListener('resize', planifierDefilement);
  }
  corps.append(espace('espace-haut'), espace('espace-bas'));
  const [debut, fin] = plage(corps, liste.length);
  deplacerFenetre(corps, debut, fin);
}

// The row of event i, drawn and scrolled into view; null when there is no such event.
export function montrerEvenement(i) {
  const corps = w.document.getElementById('evenements');
  if (!corps) return null;
  let ligne = corps.querySelector(`tr[data-i="${i}"]`);
  if (!ligne && FENETRE.actif && i >= 0 && i < evenements().length) {
    const n = evenements().length;
    deplacerFenetre(corps, Math.max(0, i - MARGE), Math.min(n, i + MARGE + 1));
    ligne = corps.querySelector(`tr[data-i="${i}"]`);
  }
  if (ligne) ligne.scrollIntoView({ block: 'nearest' });
  return ligne;
}

export function ajouterEvenement(redessiner) {
  if (!w.M) return;
  evenements().push(evenementVide());
  w.marquer();
  redessiner();
  const ligne = montrerEvenement(evenements().length - 1);
  if (ligne) ligne.querySelector('.date-ev').focus();
}
