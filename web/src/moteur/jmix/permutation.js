// Mapping of an accepted sentence onto the order of its parts, and the sentences as the
// pages receive them: parts and accepted orders of part numbers.

const estBlanc = (t) => String(t ?? '').trim() === '';

// The 1-based numbers of the parts in the order that makes up `phrase`, or null. Equal
// parts are used in their own order, and a failed state (parts used, length left) is
// never explored twice: repeated parts can neither multiply the answers nor the work.
export function permutation(parties, phrase, sensibleCasse) {
  const norme = (t) => (sensibleCasse ? String(t ?? '') : String(t ?? '').toLowerCase());
  const p = (parties || []).map((t) => norme(String(t ?? '').trim()));
  const n = p.length;
  // The previous equal part: it must be used before this one.
  const precedent = p.map((t, i) => (i > 0 ? p.lastIndexOf(t, i - 1) : -1));
  const cible = norme(phrase);
  const utilise = new Array(n).fill(false);
  const ordre = [];
  const echecs = new Set();

  function chercher(debut, restants) {
    while (debut < cible.length && /\s/.test(cible[debut])) debut++;
    if (restants === 0) return debut === cible.length;
    const cle = utilise.map((u) => (u ? '1' : '0')).join('') + ':' + (cible.length - debut);
    if (echecs.has(cle)) return false;
    for (let i = 0; i < n; i++) {
      if (utilise[i] || p[i] === '') continue;
      if (precedent[i] >= 0 && !utilise[precedent[i]]) continue;
      if (!cible.startsWith(p[i], debut)) continue;
      utilise[i] = true;
      ordre.push(i + 1);
      if (chercher(debut + p[i].length, restants - 1)) return true;
      utilise[i] = false;
      ordre.pop();
    }
    echecs.add(cle);
    return false;
  }
  return chercher(0, n) ? ordre : null;
}

// A sentence for the page: its non-blank parts as typed, and its accepted orders (the
// identity first, then each alternative that maps, case-sensitively first, without
// repeats). `ignorees` counts the alternatives that map onto nothing.
export function phrasePage(phrase) {
  const segs = (phrase.segments || []).map((s) => String(s ?? '')).filter((s) => !estBlanc(s));
  const liste = [segs.map((_, i) => i + 1)];
  let ignorees = 0;
  for (const alt of phrase.alternatives || []) {
    if (estBlanc(alt)) continue;
    const ordre = permutation(segs, alt, true) || permutation(segs, alt, false);
    if (!ordre) {
      ignorees++;
      continue;
    }
    const cle = ordre.join(',');
    if (!liste.some((o) => o.join(',') === cle)) liste.push(ordre);
  }
  return { segs, liste, ignorees };
}

// Every sentence of the model: the first, then the following ones.
export function phrasesDuModele(modele) {
  const m = modele || {};
  const suivantes = Array.isArray(m.phrasesSuivantes) ? m.phrasesSuivantes : [];
  return [{ segments: m.segments || [], alternatives: m.alternatives || [] }, ...suivantes];
}

import { OUVRANTES, seulSigne } from './phrase.js';

// The opening and closing marks among the parts that are a single punctuation mark.
export function ponctuation(phrases) {
  const ouvrantes = [];
  const fermantes = [];
  for (const p of phrases) {
    for (const s of p.segs || p.segments || []) {
      const t = String(s ?? '').trim();
      if (!seulSigne(t)) continue;
      const liste = OUVRANTES.includes(t) ? ouvrantes : fermantes;
      if (!liste.includes(t)) liste.push(t);
    }
  }
  const echapper = (l) =>
    l
      .join('')
      .split('')
      .map((c) => '\\u' + c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0'))
      .join('');
  return { ouvrantes: echapper(ouvrantes), fermantes: echapper(fermantes) };
}
