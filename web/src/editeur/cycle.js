// Life cycle of the document: load, new, open, save, save as, page creation, start-up.
import { w, trad, hp, crochet, texteErreur, informer, afficherEtat, typePage, demander, questionEnCours, travailPropre } from './page.js';
import { compteurs, majStatut, majTitreFenetre, marquer, modeleRemplace, montrerTitre } from './document.js';
import { histDepart, histEnregistre } from './historique.js';
import { jsonDuModele } from './json-modele.js';
import { focaliserPremierChamp } from './curseur.js';
import {
  secoursAnnuler, secoursEnRestauration, secoursPlanifier, secoursProposer, secoursSansFichierFini, secoursSansFichierPris,
} from './secours.js';

export function charger(modele, chemin) {
  // Another document replaces the one without a file, whose changes the teacher let go.
  if (!secoursEnRestauration()) secoursSansFichierFini();
  compteurs.chargements++;
  w.M = modele;
  w.chemin = chemin || null;
  w.modifie = false;
  montrerTitre();
  crochet('avantDessin');
  crochet('dessiner');
  majStatut();
  majTitreFenetre();
  histDepart();
  secoursPlanifier();
  modeleRemplace();
  if (!secoursEnRestauration()) secoursProposer();
}

export async function verifierPerte() {
  if (!w.modifie) return true;
  return demander(trad('Les modifications non enregistrées seront perdues. Continuer ?'));
}

async function modeleVide() {
  return hp('modeleVide', typePage());
}

export async function nouveau() {
  try {
    if (!(await verifierPerte())) return;
    charger(await modeleVide(), null);
  } catch (e) {
    await informer(texteErreur(e));
  }
}

// The file is chosen first: one of another kind opens in its own editor and this one keeps
// its changes, so only a file loaded here asks before they are lost.
export async function ouvrir() {
  try {
    // The chosen file is read on the page's thread once the dialog closes; a file of another
    // kind opens in its own editor and leaves this one as it is.
    const lu = await travailPropre(() => hp('ouvrir', typePage()));
    if (!lu || lu.ailleurs) return;
    if (lu.erreur) {
      await informer(lu.erreur);
      return;
    }
    if (!(await verifierPerte())) return;
    await travailPropre(() => charger(lu.modele, lu.chemin));
    if (lu.avertissement) await informer(lu.avertissement);
  } catch (e) {
    await informer(texteErreur(e));
  }
}

// The bridge may wrap the host's text: "Error invoking remote method 'nom': Error: texte".
export function nettoyerErreur(texte) {
  return String(texte).replace(/^Error invoking remote method '[^']*': /, '').replace(/^Error: /, '');
}

// Answers true when the file was written. Edits made while the host's dialog was open are
// kept: the written bytes are those of the model's JSON text taken first, so the document
// then stays modified.
export async function enregistrer(sous) {
  const chargement = compteurs.chargements;
  let ecrit;
  let changements;
  let json;
  try {
    // Every step holds the page's thread on a large exercise (its text taken, then handed to
    // the host): the watch is told for the whole save.
    ecrit = await travailPropre(async () => {
      const instantane = await jsonDuModele({ avant: () => crochet('avantSauvegarde') });
      // Another document was loaded before the first was written: nothing is.
      if (!instantane) return false;
      ({ changements, json } = instantane);
      return hp('enregistrer', typePage(), w.M, w.chemin, !!sous, json);
    });
  } catch (e) {
    await informer(trad("L'exercice n'a pas pu être enregistré : {0}", nettoyerErreur(texteErreur(e))));
    return false;
  }
  if (!ecrit) return false;
  // Another document was loaded meanwhile: the file holds the previous one, the open one
  // keeps its own path and state.
  if (compteurs.chargements !== chargement) return true;
  w.chemin = ecrit;
  // The exercise has its file now: its copies go beside it.
  secoursSansFichierFini();
  if (compteurs.changements === changements) {
    w.modifie = false;
    histEnregistre(new TextDecoder().decode(json));
    majStatut();
    majTitreFenetre();
    secoursAnnuler({ enregistre: true });
  } else {
    majStatut();
    majTitreFenetre();
    secoursPlanifier();
  }
  return true;
}

// The channel enregistrer-puis-fermer: the window closes only on a save that left nothing
// unsaved; otherwise the next close meets the host's question again.
export async function enregistrerPuisFermer() {
  if ((await enregistrer(false)) && !w.modifie) await hp('fermer');
}

// The checks and questions of "Créer la page", for a page or a package made from the model as
// it stands: answers the format to make it in (the kind may adjust it), or null when the
// teacher stopped.
export async function verifierAvantSortie(format) {
  const avertissement = crochet('verifierAvantCreer');
  if (avertissement && !(await demander(avertissement))) return null;
  if (typeof w.ajusterFormat === 'function') return w.ajusterFormat(format);
  return format;
}

export async function creer(format) {
  const M = w.M;
  // One question at a time: a second request would stack its box over the first and take the
  // format the first was asked about.
  if (!M || questionEnCours()) return;
  const avait = Object.prototype.hasOwnProperty.call(M, 'format');
  const avant = M.format;
  const remettre = () => {
    if (avait) M.format = avant;
    else delete M.format;
  };
  try {
    crochet('avantSauvegarde');
    if (format) M.format = format;
    format = await verifierAvantSortie(format);
    if (format === null) {
      remettre();
      return;
    }
    // The format stays in the model; the exercise is not marked modified by it.
    if (format) {
      M.format = format;
      crochet('apresFormat');
    }
  } catch (e) {
    remettre();
    await informer(trad("La page n'a pas pu être créée : {0}", texteErreur(e)));
    return;
  }
  let page;
  try {
    page = await hp('creerPage', typePage(), M, w.chemin);
  } catch (e) {
    await informer(trad("La page n'a pas pu être créée : {0}", texteErreur(e)));
    return;
  }
  if (!page) return;
  afficherEtat(trad('Page créée : {0}', page));
  await crochet('apresCreer');
}

// Start-up: the file named by the address parameter f, else an empty exercise.
export async function demarrer() {
  try {
    await demarrerDocument();
  } finally {
    focaliserPremierChamp();
  }
}

// An untitled editor opened by the home window on the copy of an exercise never saved: the
// window takes the copy over, and the exercise counts as modified until it is saved.
async function demarrerDeCopie(nom) {
  let message = trad("La copie de secours n'a pas pu être ouverte.");
  try {
    const prise = await hp('secoursSansFichierPrendre', nom);
    if (prise) {
      const lu = await travailPropre(() => hp('lire', typePage(), prise.chemin));
      if (!lu.erreur) {
        await travailPropre(() => charger(lu.modele, null));
        secoursSansFichierPris();
        marquer();
        return;
      }
      message = lu.erreur;
    }
  } catch (e) {
    message = trad("Impossible d'ouvrir la sauvegarde : {0}", texteErreur(e));
  }
  try {
    charger(await modeleVide(), null);
  } finally {
    await informer(message);
  }
}

async function demarrerDocument() {
  const parametres = new URLSearchParams(w.location.search);
  const copie = parametres.get('copie');
  if (copie) {
    await demarrerDeCopie(copie);
    return;
  }
  const f = parametres.get('f');
  if (!f) {
    try {
      charger(await modeleVide(), null);
    } catch (e) {
      await informer(texteErreur(e));
    }
    return;
  }
  let message;
  try {
    // A large file is read and drawn on the page's thread.
    const lu = await travailPropre(() => hp('lire', typePage(), f));
    if (!lu.erreur) {
      await travailPropre(() => charger(lu.modele, lu.chemin));
      if (lu.avertissement) await informer(lu.avertissement);
      return;
    }
    message = lu.erreur;
  } catch (e) {
    // The file is named, as in every other failure to open it.
    message = trad("Impossible d'ouvrir « {0} » : {1}", String(f).split(/[\\/]/).pop(), texteErreur(e));
  }
  try {
    charger(await modeleVide(), null);
  } finally {
    await informer(message);
  }
}
