// Life cycle of the document: load, new, open, save, save as, page creation, start-up.
import { w, trad, hp, crochet, texteErreur, informer, afficherEtat, typePage, travailPropre } from './page.js';
import { compteurs, majStatut, majTitreFenetre, modeleRemplace, montrerTitre } from './document.js';
import { histDepart, histEnregistre } from './historique.js';
import { jsonDuModele } from './json-modele.js';
import { secoursAnnuler, secoursEnRestauration, secoursPlanifier, secoursProposer } from './secours.js';

export function charger(modele, chemin) {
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
  return !!(await hp('confirmer', trad('Les modifications non enregistrées seront perdues. Continuer ?')));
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

export async function ouvrir() {
  try {
    if (!(await verifierPerte())) return;
    // The chosen file is read on the page's thread once the dialog closes.
    const lu = await travailPropre(() => hp('ouvrir', typePage()));
    if (!lu) return;
    if (lu.erreur) {
      await informer(lu.erreur);
      return;
    }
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
    const instantane = await travailPropre(() => jsonDuModele({ avant: () => crochet('avantSauvegarde') }));
    // Another document was loaded before the first was written: nothing is.
    if (!instantane) return false;
    ({ changements, json } = instantane);
    ecrit = await hp('enregistrer', typePage(), w.M, w.chemin, !!sous, json);
  } catch (e) {
    await informer(trad("L'exercice n'a pas pu être enregistré : {0}", nettoyerErreur(texteErreur(e))));
    return false;
  }
  if (!ecrit) return false;
  // Another document was loaded meanwhile: the file holds the previous one, the open one
  // keeps its own path and state.
  if (compteurs.chargements !== chargement) return true;
  w.chemin = ecrit;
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

export async function creer(format) {
  const M = w.M;
  if (!M) return;
  const avait = Object.prototype.hasOwnProperty.call(M, 'format');
  const avant = M.format;
  const remettre = () => {
    if (avait) M.format = avant;
    else delete M.format;
  };
  try {
    crochet('avantSauvegarde');
    if (format) M.format = format;
    const avertissement = crochet('verifierAvantCreer');
    if (avertissement && !(await hp('confirmer', avertissement))) {
      remettre();
      return;
    }
    if (typeof w.ajusterFormat === 'function') {
      format = await w.ajusterFormat(format);
      if (format === null) {
        remettre();
        return;
      }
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
  if (page) afficherEtat(trad('Page créée : {0}', page));
}

// Start-up: the file named by the address parameter f, else an empty exercise.
export async function demarrer() {
  const f = new URLSearchParams(w.location.search).get('f');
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
    message = trad("Impossible d'ouvrir le fichier : {0}", texteErreur(e));
  }
  try {
    charger(await modeleVide(), null);
  } finally {
    await informer(message);
  }
}
