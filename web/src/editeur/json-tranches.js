// The JSON text of a model written a slice at a time with the event loop let through between
// slices: a model of thousands of items would otherwise be written in one long task, holding
// the teacher's typing. The text is the one JSON.stringify writes; a plain object's arrays are
// cut, item by item. `abandon()` is asked at each pause: true ends the writing.
export const BUDGET_TRANCHE_MS = 8;

const pause = () => new Promise((r) => setTimeout(r, 0));
const decoupable = (v) => v !== null && typeof v === 'object' && typeof v.toJSON !== 'function';

// The pieces of the text, in order, as [texte, cle, rang]: the opening of the array under `cle`
// (rang TABLEAU), one of its items (rang the item's index), a whole value of `cle` (rang
// ENTIER), or punctuation (cle null). `preparer` turns each value into the one to write.
export const ENTIER = -1;
export const TABLEAU = -2;

export function* morceauxJson(valeur, preparer = (v) => v) {
  if (!decoupable(valeur) || Array.isArray(valeur)) {
    yield [JSON.stringify(preparer(valeur)) ?? '', null, ENTIER];
    return;
  }
  let premier = true;
  yield ['{', null, ENTIER];
  for (const cle of Object.keys(valeur)) {
    const v = valeur[cle];
    if (Array.isArray(v) && decoupable(v)) {
      yield [`${premier ? '' : ','}${JSON.stringify(cle)}:[`, cle, TABLEAU];
      premier = false;
      for (let i = 0; i < v.length; i++) {
        // As in an array JSON writes: what has no JSON form is null.
        yield [`${i ? ',' : ''}`, null, ENTIER];
        yield [JSON.stringify(preparer(v[i])) ?? 'null', cle, i];
      }
      yield [']', null, ENTIER];
    } else {
      const texte = JSON.stringify(preparer(v));
      if (texte === undefined) continue;
      yield [`${premier ? '' : ','}${JSON.stringify(cle)}:`, null, ENTIER];
      premier = false;
      yield [texte, cle, ENTIER];
    }
  }
  yield ['}', null, ENTIER];
}

// Hands each element of `elements` to `faire`, letting the event loop through whenever a
// slice has taken `budget` ms; `finTranche()` runs as each slice ends. False once abandoned.
export async function parTranches(elements, faire, { abandon = () => false, budget = BUDGET_TRANCHE_MS,
  maintenant = () => performance.now(), finTranche = () => {} } = {}) {
  let debut = maintenant();
  for (const e of elements) {
    faire(e);
    if (maintenant() - debut < budget) continue;
    finTranche();
    await pause();
    if (abandon()) return false;
    debut = maintenant();
  }
  finTranche();
  return true;
}

// The text in UTF-8, ready to be handed to a worker without a copy; each slice is encoded as it
// ends. Null once abandoned.
export async function jsonEnTranches(valeur, options = {}) {
  const encodeur = new TextEncoder();
  let textes = [];
  const morceaux = [];
  const finTranche = () => {
    morceaux.push(encodeur.encode(textes.join('')));
    textes = [];
  };
  if (!(await parTranches(morceauxJson(valeur), ([t]) => textes.push(t), { ...options, finTranche }))) return null;
  if (morceaux.length === 1) return morceaux[0];
  const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  let i = 0;
  for (const m of morceaux) {
    octets.set(m, i);
    i += m.length;
  }
  return octets;
}
