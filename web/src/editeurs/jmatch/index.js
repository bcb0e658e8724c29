// The VMatch editor page's own script (editeur-jmatch.js): the table of pairs and the
// page variant; the editor base does the document's life cycle.
import { w, trad, aTraduire, informer } from '../../editeur/page.js';
import { el } from '../dom.js';
import { fenetreLignes } from '../fenetre-lignes.js';
import { printVersions } from '../../moteur/jmatch/papier.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jmatch/verifier.js';

// Variants offered here (the map variants have their own editor): value, label, help.
export const FORMATS = [
  ['liste', aTraduire('Listes déroulantes'), aTraduire('Chaque élément de gauche a une liste déroulante qui propose les réponses de droite.')],
  ['glisser', aTraduire('Glisser-déposer'), aTraduire('Les élèves glissent les éléments de droite à côté de ceux de gauche. Une paire dont les deux cases « Fixe » sont cochées est déjà en place au départ.')],
  ['jmh', aTraduire('Glisser-déposer horizontal (JMH)'), aTraduire('Comme le glisser-déposer, mais les éléments de gauche sont alignés en haut (des images, par exemple) et ceux de droite à glisser en dessous.')],
  ['jms', aTraduire('Tri par catégories (JMS)'), aTraduire("Tri par catégories : écrivez le nom de la catégorie à gauche (répété pour chaque élément de la catégorie) et l'élément à classer à droite. Laissez la gauche vide pour un intrus.")],
  ['jmsv', aTraduire('Tri par catégories, vertical (JMSV)'), aTraduire('Comme JMS, avec les catégories disposées en colonnes verticales. Même saisie : catégorie répétée à gauche, élément à classer à droite, gauche vide pour un intrus.')],
  ['jmem', aTraduire('Jeu de mémoire (JMem)'), aTraduire('Jeu de mémoire : les élèves retournent les cartes deux par deux pour retrouver les paires (gauche = droite).')],
  ['cartes', aTraduire('Cartes-éclair (flash cards)'), aTraduire("Cartes-éclair pour apprendre : chaque paire est une carte (gauche = recto, droite = verso). L'élève retourne la carte, puis clique sur ✓ s'il savait ou ✗ pour la revoir plus tard. Un son placé sur une carte est joué tout seul. Chaîne 1 de l'onglet Personnalisé : 1 = commencer par la droite ; chaîne 2 : taille du texte (ex. 2em).")],
];
const VALEURS = FORMATS.map((f) => f[0]);
const TRI = ['jms', 'jmsv'];

const $ = (id) => w.document.getElementById(id);
const paires = () => (w.M && Array.isArray(w.M.paires) ? w.M.paires : []);
const vide = (t) => String(t ?? '').trim() === '';
// A new pair: its left box ticked.
export const paireVide = () => ({ g: '', gfixe: true, d: '', dfixe: false });

function change() {
  w.marquer();
  w.majStatut();
}

function selectionner(i) {
  w.sel = i;
  for (const tr of w.document.querySelectorAll('#paires > tr')) tr.classList.toggle('sel', Number(tr.dataset.i) === i);
}

// Every change to the list: marked modified and drawn again.
function apresListe() {
  w.marquer();
  dessiner();
}

function ajouter() {
  const liste = paires();
  const i = w.sel >= 0 && w.sel < liste.length ? w.sel + 1 : liste.length;
  liste.splice(i, 0, paireVide());
  w.sel = i;
  apresListe();
}

function supprimer() {
  const liste = paires();
  if (liste.length <= 1 || w.sel < 0 || w.sel >= liste.length) return;
  liste.splice(w.sel, 1);
  w.sel = Math.min(w.sel, liste.length - 1);
  apresListe();
}

// Moves the selected pair; the selection follows it. True when it moved.
function deplacer(pas) {
  const liste = paires();
  const i = w.sel;
  const j = i + pas;
  if (i < 0 || j < 0 || j >= liste.length) return false;
  [liste[i], liste[j]] = [liste[j], liste[i]];
  w.sel = j;
  apresListe();
  return true;
}

// A field grows with its text (pictures' HTML takes several lines), up to the style sheet's
// limit; beyond it the field scrolls.
// Fields fitted while their text needs no more than their smallest height, and the length of
// each field's text when it was last fitted.
const auPlusPetit = new WeakSet();
const longueurs = new WeakMap();
function ajusterHauteur(champ) {
  champ.style.height = 'auto';
  if (champ.scrollHeight <= champ.clientHeight) auPlusPetit.add(champ);
  else auPlusPetit.delete(champ);
  champ.style.height = `${champ.scrollHeight + champ.offsetHeight - champ.clientHeight}px`;
  longueurs.set(champ, champ.value.length);
}

// At each key. Fitting from an auto height lays out the table and the window around it again
// and repaints them, so it is kept for a text that got shorter in a grown field. A text that
// overflows grows the field by the overflow alone, unless the field is held at the style
// sheet's limit already; any other key leaves the field alone.
function ajusterEnTapant(champ) {
  const avant = longueurs.get(champ) ?? 0;
  longueurs.set(champ, champ.value.length);
  if (champ.value.length < avant && !auPlusPetit.has(champ)) {
    ajusterHauteur(champ);
    return;
  }
  if (champ.scrollHeight <= champ.clientHeight) return;
  const ecrite = parseFloat(champ.style.height);
  if (champ.offsetHeight < ecrite) return;
  auPlusPetit.delete(champ);
  champ.style.height = `${champ.scrollHeight + champ.offsetHeight - champ.clientHeight}px`;
}

function champTexte(p, i, cle, etiquette) {
  const champ = el('textarea', {
    rows: 1,
    'data-champ': cle,
    // Callers mark their labels aTraduire.
    'aria-label': trad(etiquette, i + 1),
    oninput: (e) => {
      paires()[i][cle] = e.target.value;
      ajusterEnTapant(e.target);
      change();
    },
    onfocus: () => selectionner(i),
    onkeydown: (e) => {
      if (!e.altKey || (e.key !== 'ArrowUp' && e.key !== 'ArrowDown')) return;
      e.preventDefault();
      w.sel = i;
      // The focus comes back into the same field of the moved row.
      if (deplacer(e.key === 'ArrowUp' ? -1 : 1)) {
        fenetre.montrer(w.sel);
        const cible = w.document.querySelector(`#paires > tr[data-i="${w.sel}"] [data-champ="${cle}"]`);
        if (cible) cible.focus();
      }
    },
  });
  // A text area's text is its value, not an attribute.
  champ.value = String(p[cle] ?? '');
  return champ;
}

function caseFixe(p, i, cle, etiquette) {
  return el('input', {
    type: 'checkbox',
    'data-champ': cle,
    // Callers mark their labels aTraduire.
    'aria-label': trad(etiquette, i + 1),
    checked: !!p[cle],
    onchange: (e) => {
      paires()[i][cle] = e.target.checked;
      change();
    },
    onfocus: () => selectionner(i),
  });
}

// Handlers reach the pair through the model at the time of the event: the editor base may
// have put a new model in place since the row was drawn.
function ligne(p, i) {
  return el(
    'tr',
    { 'data-i': i, class: i === w.sel ? 'sel' : false },
    el('td', {
      class: 'n',
      texte: i + 1,
      title: trad('Choisir cette ligne'),
      'aria-hidden': 'true',
      onclick: () => {
        w.sel = i;
        dessiner();
      },
    }),
    el('td', { class: 'fixe' }, caseFixe(p, i, 'gfixe', aTraduire('Gauche fixe {0}'))),
    el('td', {}, champTexte(p, i, 'g', aTraduire('Élément de gauche {0}'))),
    el('td', {}, champTexte(p, i, 'd', aTraduire('Élément de droite {0}'))),
    el('td', { class: 'fixe' }, caseFixe(p, i, 'dfixe', aTraduire('Droite fixe {0}'))),
  );
}

// A drawn row shows pair i: only the fields whose value differs are written, and only they
// are fitted again (each fitting reads the layout).
function majLigne(tr, i) {
  const p = paires()[i];
  tr.classList.toggle('sel', i === w.sel);
  for (const champ of tr.querySelectorAll('[data-champ]')) {
    const cle = champ.getAttribute('data-champ');
    if (champ.type === 'checkbox') {
      champ.checked = !!p[cle];
    } else if (champ.value !== String(p[cle] ?? '')) {
      champ.value = String(p[cle] ?? '');
      ajusterHauteur(champ);
    }
  }
}

// Only the rows near the view of a long list are drawn; each drawn field fits its text.
const fenetre = fenetreLignes({
  corps: 'paires',
  nombre: () => paires().length,
  rangee: (i) => ligne(paires()[i], i),
  majRangee: majLigne,
  colonnes: 5,
  apresAjout: (lignes) => {
    for (const tr of lignes) for (const champ of tr.querySelectorAll('textarea')) ajusterHauteur(champ);
  },
});

// The select, the help line and the column titles follow the model's variant.
function suivreFormat() {
  const format = VALEURS.includes(w.M.format) ? w.M.format : 'liste';
  const choix = $('format');
  if (choix) choix.value = format;
  const aide = $('aide-format');
  // FORMATS marks its help texts aTraduire.
  if (aide) aide.textContent = trad(FORMATS.find((f) => f[0] === format)[2]);
  const tri = TRI.includes(format);
  const g = $('col-g');
  const d = $('col-d');
  if (g) g.textContent = trad(tri ? 'Catégorie (gauche)' : 'Éléments de gauche (questions)');
  if (d) d.textContent = trad(tri ? 'Élément à classer (droite)' : 'Éléments de droite (réponses)');
}

function dessiner() {
  if (!w.M) return;
  const corps = $('paires');
  if (corps) {
    fenetre.dessiner();
  }
  suivreFormat();
  w.majStatut();
}

function avantDessin() {
  w.sel = -1;
  if (!Array.isArray(w.M.paires)) w.M.paires = [];
  if (!w.M.paires.length) w.M.paires.push(paireVide());
  if (!VALEURS.includes(w.M.format)) w.M.format = 'liste';
}

function statut() {
  return trad('{0} paire(s)', paires().length);
}

// The engine's check over the model as it will be saved, the same a package and a unit run.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad });

// A drop-down list cannot draw a picture: its page names them. Said once in the window's
// life, after the first such page is made.
let listesDitesImages = false;
async function apresCreer() {
  if (listesDitesImages || w.M.format !== 'liste' || !paires().some((p) => /<img\b/i.test(String(p.d ?? '')))) return;
  listesDitesImages = true;
  await informer(trad("Les listes déroulantes ne peuvent pas montrer d'image : chaque image y est nommée par son texte de remplacement, sinon par le nom de son fichier. Le format « Glisser-déposer » montre les images elles-mêmes."));
}

function surClic(id, action) {
  const b = $(id);
  if (b) b.addEventListener('click', action);
}

function initPage() {
  const choix = $('format');
  if (choix) {
    // FORMATS marks its labels aTraduire.
    choix.replaceChildren(...FORMATS.map(([v, libelle]) => el('option', { value: v, texte: trad(libelle) })));
    choix.addEventListener('change', () => {
      w.M.format = choix.value;
      suivreFormat();
      w.marquer();
    });
  }
  surClic('b-ajout', ajouter);
  surClic('b-suppr', supprimer);
  surClic('b-monter', () => deplacer(-1));
  surClic('b-descendre', () => deplacer(1));
  if (typeof w.initPapier === 'function') {
    w.initPapier({
      versionsB: trad('Deux (A/B, paires mélangées)'),
      memoire: 'fusionner',
      construire: (n) => printVersions(w.M, n, Math.random, { T: trad }),
    });
  }
}

Object.assign(w, {
  TYPE: 'jmatch',
  NOM: 'VMatch',
  sel: -1,
  dessiner,
  statut,
  avantDessin,
  apresFormat: suivreFormat,
  verifierAvantCreer,
  apresCreer,
  initPage,
});
