// The previews' pupil pages, built by the worker script apercu-fond.js: a long exercise's
// page takes seconds to build, which on the page's own thread would hold the editor that
// long. The model is copied as the request is sent, so later edits never reach a build under
// way. Where no worker can run (no Worker, a script that fails to load or start), and for a
// kind the page holds but the engine does not, the page is built here as before.
import { pageApercu } from './exercices.js';
import { TYPES } from './dependances.js';
import { estDuMoteur } from '../moteur/registre.js';
import { langueInterface } from '../moteur/langues.js';

export const SCRIPT_FOND = 'apercu-fond.js';

let fond = null;
let dernier = 0;
const attentes = new Map();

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
  if (typeof r.html === 'string') a.resoudre(r.html);
  else a.rejeter(new Error(r.erreur));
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

// Answers the page text of `modele`, as pageApercu does.
export function pageApercuHorsFil(type, modele) {
  const types = TYPES();
  const f = Object.hasOwn(types, type) && estDuMoteur(types[type]) ? ouvrier() : null;
  if (!f) return Promise.resolve().then(() => pageApercu(type, modele));
  return new Promise((resoudre, rejeter) => {
    const n = ++dernier;
    const surPlace = () => Promise.resolve().then(() => pageApercu(type, modele)).then(resoudre, rejeter);
    attentes.set(n, { resoudre, rejeter, surPlace });
    try {
      // Texts a pupil language lacks come in the interface language, which only the page knows.
      f.postMessage({ n, type, modele, langue: langueInterface() });
    } catch {
      // A model the worker cannot receive is built here.
      attentes.delete(n);
      surPlace();
    }
  });
}
