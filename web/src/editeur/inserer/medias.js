// Media picked for an exercise: their folder beside the exercise, their address in the
// markup, and the model's list of files the host copies when saving or creating the page.
import { w } from '../page.js';

const aCote = () => !!(w.M && w.M.g && w.M.g['media-a-cote'] === '1');

export function dossierMedia(sousDossier) {
  return aCote() ? '' : sousDossier;
}

export function adresseMedia(sousDossier, nom) {
  return aCote() ? nom : `${sousDossier}/${nom}`;
}

// One record per folder and name: the same file again replaces the older record.
export function ajouterMedia(sousDossier, fichier) {
  const M = w.M;
  const dossier = dossierMedia(sousDossier);
  const liste = Array.isArray(M.medias) ? M.medias : [];
  M.medias = liste.filter((m) => !(m && m.dossier === dossier && m.nom === fichier.nom));
  M.medias.push({ dossier, nom: fichier.nom, source: fichier.source });
}
