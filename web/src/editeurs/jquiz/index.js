// The VQuiz editor page's own script (editeur-jquiz.js): the page contract's constants and
// hooks, published before the editor base loads; the base does the document's life cycle.
import { w, trad } from '../../editeur/page.js';
import { noterCurseur, replacerCurseur } from '../../editeur/curseur.js';
import { montrerEntier } from '../../editeur/champ-visible.js';
import { el, apresPauseFrappe } from '../dom.js';
import { ouvrirEcoute } from '../ecoute.js';
import { dessinerListe, brancherClavierListe, majResume } from './liste.js';
import { corpsQuestion, champPoids, listeVerification, majVerification, reponseEditeur } from './detail.js';
import { phrasesDuQuiz } from './oral.js';
import { printVersions } from '../../moteur/jquiz/papier.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jquiz/verifier.js';

const questions = () => (w.M && Array.isArray(w.M.questions) ? w.M.questions : []);
const courante = () => questions()[w.sel];
const borner = () => {
  w.sel = Math.max(0, Math.min(questions().length - 1, Number(w.sel) || 0));
};

function questionEditeur() {
  return {
    texte: '', indice: '', categorie: '', poids: '100', fixe: false, type: '1', toutSelectionner: true,
    reponses: [reponseEditeur(), reponseEditeur(), reponseEditeur(), reponseEditeur()],
  };
}

function change() {
  w.marquer();
  w.majStatut();
}

const actionsListe = {
  choisir(i, depuisListe) {
    w.sel = i;
    dessiner(depuisListe);
  },
  deplacer: (pas) => deplacer(pas, true),
};

// The row's summary follows the question's text once typing pauses.
const apresPause = apresPauseFrappe();
function majResumeApresPause(i) {
  apresPause(() => {
    // Row i shows question i, whatever moved meanwhile.
    const q = questions()[i];
    if (q) majResume(i, q.texte);
  });
}

const actionsDetail = {
  change,
  changeTexte() {
    majResumeApresPause(w.sel);
    change();
  },
  changeType() {
    change();
    redessinerDetail();
  },
  ajouterReponse() {
    courante().reponses.push(reponseEditeur());
    change();
    redessinerDetail();
  },
  retirerReponse() {
    const r = courante().reponses;
    if (r.length <= 1) return;
    r.pop();
    change();
    redessinerDetail();
  },
};

// The question's form is drawn anew from a control of its own: the teacher stays on that
// control (a key held on "+ Réponse" adds one answer a press; arrows browse the types).
// The control keeps its place on screen only if the rows above it did not grow: it is scrolled
// back into view (clear of the tool bar, by the work area's scroll space).
function redessinerDetail() {
  const curseur = noterCurseur();
  dessiner();
  replacerCurseur(curseur);
  const actif = w.document.activeElement;
  if (actif && actif !== w.document.body) montrerEntier(actif);
}

function dessinerProprietes(q) {
  const props = w.document.getElementById('props');
  if (!props) return false;
  props.textContent = '';
  props.append(
    el('h3', { texte: trad('Question {0}', w.sel + 1) }),
    champPoids(q, actionsDetail),
    el('h3', { texte: trad('Vérification') }),
    listeVerification(q),
  );
  return true;
}

function dessiner(depuisListe) {
  if (!w.M) return;
  borner();
  const q = courante();
  dessinerListe(questions(), w.sel, actionsListe, !!depuisListe);
  const detail = w.document.getElementById('detail');
  const dansPanneau = dessinerProprietes(q);
  if (detail) {
    detail.textContent = '';
    detail.append(...corpsQuestion(q, actionsDetail, !dansPanneau).filter(Boolean));
    if (!dansPanneau) detail.append(el('h3', { texte: trad('Vérification') }), listeVerification(q));
  }
  w.majStatut();
}

function majProprietes() {
  const q = w.M && courante();
  const liste = w.document.getElementById('verif-q');
  if (q && liste) majVerification(liste, q);
}

function deplacer(pas, depuisListe) {
  const liste = questions();
  const i = w.sel;
  const j = i + pas;
  if (j < 0 || j >= liste.length) return;
  [liste[i], liste[j]] = [liste[j], liste[i]];
  w.sel = j;
  w.marquer();
  dessiner(depuisListe);
}

function ajouterQuestion() {
  questions().splice(w.sel + 1, 0, questionEditeur());
  w.sel += 1;
  w.marquer();
  dessiner();
}

function supprimerQuestion() {
  const liste = questions();
  if (liste.length <= 1) return;
  liste.splice(w.sel, 1);
  borner();
  w.marquer();
  dessiner();
}

function statut() {
  const n = questions().length;
  const son = w.M && w.M.son && w.M.son.actif ? ' · 🎧' : '';
  return trad('{0} question(s)', n) + son;
}

function avantDessin() {
  if (!Array.isArray(w.M.questions)) w.M.questions = [];
  if (!w.M.questions.length) w.M.questions.push(questionEditeur());
  w.sel = 0;
}

// The engine's check over the model as it will be saved, the same a package and a unit run.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad });

function surClic(id, action) {
  const b = w.document.getElementById(id);
  if (b) b.addEventListener('click', action);
}

// The oral window's script defines ouvrirOral; until it is there the button stays hidden.
function brancherOral() {
  const b = w.document.getElementById('t-oral');
  if (!b) return;
  const disponible = () => typeof w.ouvrirOral === 'function';
  b.hidden = !disponible();
  b.addEventListener('click', () => {
    if (disponible()) w.ouvrirOral(phrasesOral());
  });
}

function initPage() {
  surClic('b-ajout', ajouterQuestion);
  surClic('b-suppr', supprimerQuestion);
  surClic('b-monter', () => deplacer(-1));
  surClic('b-descendre', () => deplacer(1));
  surClic('b-ecoute', () => ouvrirEcoute());
  brancherClavierListe(() => questions().length, actionsListe);
  brancherOral();
  if (typeof w.initPapier === 'function') {
    w.initPapier({
      versionsB: trad('Deux (A/B, questions et propositions réordonnées)'),
      qcm: true,
      construire: (n) => printVersions(w.M, n, Math.random, { T: trad }),
    });
  }
}

function phrasesOral() {
  return phrasesDuQuiz(w.M);
}

Object.assign(w, {
  TYPE: 'jquiz',
  NOM: 'VQuiz',
  sel: 0,
  dessiner: () => dessiner(false),
  statut,
  avantDessin,
  verifierAvantCreer,
  majProprietes,
  initPage,
  phrasesOral,
});
