// The open document: the model, its path and its modified flag, the window title and the
// status line, and the marking of a change.
import { w, $, trad, membre, crochet, nomPage, nomFichier, cheminLisible, afficherEtat, etatEstPassager, sansAttendre } from './page.js';

// Every change of the model moves `changements`; every load moves `chargements`. A save
// compares them across the host's dialog to know what the written bytes still stand for.
export const compteurs = { changements: 0, chargements: 0 };

// Run by every `marquer`, in registration order: the undo snapshot, the autosave copy, and
// the live preview once it is installed.
const apresChangement = [];
export function surChangement(f) {
  apresChangement.push(f);
}

// Run after a load and after an undo or redo: the model was replaced without `marquer`.
const apresRemplacement = [];
export function surRemplacement(f) {
  apresRemplacement.push(f);
}
export function modeleRemplace() {
  for (const f of apresRemplacement) f();
}

export function installerEtat() {
  w.M = null;
  w.chemin = null;
  w.modifie = false;
  w.cfgChemin = '';
}

export function majStatut() {
  const texte = String(crochet('statut') ?? '');
  afficherEtat(w.chemin ? `${texte} — ${cheminLisible(w.chemin)}` : texte, { statut: true });
  crochet('majProprietes');
}

let documentSignale;

export function majTitreFenetre() {
  const nom = nomFichier(w.chemin);
  const titre = `${nomPage()} — ${nom || trad('sans titre')}${w.modifie ? ' *' : ''} — Velmora`;
  const envoyerTitre = membre('titre');
  if (envoyerTitre) sansAttendre(envoyerTitre(titre));
  const etatModifie = membre('etatModifie');
  if (etatModifie) sansAttendre(etatModifie(!!w.modifie));
  // The host reloads a stuck or ended editor on the file it holds now: told at each change.
  const documentOuvert = membre('documentOuvert');
  if (documentOuvert && documentSignale !== w.chemin) {
    documentSignale = w.chemin;
    sansAttendre(documentOuvert(w.chemin));
  }
  if (typeof w.coqueEtat === 'function') w.coqueEtat(nom, !!w.modifie);
}

export function marquer() {
  w.modifie = true;
  compteurs.changements++;
  majTitreFenetre();
  if (etatEstPassager()) majStatut();
  else crochet('majProprietes');
  for (const f of apresChangement) f();
}

// The title field shows the model's title.
export function montrerTitre() {
  const champ = $('#titre');
  if (champ && w.M) champ.value = w.M.titre ?? '';
}
