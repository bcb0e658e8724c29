// Configuration layers: the built-in base file, the user's file that replaces it as a
// whole, and each kind's own keys under it. Reads and writes Hot Potatoes configuration
// files (root hotpot-config-file).
import { Buffer } from 'buffer/index.js';
import * as fs from './fichiers-virtuels.js';
import { lireXml, enfant, dictXml, poser } from './xml.js';
import { champ, latin1 } from './echappements.js';

export const CHEMIN_BASE = '/moteur/english7.cfg';
export const TAILLE_MAX = 1048576;
const RACINE = 'hotpot-config-file';
export const SECTIONS = ['jcloze', 'jmatch', 'jcross', 'jmix', 'jquiz', 'jtl', 'global'];

const FIN = 'Click again to finish.';
const PROPRES = {
  jmix: {
    'phrase-caption': 'Sentence',
    'next-phrase': 'Next sentence!',
    'include-finish': '1',
    'finish-caption': 'Finish',
    'finish-warning': '[n] sentence(s) not done yet: they will count 0. ' + FIN,
    'finish-warning-one': 'The sentence is not finished: only the correct part will count. ' + FIN,
  },
  jquiz: {
    'ignore-punctuation': '0',
    'include-finish': '1',
    'finish-caption': 'Finish',
    'finish-warning': '[n] question(s) not answered yet: they will count 0. ' + FIN,
  },
  jcloze: {
    'include-finish': '1',
    'finish-caption': 'Finish',
    'include-mistake-counter': '1',
    'mistake-counter-caption': 'Mistakes left:',
    'finish-warning': '[n] gap(s) not correct yet: they will count 0. ' + FIN,
  },
  jmatch: {
    'include-finish': '1',
    'finish-caption': 'Finish',
    'solution-caption': 'Solution',
    'finish-warning': 'The exercise is not finished: what is missing will count 0. ' + FIN,
  },
  jcross: {
    'include-finish': '1',
    'finish-caption': 'Finish',
    'finish-warning': 'The crossword is not finished: missing letters will count 0. ' + FIN,
  },
};

let cheminUtilisateur = null;
let courante = null;

function copie(dict) {
  const r = {};
  for (const [k, v] of Object.entries(dict || {})) poser(r, k, v);
  return r;
}

function analyser(octets) {
  if (octets.length > TAILLE_MAX) throw new Error('Fichier de configuration trop volumineux (max: 1Mo)');
  const { doc } = lireXml(octets);
  const racine = doc.documentElement;
  const nom = racine ? racine.nodeName : '';
  if (nom !== RACINE) {
    throw new Error("Fichier invalide: racine attendue '" + RACINE + "', trouve '" + nom + "'");
  }
  const cfg = {};
  for (const s of SECTIONS) cfg[s] = dictXml(enfant(racine, s));
  return cfg;
}

export function lireCfg(chemin) {
  return analyser(fs.readFileSync(chemin));
}

export function lireCfgSur(chemin) {
  try {
    return lireCfg(chemin);
  } catch (e) {
    return { erreur: e && e.message !== undefined ? e.message : String(e) };
  }
}

function configBase() {
  const cfg = lireCfg(CHEMIN_BASE);
  cfg.global['include-next-ex'] = '0';
  cfg.global['include-contents'] = '0';
  cfg.global['include-back'] = '0';
  for (const s of SECTIONS) if (s !== 'global') cfg[s]['next-ex-url'] = '';
  return cfg;
}

function configCourante() {
  if (courante) return courante;
  const chemin = cheminUtilisateur && fs.existsSync(cheminUtilisateur) ? cheminUtilisateur : CHEMIN_BASE;
  let cfg = null;
  if (chemin !== CHEMIN_BASE) {
    const lu = lireCfgSur(chemin);
    if (!lu.erreur) cfg = lu;
  }
  courante = cfg || configBase();
  return courante;
}

export function definirCfgUtilisateur(chemin) {
  cheminUtilisateur = chemin;
  courante = null;
}

export function cheminCfgUtilisateur() {
  return cheminUtilisateur || CHEMIN_BASE;
}

// `sections`: the sections to write, in order; the pupil-language files hold only some.
export function texteCfg(cfg, sections = SECTIONS) {
  let t = '<?xml version="1.0" encoding="ISO-8859-1"?>\n\n<' + RACINE + '>';
  for (const s of sections) {
    const dict = cfg[s] || {};
    t += '<' + s + '>' + Object.entries(dict).map(([k, v]) => champ(k, v)).join('') + '</' + s + '>';
  }
  return t + '<version>6</version></' + RACINE + '>\n';
}

// The file's bytes: ISO-8859-1, characters above U+00FF as references.
export function octetsCfg(cfg, sections = SECTIONS) {
  return Buffer.from(latin1(texteCfg(cfg, sections)), 'latin1');
}

// Starts from the latest stored copy of the file, so that a save made meanwhile in
// another window is kept for the sections this save does not replace.
export function ecrireCfg(chemin, section, dict, global) {
  let cfg = null;
  if (fs.existeDerniereVersion(chemin)) {
    try {
      cfg = analyser(fs.lireDerniereVersion(chemin));
    } catch {
      cfg = null;
    }
  }
  if (!cfg) cfg = configBase();
  cfg[section] = copie(dict);
  cfg.global = copie(global);
  fs.writeFileSync(chemin, octetsCfg(cfg));
  courante = null;
}

// The old program wrote these placeholders into its files and its configuration; no teacher
// meant them as texts, so they count as empty wherever they are read.
const VIDES = new Set(['one', 'two', 'three']);
const CLES_FACTICES = ['user-string-1', 'user-string-2', 'user-string-3', 'header-code'];

// The global section g with its placeholder user strings emptied (in place); answers g.
export function sansChainesFactices(g) {
  for (const k of CLES_FACTICES) {
    if (g[k] === undefined || VIDES.has(String(g[k]).trim())) g[k] = '';
  }
  return g;
}

export function modeleGlobalDefaut() {
  const g = sansChainesFactices(copie(configCourante().global));
  if (!g['page-look']) g['page-look'] = 'tuiles';
  return g;
}

export function reglagesDefaut(section) {
  const r = copie(PROPRES[section]);
  for (const [k, v] of Object.entries(configCourante()[section] || {})) poser(r, k, v);
  return r;
}

export default {
  definirCfgUtilisateur,
  cheminCfgUtilisateur,
  lireCfg,
  lireCfgSur,
  ecrireCfg,
  modeleGlobalDefaut,
  reglagesDefaut,
  sansChainesFactices,
};
