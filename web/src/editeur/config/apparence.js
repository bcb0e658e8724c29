// The Apparence tab: the palettes of the looks, the readability check of the colours, and
// the fields laid out beside the mini preview.
import { w, trad, element, langueInterface } from '../page.js';
import { ONGLETS, champ } from './champs.js';
import { formaterRatio, problemesLisibilite } from './contraste.js';
import { creerMiniApercu, planifierMini } from './mini-apercu.js';

const etat = { note: null, alerte: null };

const MESSAGES = {
  texte: (r) => trad("Texte sur le fond de l'exercice : contraste {0} (il faut au moins 4,5).", r),
  titres: (r) => trad('Titres sur le fond de la page : contraste {0} (il faut au moins 3).', r),
  boutons: (r) => trad('Texte des boutons sur leur couleur : contraste {0} (il faut au moins 4,5) ; choisissez une couleur plus claire ou plus foncée.', r),
};

const couleursPalette = () => w.COULEURS_PALETTE || [];

export function verifierLisibilite() {
  if (!etat.alerte) return;
  const couleurs = {};
  for (const k of couleursPalette()) {
    const c = champ('g', k);
    if (c) couleurs[k] = c.get();
  }
  const problemes = problemesLisibilite(couleurs);
  const a = etat.alerte;
  a.textContent = '';
  a.hidden = problemes.length === 0;
  if (!problemes.length) return;
  a.append(w.document.createTextNode('⚠ '), element('b', {}, trad('Certains textes risquent d\'être difficiles à lire pour les élèves :')));
  const liste = element('ul');
  for (const p of problemes) liste.append(element('li', {}, MESSAGES[p.regle](formaterRatio(p.ratio, langueInterface()))));
  a.append(liste);
}

export function cacherNotePalette() {
  if (etat.note) {
    etat.note.hidden = true;
    etat.note.textContent = '';
  }
}

function appliquerPalette(liste, look) {
  const palette = (w.PALETTES || {})[look.get()];
  if (!palette) {
    cacherNotePalette();
    return;
  }
  const cles = couleursPalette();
  const avant = cles.map((k) => (champ('g', k) ? champ('g', k).get() : ''));
  cles.forEach((k, i) => {
    const c = champ('g', k);
    if (c) c.set(palette[i]);
  });
  const option = liste.options[liste.selectedIndex];
  const nom = (option ? option.textContent : look.get()).replace(/\s*\(.*$/s, '');
  const note = etat.note;
  note.textContent = '';
  note.append(w.document.createTextNode(`${trad('Couleurs du style « {0} » appliquées ; vous pouvez les modifier ci-dessous.', nom)} `));
  const remettre = element('button', { type: 'button', id: 'c-remettre' }, trad('Remettre mes couleurs'));
  remettre.addEventListener('click', () => {
    cles.forEach((k, i) => {
      const c = champ('g', k);
      if (c) c.set(avant[i]);
    });
    cacherNotePalette();
    verifierLisibilite();
    liste.focus();
    planifierMini();
  });
  note.append(remettre);
  note.hidden = false;
}

// Only when the look list, its field and the page background exist.
export function arrangerApparence() {
  const look = champ('g', 'page-look');
  const fond = champ('g', 'page-bg-color');
  const liste = w.document.getElementById('f-g-page_look');
  const n = ONGLETS.noms.indexOf('Apparence');
  if (!look || !fond || !liste || n < 0) return;
  const page = ONGLETS.pages[n];
  const grille = page.querySelector('.cfg-grille');
  etat.note = element('div', { id: 'c-palette', role: 'status', class: 'cfg-note', hidden: '' });
  liste.closest('.cfg-champ').after(etat.note);
  etat.alerte = element('div', { id: 'c-lisibilite', role: 'status', class: 'cfg-alerte', hidden: '' });
  grille.append(etat.alerte);
  liste.addEventListener('change', () => appliquerPalette(liste, look));
  page.addEventListener('input', verifierLisibilite);
  page.addEventListener('change', verifierLisibilite);
  const mini = creerMiniApercu();
  if (mini) {
    page.classList.add('cfg-avec-apercu');
    page.append(mini);
  }
}
