// The VCross editor page's own script (editeur-jcross.js): the page contract's constants
// and hooks, published before the editor base loads; the base does the document's life cycle.
import { w, trad, aTraduire, hp, informer, demander } from '../../editeur/page.js';
import { grilleVide, recadrer, analyser } from '../../moteur/jcross/grille.js';
import { dessinerGrille, basculerSens, majBoutonSens, sens } from './grille.js';
import { dessinerIndices } from './indices.js';
import { printVersions } from '../../moteur/jcross/papier.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jcross/verifier.js';
import { lireMots, texteMots, grilleGeneree } from './mots.js';

const FORMATS = [
  ['standard', aTraduire('Mots croisés'), aTraduire("Mots croisés classiques : l'élève remplit la grille à l'aide des définitions.")],
  ['motsmeles', aTraduire('Mots mêlés : liste des mots à trouver'),
    aTraduire("Mots mêlés : les mots de la grille sont cachés dans un carré de lettres (tiré au hasard à chaque ouverture). L'élève voit la liste des mots et glisse de la première à la dernière lettre de chaque mot. Chaîne 1 de l'onglet Personnalisé : 1 = mots aussi à l'envers (plus difficile).")],
  ['motsmelesdef', aTraduire('Mots mêlés : définitions seulement'),
    aTraduire("Mots mêlés plus difficiles : l'élève ne voit que les définitions (ou la traduction) et doit trouver lui-même les mots cachés. Le mot apparaît à côté de sa définition quand il est trouvé.")],
];
const DELAI_INDICES = 200;
let minuterie = null;

const $id = (id) => w.document.getElementById(id);
const motsDeLaGrille = () => {
  const { horiz, vert } = analyser(recadrer(w.M.grille));
  return [...horiz, ...vert];
};

function rafraichir() {
  minuterie = null;
  dessinerIndices(actions, { garder: true });
  w.majStatut();
}

const actions = {
  change() {
    w.marquer();
    if (minuterie !== null) clearTimeout(minuterie);
    minuterie = setTimeout(rafraichir, DELAI_INDICES);
  },
  changeIndice() {
    w.marquer();
  },
};

function dessiner() {
  if (!w.M) return;
  const lignes = w.M.grille.length;
  $id('n-lignes').value = String(lignes);
  $id('n-colonnes').value = String(lignes ? w.M.grille[0].length : 0);
  dessinerGrille(w.M.grille, actions);
  // The cells changed (an undo, a redo) are laid out before the panel, each part on its own.
  void $id('grille')?.offsetHeight;
  dessinerIndices(actions, { garder: true });
  w.majStatut();
}

function suivreFormat() {
  const choix = FORMATS.find((f) => f[0] === w.M.format) || FORMATS[0];
  $id('format').value = choix[0];
  // FORMATS marks its help texts aTraduire.
  $id('aide-format').textContent = trad(choix[2]);
}

function avantDessin() {
  if (!FORMATS.some((f) => f[0] === w.M.format)) w.M.format = 'standard';
  if (!Array.isArray(w.M.grille) || !w.M.grille.length) w.M.grille = grilleVide(15, 15);
  if (!w.M.indices) w.M.indices = {};
  if (!Array.isArray(w.M.horsGrille)) w.M.horsGrille = [];
  suivreFormat();
  $id('reperes').checked = !!w.M.reperes;
  $id('mots').value = texteMots(w.M);
}

function statut() {
  if (!w.M) return '';
  const lignes = w.M.grille.length;
  const colonnes = lignes ? w.M.grille[0].length : 0;
  let t = trad('{0} × {1} cases, {2} mot(s)', lignes, colonnes, motsDeLaGrille().length);
  if ((w.M.horsGrille || []).length) t += ' ' + trad('(+ {0} hors grille)', w.M.horsGrille.length);
  return t;
}

// The engine's check over the model as it will be saved, the same a package and a unit run.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad });

function refuserApercu() {
  if (motsDeLaGrille().length) return null;
  return trad(
    "La grille est vide : l'aperçu n'aurait rien à montrer. Écrivez des mots dans « Mots à placer », puis cliquez sur « Générer la grille automatiquement » (ou écrivez les lettres à la main dans la grille).",
  );
}

const borne = (v) => {
  const n = parseInt(v, 10);
  return Math.max(3, Math.min(40, Number.isNaN(n) ? 15 : n));
};

function appliquerTaille() {
  const lignes = borne($id('n-lignes').value);
  const colonnes = borne($id('n-colonnes').value);
  const ancienne = w.M.grille;
  w.M.grille = grilleVide(lignes, colonnes).map((l, r) => l.map((_, c) => (ancienne[r] && ancienne[r][c]) || ''));
  w.marquer();
  dessiner();
}

async function viderGrille() {
  if (!(await demander(trad('Vider toute la grille ?')))) return;
  w.M.grille = w.M.grille.map((l) => l.map(() => ''));
  w.M.horsGrille = [];
  w.marquer();
  dessiner();
}

async function generer() {
  const { mots, indices } = lireMots($id('mots').value);
  if (mots.length < 2) {
    await informer(trad('Saisissez au moins deux mots (un par ligne).'));
    return;
  }
  if (w.M.grille.some((l) => l.some((v) => v !== ''))) {
    if (!(await demander(trad('La grille actuelle sera remplacée. Continuer ?')))) return;
  }
  const { grille, ecartes } = grilleGeneree(mots);
  w.M.grille = grille;
  w.M.indices = { ...(w.M.indices || {}), ...indices };
  w.M.horsGrille = ecartes;
  w.marquer();
  dessiner();
  if (ecartes.length) {
    await informer(
      trad("Ces mots n'ont pas pu être croisés avec les autres :\n{0}\n\nVous pouvez les placer à la main dans la grille.", ecartes.join(', ')) +
        '\n' + trad('Dans les mots mêlés, ils seront quand même cachés dans la grille.'),
    );
  }
}

function surClic(id, action) {
  const b = $id(id);
  if (b) b.addEventListener('click', () => action());
}

function initPage() {
  const select = $id('format');
  for (const [valeur, libelle] of FORMATS) {
    const o = w.document.createElement('option');
    o.value = valeur;
    // FORMATS marks its labels aTraduire.
    o.textContent = trad(libelle);
    select.append(o);
  }
  select.addEventListener('change', () => {
    w.M.format = select.value;
    suivreFormat();
    w.marquer();
  });
  $id('reperes').addEventListener('change', () => {
    w.M.reperes = $id('reperes').checked;
    w.marquer();
  });
  surClic('b-taille', appliquerTaille);
  surClic('b-sens', basculerSens);
  surClic('b-vider', viderGrille);
  surClic('b-generer', generer);
  sens.bas = false;
  majBoutonSens();
  if (typeof w.initPapier === 'function') {
    w.initPapier({
      versionsB: trad('Deux (A/B)'),
      memoire: 'fusionner',
      construire: (n) => printVersions(w.M, n, Math.random, { T: trad }),
    });
  }
}

Object.assign(w, {
  TYPE: 'jcross',
  NOM: 'VCross',
  dessiner,
  statut,
  avantDessin,
  apresFormat: suivreFormat,
  verifierAvantCreer,
  refuserApercu,
  initPage,
});
