// The autosave copy: while there are unsaved changes, the exercise is written in its own
// format beside itself (path + ".bak") at most two minutes after the first change, and again
// every two minutes; a copy newer than the file is offered when the exercise is opened again.
// An exercise without a file yet has its copy in the program's own data folder, one per
// window, offered by the home window at the next start; it goes once the exercise is saved
// or its changes discarded.
import {
  w, trad, membre, crochet, nomFichier, texteErreur, informer, sansAttendre, typePage, enReprise, demander, travailPropre,
} from './page.js';
import { compteurs, marquer } from './document.js';
import { charger } from './cycle.js';
import { jsonDuModele } from './json-modele.js';

export const SECOURS = { minuteur: null, delai: 120000 };
let enRestauration = false;
// The first offer of a page reloaded after it stopped answering is taken without asking.
let repriseAttendue = enReprise();

export const secoursEnRestauration = () => enRestauration;

// The file whose newer copy the teacher did not restore: its copy is replaced only once the
// teacher agrees, or when the file is saved (which removes the copy anyway).
let copieGardee = null;
// The teacher refused that too: no copy of this file until it is saved.
let remplacementRefuse = false;
// This window holds a copy of an exercise without a file (written, or taken over at start).
let copieSansFichier = false;

// What writes this document's copy: beside its file, or in the program's data folder.
const ecrivain = () => (w.chemin ? membre('secoursEcrire') : membre('secoursSansFichierEcrire'));

async function ecrireCopie(json) {
  if (w.chemin) {
    await membre('secoursEcrire')(typePage(), w.M, w.chemin, json);
    return;
  }
  copieSansFichier = true;
  const chargement = compteurs.chargements;
  await membre('secoursSansFichierEcrire')(typePage(), w.M, json);
  // Saved or replaced while it was written: the copy reached the host after its removal.
  if (w.chemin || compteurs.chargements !== chargement) {
    copieSansFichier = true;
    secoursSansFichierFini();
  }
}

// The window's copy of an exercise without a file has no use left: saved, or discarded.
export function secoursSansFichierFini() {
  if (!copieSansFichier) return;
  copieSansFichier = false;
  const effacer = membre('secoursSansFichierEffacer');
  if (effacer) sansAttendre(effacer());
}

// The document now loaded came from the copy this window took over: its next copies replace it.
export function secoursSansFichierPris() {
  copieSansFichier = true;
}

// A pending copy is never put off by further changes: a teacher who types without a pause
// still gets one two minutes after the first change.
export function secoursPlanifier() {
  if (w.modifie && ecrivain()) {
    if (SECOURS.minuteur === null) SECOURS.minuteur = setTimeout(secoursEcrire, SECOURS.delai);
    return;
  }
  if (SECOURS.minuteur !== null) clearTimeout(SECOURS.minuteur);
  SECOURS.minuteur = null;
}

// The model's text for a copy; null when it could not be written, or when the document was
// saved or replaced meanwhile (no copy of it is wanted then).
async function instantaneCopie() {
  const avant = () => {
    try {
      crochet('avantSauvegarde');
    } catch {
      // The copy is taken of the model as it stands.
    }
  };
  const chemin = w.chemin;
  let instantane;
  try {
    instantane = await jsonDuModele({ avant });
  } catch {
    return null;
  }
  return instantane && w.modifie && w.chemin === chemin ? instantane : null;
}

export async function secoursEcrire() {
  SECOURS.minuteur = null;
  if (!w.modifie || !ecrivain()) return;
  const instantane = await instantaneCopie();
  if (!instantane) {
    secoursPlanifier();
    return;
  }
  if (w.chemin && copieGardee !== null && copieGardee === w.chemin) {
    if (remplacementRefuse) return;
    const chemin = w.chemin;
    let remplacer = false;
    try {
      remplacer = !!membre('confirmer') && !!(await demander(trad(
        "La sauvegarde automatique de « {0} » n'a pas été restaurée. La remplacer par l'état actuel de l'exercice ?",
        nomFichier(chemin))));
    } catch {
      remplacer = false;
    }
    if (w.chemin !== chemin) return;
    // Refused: no copy of this file until it is saved; the old one stays as it was.
    if (!remplacer) {
      remplacementRefuse = true;
      return;
    }
    copieGardee = null;
  }
  try {
    await ecrireCopie(instantane.json);
  } catch {
    // No message in the middle of typing: a removed stick or a full disk is retried at the
    // next cycle.
  }
  secoursPlanifier();
}

// The program is ending (a signal, the end of the desktop session): the copy is written at
// once, without a question, unless the teacher refused to have an unrestored copy replaced.
// Answers whether a copy was written.
export async function secoursAvantFin() {
  if (SECOURS.minuteur !== null) clearTimeout(SECOURS.minuteur);
  SECOURS.minuteur = null;
  if (!w.modifie || !ecrivain()) return false;
  if (w.chemin && copieGardee !== null && copieGardee === w.chemin && remplacementRefuse) return false;
  // Nothing is typed any more and the program waits: the model's JSON text is taken in one go
  // (the slices would let a frame be drawn between each, seconds on a long exercise), and the
  // worker writes the file from it, its small heap spared the collections of this page's
  // large one. The host's watch is told, so that no reload is offered meanwhile.
  return travailPropre(async () => {
    try {
      crochet('avantSauvegarde');
    } catch {
      // The copy is taken of the model as it stands.
    }
    await ecrireCopie(new TextEncoder().encode(JSON.stringify(w.M)));
    return true;
  });
}

// After a save the copy has no use left; an undo back to the saved state keeps a copy the
// teacher chose not to restore.
export function secoursAnnuler({ enregistre = false } = {}) {
  if (SECOURS.minuteur !== null) clearTimeout(SECOURS.minuteur);
  SECOURS.minuteur = null;
  if (copieGardee !== null && copieGardee === w.chemin) {
    if (!enregistre) return;
    copieGardee = null;
  }
  const effacer = membre('secoursEffacer');
  if (w.chemin && effacer) sansAttendre(effacer(w.chemin));
  if (enregistre) secoursSansFichierFini();
}

export async function secoursProposer() {
  const reprise = repriseAttendue;
  repriseAttendue = false;
  const infoSecours = membre('secoursInfo');
  const chemin = w.chemin;
  if (!chemin || !infoSecours) return;
  const chargement = compteurs.chargements;
  // Another document loaded while waiting for an answer must not receive this copy.
  const toujoursLa = () => compteurs.chargements === chargement && w.chemin === chemin;
  let info;
  try {
    info = await infoSecours(chemin);
  } catch {
    return;
  }
  if (!info || !info.chemin || !toujoursLa()) return;
  if (!membre('confirmer') && !reprise) return;
  const question = trad(
    'Une sauvegarde automatique du {0} est plus récente que « {1} ». Restaurer les modifications non enregistrées ?',
    info.date, nomFichier(chemin));
  let oui = reprise;
  try {
    // Return restores: the copy is what a key pressed too fast must never lose.
    if (!oui) oui = await demander(question, { defautOui: true });
  } catch {
    oui = false;
  }
  if (!oui) {
    if (toujoursLa()) {
      copieGardee = chemin;
      remplacementRefuse = false;
    }
    return;
  }
  if (!toujoursLa()) return;
  let lu;
  try {
    lu = await w.hp.lire(typePage(), info.chemin);
  } catch (e) {
    await informer(trad("Impossible d'ouvrir la sauvegarde : {0}", texteErreur(e)));
    return;
  }
  if (lu.erreur) {
    await informer(lu.erreur);
    return;
  }
  if (!toujoursLa()) return;
  enRestauration = true;
  try {
    charger(lu.modele, chemin);
  } finally {
    enRestauration = false;
  }
  marquer();
}
