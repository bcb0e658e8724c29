// The VLine editor page's own script (editeur-jtl.js): the page contract's constants and
// hooks, published before the editor base loads; the base does the document's life cycle,
// and its "creer" sets the page mode asked by the button or the menu.
import { w, trad, demander as question } from '../../editeur/page.js';
import { ouvrirEcoute } from '../ecoute.js';
import { dessinerTable, ajouterEvenement, evenementVide } from './table.js';
import { printVersions, evenementsGardes } from '../../moteur/jtl/papier.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jtl/verifier.js';

const OPTIONS_QUESTION = { titre: 'VLine', sansIcone: true };

const evenements = () => (w.M && Array.isArray(w.M.evenements) ? w.M.evenements : []);
const ecouteActive = () => !!(w.M && w.M.son && w.M.son.actif);

function dessiner() {
  if (!w.M) return;
  dessinerTable(dessiner);
  w.majStatut();
}

function avantDessin() {
  if (!Array.isArray(w.M.evenements)) w.M.evenements = [];
  if (!w.M.evenements.length) w.M.evenements.push(evenementVide());
}

// The page never shows the reading text and the listening document together.
function avantSauvegarde() {
  const M = w.M;
  if (M && ecouteActive() && M.lecture && M.lecture.actif) M.lecture.actif = false;
}

function statut() {
  const M = w.M || {};
  return trad('{0} événement(s)', evenements().length) +
    (M.format === 'exercice' ? ' — ' + trad('exercice') : '') +
    (ecouteActive() ? ' · 🎧' : '');
}

// The engine's check over the model as it will be saved, the same a package and a unit run;
// the editor base has already set `format` to the mode asked for.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad });

// A package is made in the saved format: the discovery one is read, not scored.
function noteScorm() {
  const M = w.M || {};
  return M.format === 'exercice' ? null
    : trad("Cette frise est en mode découverte : ses cartes sont déjà dans l'ordre, la plateforme l'enregistre comme lue, sans note. Pour une frise notée, créez d'abord la page en exercice.");
}

async function demander(texte, options) {
  return question(texte, options);
}

function ouvrirEcouteFrise() {
  ouvrirEcoute(null, {
    texteActif: trad('Activer (document audio écouté avant les cartes)'),
    audioOuLecture: () => demander(
      trad('Un texte de lecture est actif. Travailler avec l’audio ? (le texte de lecture sera désactivé)'),
      { ...OPTIONS_QUESTION, defautOui: true }),
  });
}

// Ticking the reading text in the configuration dialog while listening is on.
function brancherLectureConfig() {
  const cle = w.document.getElementById('f-m-lecture_actif');
  if (!cle) return;
  cle.addEventListener('change', async () => {
    if (!cle.checked || !ecouteActive()) return;
    const oui = await demander(
      trad('Un document audio est actif. Travailler avec le texte de lecture ? (l’audio sera désactivé)'), OPTIONS_QUESTION);
    if (oui) {
      w.M.son.actif = false;
      w.marquer();
      w.majStatut();
    } else {
      cle.checked = false;
    }
  });
}

function surClic(id, action) {
  const b = w.document.getElementById(id);
  if (b) b.addEventListener('click', action);
}

function initPage() {
  surClic('b-ajout', () => ajouterEvenement(dessiner));
  surClic('b-ecoute', ouvrirEcouteFrise);
  brancherLectureConfig();
  // The worksheet button shows once the worksheet dialog is part of the page.
  if (typeof w.initPapier === 'function') {
    w.initPapier({
      versionsB: trad('Deux (A/B, cartes dans un autre ordre)'),
      verifier: () => (evenementsGardes(w.M).length ? null
        : trad('La frise est vide : ajoutez au moins un événement avant de faire une fiche.')),
      verifierApercu: true,
      verifierAvantFermeture: true,
      construire: (n) => printVersions(w.M, n, Math.random, { T: trad }),
    });
  }
}

Object.assign(w, {
  TYPE: 'jtl',
  NOM: 'VLine',
  dessiner,
  statut,
  avantDessin,
  avantSauvegarde,
  verifierAvantCreer,
  noteScorm,
  initPage,
});
