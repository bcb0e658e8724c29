// The view: the picture at the chosen scale with the zone boxes over it, and the mouse work
// that draws, moves and resizes the zones.
import { w } from '../../editeur/page.js';
import { el } from '../dom.js';
import { zones, image, largeur, hauteur, imageChargee, pointImage, ordonner } from './zones.js';

const $ = (id) => w.document.getElementById(id);
let echelle = 1;
export const echelleCourante = () => echelle;

// The zoom's value, or for "fit" the smaller of 1 and what the view's width allows.
function calculerEchelle() {
  const zoom = Number($('zoom')?.value || 0);
  if (zoom > 0) return zoom;
  const W = largeur();
  if (!W) return 1;
  const vue = $('vue');
  return Math.min(1, ((vue ? vue.clientWidth : 0) - 30) / W) || 1;
}

const texteTag = (z, k) => String(k + 1) + (String(z.label ?? '').trim() ? ' · ' + z.label : '');

// What each drawn box shows, so that a drawing changes only the boxes whose zone, number,
// selection or scale moved: an undo or a drag on a map of thousands of zones stays quick.
// Compared field by field: no text is made for the thousands of boxes an undo leaves as they are.
const montre = new WeakMap();
const CHAMPS_MONTRES = ['x', 'y', 'l', 'h', 'echelle', 'choisie', 'label', 'reste'];

// The widest text a tag may have: what the picture leaves on the right of its box, with its
// group's 8 px margin, less the tag's 12 px of padding and 2 px to spare; else the group's edge
// would cut the tag off.
const resteADroite = (x) => Math.max(0, (largeur() - x) * echelle - 6);

function majBoite(boite, z, k) {
  const choisie = k === w.sel;
  const x = Math.min(z.x1, z.x2);
  const y = Math.min(z.y1, z.y2);
  const etat = { x, y, l: Math.abs(z.x2 - z.x1), h: Math.abs(z.y2 - z.y1), echelle, choisie, label: z.label, reste: resteADroite(x) };
  const avant = montre.get(boite);
  if (avant && CHAMPS_MONTRES.every((c) => avant[c] === etat[c])) return;
  montre.set(boite, etat);
  const tag = texteTag(z, k);
  boite.className = 'zone-boite' + (choisie ? ' sel' : '');
  const etiquette = boite.querySelector('.zone-tag');
  etiquette.textContent = tag;
  etiquette.style.maxWidth = `min(14em, ${etat.reste}px)`;
  const poignee = boite.querySelector('.poignee');
  if (choisie && !poignee) boite.append(el('span', { class: 'poignee', 'data-k': String(k) }));
  if (!choisie && poignee) poignee.remove();
  Object.assign(boite.style, {
    marginLeft: x * echelle + 'px',
    marginTop: y * echelle + 'px',
    width: Math.abs(z.x2 - z.x1) * echelle + 'px',
    height: Math.abs(z.y2 - z.y1) * echelle + 'px',
  });
}

// Boxes made in one go: beyond, the rest come in later tasks, so that a map of thousands of
// zones shows and answers at once instead of holding the page while they are all laid out.
export const TRANCHE_BOITES = 400;
let suite = null;

function arreterSuite() {
  if (suite) w.cancelAnimationFrame(suite);
  suite = null;
}

// The boxes go in groups of TRANCHE_BOITES, each group a grid of its own (see the style sheet):
// a box that changes lays out its own group alone, and a slice added lays out no group before it.
const groupes = () => $('scene').getElementsByClassName('calque-zones');

function groupe(g) {
  const liste = groupes();
  while (liste.length <= g) $('scene').append(el('div', { class: 'calque-zones' }));
  return liste[g];
}

// Boxes for zones [debut, debut + TRANCHE_BOITES), then the next ones after a frame.
function ajouterBoites(debut) {
  const liste = zones();
  const fin = Math.min(liste.length, debut + TRANCHE_BOITES);
  let g = -1;
  let nouvelles = null;
  const poser = () => nouvelles && groupe(g).append(nouvelles);
  for (let k = debut; k < fin; k++) {
    if (Math.floor(k / TRANCHE_BOITES) !== g) {
      poser();
      g = Math.floor(k / TRANCHE_BOITES);
      nouvelles = w.document.createDocumentFragment();
    }
    const boite = el('div', { class: 'zone-boite', id: 'zone-' + k, 'data-k': String(k) },
      el('span', { class: 'zone-tag', 'data-k': String(k) }));
    majBoite(boite, liste[k], k);
    nouvelles.append(boite);
  }
  poser();
  if (fin < liste.length) {
    suite = w.requestAnimationFrame(() => {
      suite = null;
      ajouterBoites(fin);
    });
  }
}

// Box k stands for zone k: boxes are kept by number, added or removed at the end.
export function dessinerBoites() {
  const scene = $('scene');
  if (!scene) return;
  arreterSuite();
  const boites = [...scene.querySelectorAll('.zone-boite')];
  const liste = zones();
  for (const b of boites.splice(liste.length)) b.remove();
  const n = Math.ceil(liste.length / TRANCHE_BOITES);
  for (const v of [...groupes()].slice(n)) v.remove();
  // Every group there before the first box: a group that comes is repainted whole.
  if (n) groupe(n - 1);
  // The selected box lies over all the others, but its group holds its painting: that group
  // goes over the other groups.
  const choisi = w.sel >= 0 ? Math.floor(w.sel / TRANCHE_BOITES) : -1;
  [...groupes()].forEach((g, i) => g.classList.toggle('choisie', i === choisi));
  boites.forEach((b, k) => majBoite(b, liste[k], k));
  ajouterBoites(boites.length);
}

export function dessinerVue() {
  const img = image();
  const avecImage = imageChargee();
  $('vide-jmm').hidden = avecImage;
  $('scene').hidden = !avecImage;
  const taille = $('taille-image');
  if (taille) taille.textContent = img && img.w && img.h ? `${img.w} × ${img.h} px` : '';
  if (!avecImage) return;
  echelle = calculerEchelle();
  const photo = $('img-carte');
  if (photo.getAttribute('src') !== img.dataUrl) photo.setAttribute('src', img.dataUrl);
  photo.alt = img.nom || '';
  photo.style.width = largeur() ? largeur() * echelle + 'px' : '';
  photo.style.height = hauteur() ? hauteur() * echelle + 'px' : '';
  dessinerBoites();
}

// actions: { debut(), choisir(k), fin(geste, k) } — debut before the model changes, fin once
// a drawing, move or resize is released.
export function brancherSouris(actions) {
  const scene = $('scene');
  let geste = null;
  const point = (e) => {
    const r = $('img-carte').getBoundingClientRect();
    return pointImage(e.clientX - r.left, e.clientY - r.top, echelle);
  };
  scene.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || geste || !imageChargee()) return;
    e.preventDefault();
    actions.debut();
    const p = point(e);
    const k = Number(e.target.dataset?.k);
    if (e.target.classList.contains('poignee')) {
      geste = { sorte: 'taille', k };
    } else if (!Number.isNaN(k) && e.target.dataset.k !== undefined) {
      const z = ordonner(zones()[k]);
      geste = { sorte: 'deplacement', k, dx: p.x - z.x1, dy: p.y - z.y1, lz: z.x2 - z.x1, hz: z.y2 - z.y1 };
    } else {
      zones().push({ x1: p.x, y1: p.y, x2: p.x, y2: p.y, label: '' });
      geste = { sorte: 'dessin', k: zones().length - 1 };
    }
    w.sel = geste.k;
    actions.choisir(geste.k);
    try { scene.setPointerCapture(e.pointerId); } catch { /* the pointer is gone already */ }
  });
  scene.addEventListener('pointermove', (e) => {
    if (!geste) return;
    const p = point(e);
    const z = zones()[geste.k];
    if (geste.sorte === 'dessin') Object.assign(z, { x2: p.x, y2: p.y });
    if (geste.sorte === 'deplacement') {
      const x1 = Math.max(0, Math.min(largeur() - geste.lz, p.x - geste.dx));
      const y1 = Math.max(0, Math.min(hauteur() - geste.hz, p.y - geste.dy));
      Object.assign(z, { x1, y1, x2: x1 + geste.lz, y2: y1 + geste.hz });
    }
    if (geste.sorte === 'taille') Object.assign(z, { x2: Math.max(p.x, z.x1 + 4), y2: Math.max(p.y, z.y1 + 4) });
    dessinerBoites();
  });
  const finir = () => {
    if (!geste) return;
    const g = geste;
    geste = null;
    const z = zones()[g.k];
    if (z) ordonner(z);
    if (g.sorte === 'dessin' && z && (z.x2 - z.x1 < 5 || z.y2 - z.y1 < 5)) {
      zones().splice(g.k, 1);
      w.sel = -1;
      actions.fin('rien', -1);
      return;
    }
    actions.fin(g.sorte, g.k);
  };
  scene.addEventListener('pointerup', finir);
  scene.addEventListener('pointercancel', finir);
}
