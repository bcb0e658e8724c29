// The previews' pupil pages, built by the worker script apercu-fond.js: a long exercise's
// page takes seconds to build, which on the page's own thread would hold the editor that
// long. The model is copied as the request is sent, so later edits never reach a build under
// way. Where no worker can run (no Worker, a script that fails to load or start), and for a
// kind the page holds but the engine does not, the page is built here as before.
import { entree, pageApercu } from './exercices.js';
import { TYPES } from './dependances.js';
import { deposerApercu } from './depot-apercu.js';
import { ecritureEnvoyee, modeleDeJson } from './ecriture-exercice.js';
import { finirApercu } from '../editeur/apercu-texte.js';
import { estDuMoteur } from '../moteur/registre.js';
import { langueInterface } from '../moteur/langue-interface.js';

export const SCRIPT_FOND = 'apercu-fond.js';

let fond = null;
let dernier = 0;
const attentes = new Map();
// A model's JSON of this many bytes and more leaves the builder a heap of hundreds of
// megabytes that it never gives back while it lives: once idle after such a request, it goes,
// and the next request starts a fresh one.
export const OCTETS_FOND_GROS = 4 << 20;
let grosEnCours = false;

// The builder gave up: what it still owed is built here, and so is everything after.
function abandonner() {
  if (fond) fond.terminate();
  fond = false;
  const restes = [...attentes.values()];
  attentes.clear();
  for (const a of restes) a.surPlace();
}

function recevoir(e) {
  const r = e.data || {};
  const a = attentes.get(r.n);
  if (!a) return;
  attentes.delete(r.n);
  grosEnCours = grosEnCours || a.gros;
  if (grosEnCours && attentes.size === 0 && fond) {
    fond.terminate();
    fond = null;
    grosEnCours = false;
  }
  if (typeof r.erreur === 'string') a.rejeter(new Error(r.erreur));
  else a.resoudre(r[a.champ]);
}

function ouvrier() {
  if (fond !== null) return fond;
  fond = false;
  if (typeof Worker !== 'function') return fond;
  try {
    fond = new Worker(SCRIPT_FOND);
  } catch {
    return fond;
  }
  fond.addEventListener('message', recevoir);
  fond.addEventListener('error', abandonner);
  fond.addEventListener('messageerror', abandonner);
  return fond;
}

// Sends `demande` to the worker for an engine kind, answering its field `champ`; else, or
// should the worker fail, `surPlace()` answers. `transferes`: buffers handed over rather than
// copied (then gone from here).
function demander(type, demande, champ, surPlace, transferes = []) {
  const types = TYPES();
  const f = Object.hasOwn(types, type) && estDuMoteur(types[type]) ? ouvrier() : null;
  const ici = () => Promise.resolve().then(surPlace);
  if (!f) return ici();
  return new Promise((resoudre, rejeter) => {
    const n = ++dernier;
    const retomber = () => ici().then(resoudre, rejeter);
    const gros = demande.json instanceof Uint8Array && demande.json.byteLength >= OCTETS_FOND_GROS;
    attentes.set(n, { resoudre, rejeter, champ, surPlace: retomber, gros });
    try {
      // Texts a pupil language lacks come in the interface language, which only the page knows.
      f.postMessage({ n, type, ...demande, langue: langueInterface() }, transferes);
    } catch {
      // A model the worker cannot receive is built here.
      attentes.delete(n);
      retomber();
    }
  });
}

// Answers the page text of `modele`, as pageApercu does.
export function pageApercuHorsFil(type, modele) {
  return demander(type, { modele }, 'html', () => pageApercu(type, modele));
}

// Builds the preview page of the model written as JSON text in UTF-8 `json`, a Uint8Array,
// finishes it as `finir` says (`sombre`, `sansFocus`, see finirApercu) and hands it to the host
// for the frame `cadre` with the window's deposit secret `jeton`; answers the address to load.
// The page's text stays in the worker from start to end. With `refaire` (answering the same
// text again), `json` is handed over to the worker rather than copied, a copy of megabytes on
// the editor's thread at every rebuild; should the worker fail, `refaire` writes it again.
// Without it, `json` is copied and kept here for that.
export function livrerApercuHorsFil(cadre, type, json, finir, jeton, refaire = null) {
  const f = finir || {};
  const transferer = typeof refaire === 'function';
  return demander(type, { json, cadre, finir: f, jeton }, 'adresse', async () => {
    const texte = transferer && json.byteLength === 0 ? await refaire() : json;
    const modele = modeleDeJson(texte);
    return deposerApercu(cadre, finirApercu(pageApercu(type, modele), modele, f.sombre, f), jeton);
  }, transferer ? [json.buffer] : []);
}

// What saving the model given as JSON text in UTF-8 `json` writes, as ecritureEnvoyee answers
// it: written and sent to the host with the window's secret `jeton` by the worker, so that
// the editor's thread neither writes nor encodes the file.
export function ecrireHorsFil(type, json, jeton) {
  return demander(type, { json, jeton, ecrire: true }, 'ecriture', async () => {
    const modele = modeleDeJson(json);
    return ecritureEnvoyee(type, modele, await entree(type).ecrire(modele), jeton);
  });
}
