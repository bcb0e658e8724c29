// A sentence from its parts, as the pupil page joins them (the page script's JoinParts does
// the same): a blank between two parts, none after an opening mark nor before a closing one.
// In French, a no-break space before « ! ? ; : » and inside « », as French typography asks,
// whether the teacher typed a blank there or made the mark a part of its own.
export const OUVRANTES = '([{«¿¡“‘„';
const PONCTUATION = /^\p{P}$/u;

export const seulSigne = (t) => [...t].length === 1 && PONCTUATION.test(t);

const AVANT_FRANCAIS = /^[!?;:»]/;
// Within a part: the blank the teacher typed before a mark, or after «, becomes a no-break one.
export const espacesFrancais = (t) => t.replace(/\s+([!?;:»])/g, '\u00A0$1').replace(/«\s+/g, '«\u00A0');

// `fermantes`: the closing marks the page knows (the single-mark parts that do not open);
// `majuscule`: the first letter upper-cased.
export function joindreParties(parties, { francais = false, majuscule = false } = {}) {
  let r = '';
  parties.forEach((brut, i) => {
    let t = String(brut ?? '').trim();
    if (francais) t = espacesFrancais(t);
    if (i > 0) {
      const avant = String(parties[i - 1] ?? '').trim();
      if (francais && (AVANT_FRANCAIS.test(t) || avant.endsWith('«'))) r += '\u00A0';
      else if (!(seulSigne(avant) && OUVRANTES.includes(avant)) && !(seulSigne(t) && !OUVRANTES.includes(t))) r += ' ';
    }
    r += t;
  });
  return majuscule ? r.replace(/^([^\p{L}]*)(\p{L})/u, (tout, avant, lettre) => avant + lettre.toUpperCase()) : r;
}
