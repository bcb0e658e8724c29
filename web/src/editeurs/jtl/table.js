// The events table of the VLine editor: one row per event, date and card text typed into the
// model at every keystroke, a picture and a sound picked for each, ▲ ▼ to reorder.
import { w, trad, aTraduire, membre, texteErreur, informer } from '../../editeur/page.js';
import { ajouterMedia } from '../../editeur/inserer/medias.js';
import { el } from '../dom.js';
import { fenetreLignes } from '../fenetre-lignes.js';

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
      // Callers mark their labels aTraduire.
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

let fenetre = null;

export function dessinerTable(redessiner) {
  fenetre = fenetre || fenetreLignes({
    corps: 'evenements',
    nombre: () => evenements().length,
    rangee: (i) => rangee(evenements()[i], i, evenements().length, redessiner),
    colonnes: 7,
  });
  fenetre.dessiner();
}

// The row of event i, drawn and scrolled into view; null when there is no such event.
export const montrerEvenement = (i) => (fenetre ? fenetre.montrer(i) : null);

export function ajouterEvenement(redessiner) {
  if (!w.M) return;
  evenements().push(evenementVide());
  w.marquer();
  redessiner();
  const ligne = montrerEvenement(evenements().length - 1);
  if (ligne) ligne.querySelector('.date-ev').focus();
}
