// The VMap editor page's own script (editeur-jmm.js): a picture, rectangular zones drawn on
// it with the mouse, a label per zone, and the page mode. The page works on zones; the pairs
// of the stored model are made from them before every save, copy, preview and page.
import { w, trad, aTraduire, informer } from '../../editeur/page.js';
import { lirePaires, pairesSuivies } from '../../moteur/jmm/carte.js';
import { zones, image, largeur, imageChargee, zoneCentrale } from './zones.js';
import { dessinerVue, dessinerBoites, brancherSouris } from './vue.js';
import { dessinerListe, marquerSelection, focaliserEtiquette } from './liste.js';
import { choisirImage, chargerImage, retrouver, oublierImages } from './image.js';
import { imageAnnotee } from './annotee.js';
import { printVersions } from '../../moteur/jmm/papier.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jmm/verifier.js';

const MODES = ['jmm', 'jhs', 'jct'];
const $ = (id) => w.document.getElementById(id);

const AIDES = {
  jhs: aTraduire("Mode hotspot : les élèves cliqueront sur la zone de l'image correspondant à l'étiquette affichée sous l'image. "),
  jct: aTraduire("Mode clavier : les zones de l'image portent un numéro et les élèves tapent l'étiquette de chaque zone dans les cases numérotées sous l'image. "),
  jmm: aTraduire('Les élèves déplaceront chaque étiquette sur la bonne zone. '),
};
const AIDE_SOURIS = aTraduire(
  'Cliquez sur une zone pour la sélectionner, déplacez-la avec la souris, ou agrandissez-la par le coin. La touche Suppr retire la zone choisie.');

const mode = () => (MODES.includes(w.M?.format) ? w.M.format : 'jmm');

function majAide() {
  const aide = $('aide-jmm');
  // AIDES and AIDE_SOURIS are marked aTraduire.
  if (aide) aide.textContent = trad(AIDES[mode()]) + trad(AIDE_SOURIS);
}

function change() {
  w.marquer();
  w.majStatut();
}

const actionsListe = {
  choisir(k, focaliser) {
    if (w.sel !== k) {
      w.sel = k;
      dessinerBoites();
      marquerSelection();
    }
    if (focaliser) focaliserEtiquette(k);
  },
  etiquette(k, texte) {
    zones()[k].label = texte;
    w.marquer();
    dessinerBoites();
  },
  coordonnee(k, c, texte) {
    const v = Math.round(Number(texte));
    zones()[k][c] = Number.isFinite(v) ? v : 0;
    w.marquer();
    dessinerBoites();
  },
  supprimer(k) {
    supprimerZone(k);
  },
};

function dessiner() {
  if (!w.M) return;
  retrouver(image());
  if (w.sel >= zones().length) w.sel = -1;
  // The list measures its place: before the boxes go in, so that it does not lay them out too.
  dessinerListe(actionsListe);
  dessinerVue();
  majAide();
  const select = $('mode');
  if (select) select.value = mode();
}

function supprimerZone(k) {
  if (k < 0 || k >= zones().length) return;
  zones().splice(k, 1);
  w.sel = -1;
  change();
  dessiner();
}

function ajouterZone() {
  if (!imageChargee() || !largeur()) {
    informer(trad("Choisissez d'abord une image."));
    return;
  }
  zones().push(zoneCentrale());
  w.sel = zones().length - 1;
  change();
  dessiner();
  focaliserEtiquette(w.sel);
}

const actionsSouris = {
  // A snapshot still pending is taken now: one taken while the pointer moves would hold a
  // zone half drawn, and undo would bring that back.
  debut() {
    if (w.HIST && w.HIST.minuteur !== null && typeof w.histFixer === 'function') w.histFixer();
  },
  choisir() {
    dessinerBoites();
    marquerSelection();
  },
  fin(geste, k) {
    if (geste === 'rien') {
      dessinerBoites();
      return;
    }
    change();
    dessiner();
    if (geste === 'dessin') focaliserEtiquette(k);
  },
};

async function nouvelleImage() {
  const img = await choisirImage();
  if (!img) return;
  const ancienne = image();
  if (zones().length && ancienne && ancienne.w && ancienne.h && (ancienne.w !== img.w || ancienne.h !== img.h)) {
    await informer(trad("La nouvelle image n'a pas la même taille que l'ancienne : vérifiez la position des zones."));
  }
  w.M.jmmImage = img;
  change();
  dessiner();
}

// The button used may have gone with the empty view (or the closed "⋯" menu): the keyboard
// is not left on the page body but on that button if still shown, else on adding a zone.
function reprendreFocus(bouton) {
  const d = w.document;
  const actif = d.activeElement;
  if (actif && actif !== d.body && actif.getClientRects().length) return;
  const cible = bouton && bouton.getClientRects().length ? bouton : $('b-ajout-zone');
  if (cible) cible.focus();
}

// A picture known by name only is read from beside the exercise.
async function chargerSiBesoin() {
  const img = image();
  if (!img || img.dataUrl || !String(img.nom ?? '').trim()) return;
  const modele = w.M;
  if (await chargerImage(w.chemin, img)) {
    if (w.M === modele) dessiner();
    return;
  }
  if (w.M !== modele) return;
  await informer(trad("L'image « {0} » est introuvable à côté du fichier.\nUtilisez « Choisir l'image… » pour la remplacer.", img.nom));
}

function avantDessin() {
  w.sel = -1;
  oublierImages();
  if (!Array.isArray(w.M.zones)) {
    const lu = lirePaires(w.M.paires, w.M.jmmImage);
    w.M.zones = lu.zones;
    if (lu.image) w.M.jmmImage = lu.image;
  }
  chargerSiBesoin();
}

// Made before every preview: only the zones changed since are written again.
const paires = pairesSuivies();

function avantSauvegarde() {
  if (w.M) w.M.paires = paires(image(), zones());
}

function statut() {
  const img = image();
  const nom = img && String(img.nom ?? '').trim();
  let t = trad('{0} zone(s)', zones().length) + (nom ? trad(' — image {0}', nom) : trad(' — aucune image'));
  if (mode() === 'jhs') t += trad(' — hotspot (clic)');
  if (mode() === 'jct') t += trad(' — clavier (taper)');
  return t;
}

// The engine's check over the model as it will be saved, the same a package and a unit run.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad });

const champTexte = (el) =>
  !!el && (el.tagName === 'TEXTAREA' || el.isContentEditable || (el.tagName === 'INPUT' && !/^(checkbox|radio|button|submit|reset|range|color|file)$/i.test(el.type)));

// Without a picture or a zone a sheet has nothing to show.
function refusPapier() {
  if (!image() || !String(image().nom ?? '').trim()) return trad("Choisissez d'abord une image.");
  if (!zones().length) return trad("Aucune zone n'a été tracée.");
  return null;
}

function initPapier() {
  if (typeof w.initPapier !== 'function') return;
  w.initPapier({
    versionsB: trad('Deux (A/B, numéros des zones réordonnés)'),
    verifier: refusPapier,
    construire: (n) => printVersions(w.M, n, Math.random, { T: trad, annoter: imageAnnotee }),
  });
}

function initPage() {
  // The tool bar's button lives in the "⋯" menu: the empty view offers it too.
  for (const id of ['b-image', 'b-image-vide']) {
    $(id)?.addEventListener('click', () => nouvelleImage().catch((e) => informer(String(e?.message ?? e))).finally(() => reprendreFocus($(id))));
  }
  $('b-ajout-zone')?.addEventListener('click', ajouterZone);
  $('mode')?.addEventListener('change', (e) => {
    w.M.format = e.target.value;
    change();
    majAide();
  });
  $('zoom')?.addEventListener('change', () => dessinerVue());
  w.addEventListener('resize', () => {
    if (Number($('zoom')?.value || 0) === 0) dessinerVue();
  });
  w.document.addEventListener('keydown', (e) => {
    if (e.key !== 'Delete' || e.defaultPrevented) return;
    if (champTexte(w.document.activeElement) || w.sel < 0) return;
    e.preventDefault();
    supprimerZone(w.sel);
  });
  brancherSouris(actionsSouris);
  initPapier();
}

Object.assign(w, {
  TYPE: 'jmm',
  NOM: 'VMap',
  sel: -1,
  dessiner,
  statut,
  avantDessin,
  avantSauvegarde,
  verifierAvantCreer,
  initPage,
});

