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
// With `longues`, a value holding a string of SEUIL_LONGUE characters or more is written in
// pieces around it, and the string itself comes alone as a piece [{ longue }, null, ENTIER].
export const ENTIER = -1;
export const TABLEAU = -2;
export const SEUIL_LONGUE = 20000;

// Whether JSON would write a long string somewhere in the value (a toJSON is left to JSON).
function aDesLongues(v) {
  if (typeof v === 'string') return v.length >= SEUIL_LONGUE;
  if (!decoupable(v)) return false;
  for (const cle of Object.keys(v)) if (aDesLongues(v[cle])) return true;
  return false;
}

// The text of `v` as JSON.stringify writes it, its long strings apart; `v` holds one.
function* autourDesLongues(v) {
  if (typeof v === 'string') {
    yield [{ longue: v }, null, ENTIER];
    return;
  }
  if (Array.isArray(v)) {
    yield ['[', null, ENTIER];
    for (let i = 0; i < v.length; i++) {
      if (i) yield [',', null, ENTIER];
      if (aDesLongues(v[i])) yield* autourDesLongues(v[i]);
      else yield [JSON.stringify(v[i]) ?? 'null', null, ENTIER];
    }
    yield [']', null, ENTIER];
    return;
  }
  let premier = true;
  yield ['{', null, ENTIER];
  for (const cle of Object.keys(v)) {
    const longue = aDesLongues(v[cle]);
    const texte = longue ? null : JSON.stringify(v[cle]);
    if (!longue && texte === undefined) continue;
    yield [`${premier ? '' : ','}${JSON.stringify(cle)}:`, null, ENTIER];
    premier = false;
    if (longue) yield* autourDesLongues(v[cle]);
    else yield [texte, null, ENTIER];
  }
  yield ['}', null, ENTIER];
}

export function* morceauxJson(valeur, preparer = (v) => v, { longues = false } = {}) {
  const apart = (p) => longues && aDesLongues(p);
  if (!decoupable(valeur) || Array.isArray(valeur)) {
    const p = preparer(valeur);
    if (apart(p)) yield* autourDesLongues(p);
    else yield [JSON.stringify(p) ?? '', null, ENTIER];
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
        const p = preparer(v[i]);
        if (apart(p)) yield* autourDesLongues(p);
        else yield [JSON.stringify(p) ?? 'null', cle, i];
      }
      yield [']', null, ENTIER];
    } else {
      const p = preparer(v);
      const longue = apart(p);
      const texte = longue ? null : JSON.stringify(p);
      if (!longue && texte === undefined) continue;
      yield [`${premier ? '' : ','}${JSON.stringify(cle)}:`, null, ENTIER];
      premier = false;
      if (longue) yield* autourDesLongues(p);
      else yield [texte, cle, ENTIER];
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

// The long strings of the last writings with their text in UTF-8: a map's picture carried as a
// data address is megabytes, and writing and encoding it again at each preview held the page
// for tens of milliseconds in one piece. Only the strings of the latest writing are kept.
let encodees = new Map();

// The text in UTF-8, ready to be handed to a worker without a copy; each slice is encoded as it
// ends, a long string once while the model keeps it. Null once abandoned.
export async function jsonEnTranches(valeur, options = {}) {
  const encodeur = new TextEncoder();
  const vues = new Map();
  let textes = [];
  const morceaux = [];
  const finTranche = () => {
    if (textes.length) morceaux.push(encodeur.encode(textes.join('')));
    textes = [];
  };
  const ajouter = ([t]) => {
    if (typeof t === 'string') {
      textes.push(t);
      return;
    }
    finTranche();
    let octets = vues.get(t.longue) ?? encodees.get(t.longue);
    if (!octets) octets = encodeur.encode(JSON.stringify(t.longue));
    vues.set(t.longue, octets);
    morceaux.push(octets);
  };
  const fait = await parTranches(morceauxJson(valeur, undefined, { longues: true }), ajouter, { ...options, finTranche });
  // Abandoned, the strings met so far still stand for the model being typed.
  encodees = fait ? vues : new Map([...encodees, ...vues]);
  if (!fait) return null;
  // A kept string's bytes are never handed out themselves: the caller may keep or change them.
  if (morceaux.length === 1 && vues.size === 0) return morceaux[0];
  const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  let i = 0;
  for (const m of morceaux) {
    octets.set(m, i);
    i += m.length;
  }
  return octets;
}
