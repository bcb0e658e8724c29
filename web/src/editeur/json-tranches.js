// The JSON text of a model written a slice at a time with the event loop and a frame let
// through between slices: a model of thousands of items would otherwise be written in one
// long task, holding the teacher's typing. The text is the one JSON.stringify writes; a plain
// object's arrays are cut, item by item. `abandon()` is asked at each pause: true ends the
// writing.
export const BUDGET_TRANCHE_MS = 8;

const pause = () => new Promise((r) => setTimeout(r, 0));

// A pause that also lets a frame be drawn: WebKit runs a chain of zero-delay timers through
// before it draws, so slices paused by `pause` alone would hold the editor's frames for the
// whole work (a snapshot, a preview's model). A page not drawn (hidden, or with no frames at
// all) goes on after a timer.
const ATTENTE_IMAGE_MAX_MS = 50;
function pauseImage() {
  const g = globalThis;
  if (typeof g.requestAnimationFrame !== 'function' || g.document?.visibilityState === 'hidden') return pause();
  return new Promise((r) => {
    let fait = false;
    const suite = () => {
      if (fait) return;
      fait = true;
      clearTimeout(secours);
      r();
    };
    // After the frame, not within it: the slice then runs once the frame is drawn.
    g.requestAnimationFrame(() => setTimeout(suite, 0));
    const secours = setTimeout(suite, ATTENTE_IMAGE_MAX_MS);
  });
}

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

// Hands each element of `elements` to `faire`, letting the event loop and a frame through
// whenever a slice has taken `budget` ms; `finTranche()` runs as each slice ends. False once
// abandoned.
export async function parTranches(elements, faire, { abandon = () => false, budget = BUDGET_TRANCHE_MS,
  maintenant = () => performance.now(), finTranche = () => {} } = {}) {
  let debut = maintenant();
  for (const e of elements) {
    faire(e);
    if (maintenant() - debut < budget) continue;
    finTranche();
    await pauseImage();
    if (abandon()) return false;
    debut = maintenant();
  }
  finTranche();
  return true;
}

// Whether a string of the value is at least `seuil` long.
function aDesLongs(valeur, seuil) {
  if (typeof valeur === 'string') return valeur.length >= seuil;
  if (valeur === null || typeof valeur !== 'object') return false;
  for (const cle in valeur) if (aDesLongs(valeur[cle], seuil)) return true;
  return false;
}

// The value with each string at least `seuil` long replaced by `remplacer(texte)`: only the
// objects on a path to such a string are copied. The engine's JSON then runs without a call
// back per value, many times faster on a model of thousands of items.
export function remplacerLongs(valeur, seuil, remplacer) {
  if (typeof valeur === 'string') return valeur.length < seuil ? valeur : remplacer(valeur);
  if (!aDesLongs(valeur, seuil)) return valeur;
  // What JSON would write: a toJSON result, arrays by index, objects by own keys.
  if (typeof valeur.toJSON === 'function') return remplacerLongs(valeur.toJSON(), seuil, remplacer);
  if (Array.isArray(valeur)) return valeur.map((v) => remplacerLongs(v, seuil, remplacer));
  // Without a prototype, a "__proto__" key stays a key of its own.
  const copie = Object.create(null);
  for (const cle of Object.keys(valeur)) copie[cle] = remplacerLongs(valeur[cle], seuil, remplacer);
  return copie;
}

// A long string (a map's picture as a data address) is written and encoded once, and its bytes
// kept for as long as the model holds it: every rebuild of the live preview would otherwise
// write and encode again megabytes that did not change.
export const SEUIL_LONG = 20000;
let longsEncodes = new Map();

// The text in UTF-8, ready to be handed to a worker without a copy; each slice is encoded as it
// ends. Null once abandoned.
export async function jsonEnTranches(valeur, options = {}) {
  const encodeur = new TextEncoder();
  let textes = [];
  const morceaux = [];
  const finTranche = () => {
    if (textes.length) morceaux.push(encodeur.encode(textes.join('')));
    textes = [];
  };
  // Each long string stands in the pieces as a mark no model's own text can hold: a random
  // token of this writing, then the string's rank.
  const jeton = `\u0000${Math.random().toString(36).slice(2)}${Date.now().toString(36)}:`;
  const marque = new RegExp(`"${JSON.stringify(jeton).slice(1, -1).replace(/\\/g, '\\\\')}(\\d+)"`, 'g');
  const longs = [];
  const gardes = new Map();
  const preparer = (v) => remplacerLongs(v, SEUIL_LONG, (t) => `${jeton}${longs.push(t) - 1}`);
  // Only the pieces written since a mark was made are looked through (a member's name comes
  // before its value, which is written first).
  let trouves = 0;
  const ajouter = ([t]) => {
    if (longs.length === trouves) {
      textes.push(t);
      return;
    }
    let debut = 0;
    for (const m of t.matchAll(marque)) {
      trouves++;
      textes.push(t.slice(debut, m.index));
      finTranche();
      const long = longs[Number(m[1])];
      const octets = gardes.get(long) ?? longsEncodes.get(long) ?? encodeur.encode(JSON.stringify(long));
      gardes.set(long, octets);
      morceaux.push(octets);
      debut = m.index + m[0].length;
    }
    textes.push(t.slice(debut));
  };
  if (!(await parTranches(morceauxJson(valeur, preparer), ajouter, { ...options, finTranche }))) return null;
  // Only the strings still in the model stay kept.
  longsEncodes = gardes;
  // The text answered is the caller's own, free to hand over: never a kept string's bytes.
  if (morceaux.length === 1 && !gardes.size) return morceaux[0];
  const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  let i = 0;
  for (const m of morceaux) {
    octets.set(m, i);
    i += m.length;
  }
  return octets;
}
