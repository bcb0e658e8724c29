// Undo and redo: snapshots of the whole model, taken 600 ms after the last of a run of
// changes, so that one step takes back a burst of typing as well as a deleted question. The
// snapshot is written a slice at a time, and started again if the model changes meanwhile.
import { w, trad, crochet, afficherEtat } from './page.js';
import { compteurs, majStatut, majTitreFenetre, modeleRemplace, montrerTitre } from './document.js';
import { nouveauxGros, prendre, prendreAvecPlan, prendreEnTranches, relire, relireEnTranches } from './instantanes.js';
import { secoursAnnuler, secoursEnRestauration } from './secours.js';
import { noterCurseur, replacerCurseur } from './curseur.js';

export const DELAI_INSTANTANE = 600;

// The current state plus 100 steps back.
export const HIST = {
  pile: [],
  refaire: [],
  minuteur: null,
  enCours: false,
  gros: new Map(),
  max: 101,
  // The state as the file holds it (opened or saved), null for an exercise never saved.
  sauve: null,
  // From this length on, a read copy weighs tens of megabytes: the current snapshot is not
  // read ahead, only those the next undo and redo restore (it is, after the next change).
  courantLuJusqua: 4000000,
};
let stock = nouveauxGros();
// Where each snapshot's members lie in its text, for the latest ones: read back in slices.
const plans = new Map();
const PLANS_GARDES = 10;

// `HIST.minuteur` holds this while a snapshot is being written: one is still due.
const EN_TRANCHES = 'tranches';
// Moved on whenever a snapshot being written must be given up.
let tour = 0;

function arreterMinuteur() {
  if (HIST.minuteur !== null && HIST.minuteur !== EN_TRANCHES) clearTimeout(HIST.minuteur);
  HIST.minuteur = null;
  tour++;
}

// The snapshot of the model as it stands, written in slices; given up when a change, an undo
// or anything else arrives between two slices, and started again after the next pause.
async function fixerEnTranches() {
  const n = ++tour;
  HIST.minuteur = EN_TRANCHES;
  const modele = w.M;
  const changements = compteurs.changements;
  const pris = await prendreEnTranches(modele, stock, {
    abandon: () => tour !== n || w.M !== modele || compteurs.changements !== changements,
  });
  if (tour !== n) return;
  if (pris === null) {
    HIST.minuteur = setTimeout(fixerEnTranches, DELAI_INSTANTANE);
    return;
  }
  HIST.minuteur = null;
  empiler(pris);
}

// The snapshots the next undo and redo restore, read back ahead while the teacher does nothing:
// reading a model of thousands of items takes tens of milliseconds that the undo would wait
// for. The current one is read too: after the next change, it is the one an undo restores.
// Each one is read from its own text, never exposed before it is restored, so it is exactly
// the snapshot; short ones are read at once when needed.
const SEUIL_AVANCE = 100000;
const DELAI_AVANCE = 300;
const avance = { lus: new Map(), minuteur: null, tour: 0 };

function arreterAvance() {
  if (avance.minuteur !== null) clearTimeout(avance.minuteur);
  avance.minuteur = null;
  avance.tour++;
}

function prevoirAvance() {
  arreterAvance();
  avance.minuteur = setTimeout(lireEnAvance, DELAI_AVANCE);
}

// Each one read in slices, so that the page answers throughout; a change stops the reading.
async function lireEnAvance() {
  avance.minuteur = null;
  const n = avance.tour;
  const courant = HIST.pile[HIST.pile.length - 1];
  const voulus = [HIST.pile[HIST.pile.length - 2], HIST.refaire[HIST.refaire.length - 1],
    courant !== undefined && courant.length < HIST.courantLuJusqua ? courant : undefined]
    .filter((t) => t !== undefined && t.length >= SEUIL_AVANCE);
  for (const t of avance.lus.keys()) if (!voulus.includes(t)) avance.lus.delete(t);
  oublierPlans();
  for (const t of voulus.filter((v) => !avance.lus.has(v))) {
    const modele = await relireEnTranches(t, stock, plans.get(t), { abandon: () => avance.tour !== n });
    if (modele === null || avance.tour !== n) return;
    avance.lus.set(t, modele);
  }
}

// Plans are kept for the snapshots an undo or a redo reaches first.
function oublierPlans() {
  const gardes = [...HIST.pile.slice(-PLANS_GARDES), ...HIST.refaire.slice(-PLANS_GARDES)];
  for (const t of plans.keys()) if (!gardes.includes(t)) plans.delete(t);
}

// The model of a snapshot: the one read ahead, handed out once, or read now.
function relu(texte) {
  const modele = avance.lus.get(texte);
  if (modele === undefined) return relire(texte, stock);
  avance.lus.delete(texte);
  return modele;
}

export function histDepart() {
  arreterMinuteur();
  arreterAvance();
  avance.lus.clear();
  plans.clear();
  stock = nouveauxGros();
  HIST.gros = stock.gros;
  const pris = prendreAvecPlan(w.M, stock);
  plans.set(pris.texte, pris.plan);
  HIST.pile = [pris.texte];
  HIST.refaire = [];
  prevoirAvance();
  // A restored autosave copy is not what the file holds.
  HIST.sauve = w.chemin && !secoursEnRestauration() ? HIST.pile[0] : null;
}

// `texte`: the JSON text the file was written from, when known. The current snapshot then
// stands for the saved state when it is that same text, which spares writing the model again.
export function histEnregistre(texte) {
  const courant = HIST.pile[HIST.pile.length - 1];
  HIST.sauve = texte !== undefined && texte === courant ? courant : prendre(w.M, stock);
}

export function histNoter() {
  if (HIST.enCours || HIST.pile.length === 0) return;
  arreterMinuteur();
  // Nothing is read ahead while the teacher types.
  arreterAvance();
  HIST.minuteur = setTimeout(fixerEnTranches, DELAI_INSTANTANE);
}

// The snapshot due, taken now.
export function histFixer() {
  arreterMinuteur();
  empiler(prendreAvecPlan(w.M, stock));
}

function empiler({ texte, plan }) {
  if (texte === HIST.pile[HIST.pile.length - 1]) return;
  plans.set(texte, plan);
  HIST.pile.push(texte);
  if (HIST.pile.length > HIST.max) HIST.pile.shift();
  HIST.refaire = [];
  prevoirAvance();
}

// The history as it stands, and putting it back: a dialog closed without applying takes back
// the steps its changes added. Long texts stay in the store, which only grows.
export function histEtat() {
  return { pile: HIST.pile.slice(), refaire: HIST.refaire.slice(), gros: HIST.gros };
}

export function histRemettre(etat) {
  if (etat.gros !== HIST.gros) return;
  arreterMinuteur();
  HIST.pile = etat.pile.slice();
  HIST.refaire = etat.refaire.slice();
  prevoirAvance();
}

export function annuler() {
  if (HIST.minuteur !== null) histFixer();
  if (HIST.pile.length < 2) {
    afficherEtat(trad('Rien à annuler'));
    return;
  }
  HIST.refaire.push(HIST.pile.pop());
  restaurer(HIST.pile[HIST.pile.length - 1], trad('Annulé'));
}

export function retablir() {
  if (HIST.minuteur !== null) histFixer();
  if (HIST.refaire.length === 0) {
    afficherEtat(trad('Rien à rétablir'));
    return;
  }
  const texte = HIST.refaire.pop();
  HIST.pile.push(texte);
  restaurer(texte, trad('Rétabli'));
}

/* global sel, courante */
function borner() {
  if (typeof sel === 'number') {
    const M = w.M || {};
    const liste = [M.questions, M.zones, M.paires].find((l) => l !== undefined);
    if (Array.isArray(liste) && sel >= liste.length) sel = liste.length - 1; // eslint-disable-line no-global-assign
  }
  if (typeof courante === 'number' && w.M && Array.isArray(w.M.phrasesSuivantes)) {
    courante = Math.min(courante, w.M.phrasesSuivantes.length); // eslint-disable-line no-global-assign
  }
}

// A restored state is modified unless it is the one the file holds; then the autosave copy
// goes, as after a save. It does not go through `marquer`: no autosave re-arming; the live
// preview follows it all the same.
function restaurer(texte, message) {
  const curseur = noterCurseur();
  HIST.enCours = true;
  try {
    w.M = relu(texte);
    compteurs.changements++;
    borner();
    montrerTitre();
    crochet('dessiner');
    majStatut();
    w.modifie = texte !== HIST.sauve;
    majTitreFenetre();
    if (!w.modifie) secoursAnnuler();
    crochet('majProprietes');
  } finally {
    HIST.enCours = false;
  }
  replacerCurseur(curseur);
  afficherEtat(`${message} — ${String(crochet('statut') ?? '')}`);
  modeleRemplace();
  prevoirAvance();
}
