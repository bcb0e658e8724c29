// Registry of exercise kinds: the one table through which everything outside the kind
// modules reaches a kind. Each kind module registers itself with `enregistrerType`;
// `TYPES` only ever holds registered kinds, always in the table's order.
import { latin1VersTexte } from './latin1.js';

const FICHES = [
  ['jmatch', 'VMatch', 'jmt', 'Fichiers VMatch (*.jmt)', 'editeur-jmatch.html'],
  ['jquiz', 'VQuiz', 'jqz', 'Fichiers VQuiz (*.jqz)', 'editeur-jquiz.html'],
  ['jcloze', 'VCloze', 'jcl', 'Fichiers VCloze (*.jcl)', 'editeur-jcloze.html'],
  ['jmix', 'VMix', 'jmx', 'Fichiers VMix (*.jmx)', 'editeur-jmix.html'],
  ['jcross', 'VCross', 'jcw', 'Fichiers VCross (*.jcw)', 'editeur-jcross.html'],
  ['jmm', 'VMap', 'jmt', 'Images interactives (*.jmt)', 'editeur-jmm.html'],
  ['jtl', 'VLine', 'jtl', 'Fichiers VLine (*.jtl)', 'editeur-jtl.html'],
  ['jspeak', 'VSpeak', 'jsk', 'Fichiers VSpeak (*.jsk)', 'editeur-jspeak.html'],
];
export const CLES = FICHES.map((f) => f[0]);
const SANS_HABILLAGE = 'jspeak';
const OPERATIONS = ['modeleVide', 'lire', 'ecrire', 'genererHtm'];

export const TYPES = {};
const inscrits = new Map();
let habiller = null;

// The skin step (page, the model's global section, the model, the kind) → page, applied to every kind's page
// but the oral one.
export function definirHabillage(fonction) {
  habiller = fonction;
}

// The display-variant comment the .jmt reader takes its format from. Blanks are exactly
// space, tab, LF, VT, FF and CR (not \s, which knows more); the host's est_jmm reads the
// same rule from the same table of cases.
export const VARIANTE_AFFICHAGE = /<!--[ \t\n\v\f\r]*(?:variante-affichage|format-affichage):[ \t\n\v\f\r]*(\w+)[ \t\n\v\f\r]*-->/;
const VARIANTES_CARTE = ['jmm', 'jhs', 'jct'];

// Text as UTF-8, anything else as the bytes it holds: the buffer package's reading, without
// that package, which the home page (it tells maps from matching files) does not carry.
function enOctets(x) {
  if (x instanceof Uint8Array) return x;
  if (typeof x === 'string') return new TextEncoder().encode(x);
  if (x === null || x === undefined || typeof x !== 'object') throw new TypeError('octets attendus');
  return new Uint8Array(x);
}

// True when the file's first display-variant comment names a map (jmm, jhs or jct).
export function estJmm(octets) {
  try {
    const m = VARIANTE_AFFICHAGE.exec(latin1VersTexte(enOctets(octets)));
    return m !== null && VARIANTES_CARTE.includes(m[1]);
  } catch {
    return false;
  }
}

// Each kind's identity card, without its code: enough to tell a file's kind and open its
// editor, for a page that never reads or writes an exercise (the home page).
export const IDENTITES = Object.freeze(Object.fromEntries(FICHES.map(([cle, nom, ext, filtre, page]) =>
  [cle, Object.freeze({ nom, ext, filtre, page, ...(cle === 'jmm' ? { estJmm } : {}) })])));

function entree(cle, module) {
  const [, nom, ext, filtre, page] = FICHES.find((f) => f[0] === cle);
  const generer = module.genererHtm;
  const e = {
    ...module,
    nom,
    ext,
    filtre,
    page,
    templates: module.templates,
    genererHtm(modele, ...autres) {
      const html = generer.call(module, modele, ...autres);
      if (cle === SANS_HABILLAGE) return html;
      if (!habiller) throw new Error("Impossible de générer la page : l'habillage des pages n'est pas installé.");
      return habiller(html, modele && modele.g, modele, cle);
    },
  };
  if (cle === 'jmm') e.estJmm = estJmm;
  DU_MOTEUR.add(e);
  return e;
}

// The entries this copy of the registry made: a page may put a kind of its own in TYPES
// (the test editor does), which a worker running the engine alone would not know.
const DU_MOTEUR = new WeakSet();
export const estDuMoteur = (e) => DU_MOTEUR.has(e);

export function enregistrerType(cle, module) {
  if (!CLES.includes(cle)) throw new Error('type inconnu : ' + cle);
  for (const op of OPERATIONS) {
    if (!module || typeof module[op] !== 'function') {
      throw new Error('type ' + cle + ' : opération « ' + op + ' » manquante');
    }
  }
  inscrits.set(cle, entree(cle, module));
  // Rebuilt in place, so that holders of TYPES see the new kind in the table's order.
  for (const k of Object.keys(TYPES)) delete TYPES[k];
  for (const k of CLES) if (inscrits.has(k)) TYPES[k] = inscrits.get(k);
  return TYPES[cle];
}
