// Synchronous file layer of the engine over three stores: the page's memory, the web
// view's local storage (user files under "/user/" only) and the embedded engine files.
// The embedded table is installed by the bundle's entry (or by a test); this module never
// imports it, so it loads under Node.
import { Buffer } from 'buffer/index.js';

const CLE_STOCKAGE = 'vm-fichier:';
const ZONE_UTILISATEUR = '/user/';

let embarques = {};
let aLire = null;
let lireSansAttendre = null;
let lectureEnAvance = null;
let horsAttente = 0;
const memoire = new Map();
let edition = 0;

// A look-up that would have to read the whole table at once, made where that must not be.
export class FichiersEnAttente extends Error {}

// table: { "/moteur/<path>": "<base64>" }, or a function answering it, called at the first
// look-up: a page that never reads a template never pays for reading the table. With
// `premiers`, those files are there at once and only a look-up of any other calls the
// function; `enAvance` answers the table as a promise, without holding the page. Replaces
// any table installed before.
export function installerFichiers(table, premiers = {}, enAvance = null) {
  edition++;
  aLire = typeof table === 'function' ? table : null;
  embarques = aLire ? { ...premiers } : table || {};
  lireSansAttendre = aLire && typeof enAvance === 'function' ? enAvance : null;
  lectureEnAvance = null;
}

// Changes with each table installed: what was read from the one before is stale.
export function editionFichiers() {
  return edition;
}

// The whole table, come by another way (read ahead of need): the pending function is then
// never called. Nothing changes once the table is in place.
export function completerFichiers(table) {
  if (!aLire || !table) return;
  embarques = { ...table, ...embarques };
  aLire = null;
}

// Reads the table ahead of need, once; settles when it is in place or could not be had
// (a later look-up then reads it at once).
export function lireEnAvance() {
  if (!aLire || !lireSansAttendre) return Promise.resolve();
  if (!lectureEnAvance) {
    lectureEnAvance = Promise.resolve()
      .then(() => lireSansAttendre())
      .catch(() => null)
      .then((table) => completerFichiers(table));
  }
  return lectureEnAvance;
}

// Runs `fn` without ever holding the page on the table: when it needs a file not yet in
// place, the table is awaited, then `fn` runs again from the start.
export async function sansAttente(fn) {
  if (aLire && lireSansAttendre) {
    horsAttente++;
    try {
      return fn();
    } catch (e) {
      if (!(e instanceof FichiersEnAttente)) throw e;
    } finally {
      horsAttente--;
    }
    await lireEnAvance();
  }
  return fn();
}

function tableEmbarquee(chemin) {
  if (aLire && !Object.prototype.hasOwnProperty.call(embarques, chemin)) {
    if (horsAttente > 0 && lireSansAttendre) throw new FichiersEnAttente(chemin);
    // A failed read is tried again at the next look-up rather than leaving the engine
    // without its files for the rest of the session.
    embarques = { ...(aLire() || {}), ...embarques };
    aLire = null;
  }
  return embarques;
}

function stockage() {
  try {
    return globalThis.localStorage || null;
  } catch {
    return null;
  }
}

// Local storage holds the user's own files only: the embedded templates can never be
// overridden from it.
function lireStockage(chemin) {
  if (!chemin.startsWith(ZONE_UTILISATEUR)) return null;
  try {
    const s = stockage();
    const v = s ? s.getItem(CLE_STOCKAGE + chemin) : null;
    return typeof v === 'string' ? v : null;
  } catch {
    return null;
  }
}

function chercher(chemin) {
  if (memoire.has(chemin)) return memoire.get(chemin);
  const stocke = lireStockage(chemin);
  if (stocke !== null) return stocke;
  // The user's own files are never embedded: asking for one must not fetch the table.
  if (chemin.startsWith(ZONE_UTILISATEUR)) return null;
  const table = tableEmbarquee(chemin);
  if (Object.prototype.hasOwnProperty.call(table, chemin)) return table[chemin];
  return null;
}

function erreurAbsent(chemin) {
  const e = new Error('ENOENT: ' + chemin);
  e.code = 'ENOENT';
  return e;
}

function rendre(b64, chemin, encodage) {
  const octets = Buffer.from(b64, 'base64');
  if (!encodage) return octets;
  const e = String(encodage).toLowerCase().replace('-', '');
  if (e === 'utf8') return octets.toString('utf8');
  if (e === 'latin1') return octets.toString('latin1');
  throw new Error('encodage non pris en charge : ' + encodage + ' (' + chemin + ')');
}

export function existsSync(chemin) {
  return chercher(String(chemin)) !== null;
}

export function readFileSync(chemin, encodage) {
  chemin = String(chemin);
  const b64 = chercher(chemin);
  if (b64 === null) throw erreurAbsent(chemin);
  return rendre(b64, chemin, typeof encodage === 'object' && encodage ? encodage.encoding : encodage);
}

// The latest stored copy: for a user file, another window may have saved a newer one in
// local storage since this page copied it into memory.
export function lireDerniereVersion(chemin, encodage) {
  chemin = String(chemin);
  const b64 = lireStockage(chemin) ?? chercher(chemin);
  if (b64 === null) throw erreurAbsent(chemin);
  return rendre(b64, chemin, encodage);
}

export function existeDerniereVersion(chemin) {
  chemin = String(chemin);
  return lireStockage(chemin) !== null || chercher(chemin) !== null;
}

export function writeFileSync(chemin, donnees) {
  chemin = String(chemin);
  const octets = typeof donnees === 'string' ? Buffer.from(donnees, 'utf8') : Buffer.from(donnees);
  const b64 = octets.toString('base64');
  memoire.set(chemin, b64);
  if (chemin.startsWith(ZONE_UTILISATEUR)) {
    try {
      const s = stockage();
      if (s) s.setItem(CLE_STOCKAGE + chemin, b64);
    } catch {
      // Quota or a sandboxed frame: the memory copy stands.
    }
  }
}

// Folders are implicit.
export function mkdirSync() {}

export default {
  installerFichiers,
  lireEnAvance,
  sansAttente,
  existsSync,
  readFileSync,
  writeFileSync,
  mkdirSync,
  lireDerniereVersion,
  existeDerniereVersion,
};
