// The VLine worksheet: the dates numbered in chronological order on the left, the events in
// another order on the right, each keyed with the number of its date. An event shown by its
// picture alone is printed as that picture, so that its date is only in the key; a date with
// no event to show stays on the left alone. Each version draws its own order of the events.
import {
  estBlanc, francais, marqueImage, nombreVersions, permNonIdentitaire, texteBrut, titreOu, titreVersion, version,
} from '../papier/commun.js';
import { adresseCarte } from './adresse-carte.js';

// The events the page shows: those with a date or a text.
export const evenementsGardes = (m) =>
  (Array.isArray(m && m.evenements) ? m.evenements : []).filter((e) => e && !(estBlanc(e.date) && estBlanc(e.label)));

// What the right column shows of an event: its text, else its picture, found where the
// pupil page cites it; nothing when the only thing to show would be its date, the answer.
function carte(ev, medias) {
  if (estBlanc(ev.date)) return '';
  const texte = texteBrut(ev.label);
  if (texte !== '') return texte;
  const image = String(ev.image ?? '').trim();
  return image ? marqueImage(adresseCarte(medias, image, 'images')) : '';
}

function item(gardes, medias, alea, T) {
  const left = gardes.map((e) => texteBrut(estBlanc(e.date) ? e.label : e.date));
  const montres = gardes.map((e, k) => ({ text: carte(e, medias), correct: k + 1 })).filter((r) => r.text !== '');
  const right = permNonIdentitaire(montres.length, alea).map((k) => montres[k]).filter(Boolean);
  return { kind: 'matching', leftTitle: T('Dates'), rightTitle: T('Événements'), left, right };
}

// No event kept gives no version: the page says the timeline is empty.
export function printVersions(m, n, alea = Math.random, { T = francais } = {}) {
  const gardes = evenementsGardes(m);
  if (!gardes.length) return [];
  const titre = titreOu(m && m.titre, T('Frise chronologique'));
  const instructions = T('Écris dans chaque case le numéro de la date de l’événement.');
  const total = nombreVersions(n);
  const versions = [];
  for (let i = 0; i < total; i++) {
    versions.push(version({ title: titreVersion(titre, i), instructions, items: [item(gardes, m.medias, alea, T)], module: 'jtl' }));
  }
  return versions;
}
