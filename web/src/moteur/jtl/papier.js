// The VLine worksheet: the dates numbered in chronological order on the left, the events in
// another order on the right, each keyed with the number of its date. Each version draws its
// own order of the events.
import { estBlanc, francais, nombreVersions, permNonIdentitaire, texteBrut, titreOu, titreVersion, version } from '../papier/commun.js';

// The events the page shows: those with a date or a text.
export const evenementsGardes = (m) =>
  (Array.isArray(m && m.evenements) ? m.evenements : []).filter((e) => e && !(estBlanc(e.date) && estBlanc(e.label)));

function item(gardes, alea, T) {
  const left = gardes.map((e) => texteBrut(estBlanc(e.date) ? e.label : e.date));
  const right = permNonIdentitaire(gardes.length, alea).map((k) => {
    const ev = gardes[k];
    return { text: texteBrut(estBlanc(ev.label) ? ev.date : ev.label), correct: k + 1 };
  });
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
    versions.push(version({ title: titreVersion(titre, i), instructions, items: [item(gardes, alea, T)], module: 'jtl' }));
  }
  return versions;
}
