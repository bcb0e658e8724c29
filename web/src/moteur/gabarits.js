// The template language: conditional blocks [inclX]…[/inclX] and value markers [strX].
//
// Values are texts that reach the page as they stand and are never read again as
// template markup: a teacher's "[strong]" or "[inclX]" must appear in the page as typed.
// Template pieces that must be resolved with the rest (a kind's page script, the common
// Finish script) are given wrapped by `morceau`.
import * as fs from './fichiers-virtuels.js';
import { join } from './chemins.js';
import { jsString } from './echappements.js';

export const DOSSIER_HP7 = '/moteur/templates-hp7';
const FINISH = DOSSIER_HP7 + '/hp7finish.js_';

// Names the crossword page script fills in the browser: kept when they have no value.
export const NOMS_GARDES = new Set(['ClueNum', 'Clue', 'BoxId', 'EditSize', 'MaxLength', 'Params']);

const BLOC = /\[incl([A-Za-z0-9_.]+)\]([\s\S]*?)\[\/incl\1\]/g;
const VALEUR = /\[str([A-Za-z0-9_.]+)\]/g;

class Morceau {
  constructor(texte) {
    this.texte = String(texte ?? '');
  }
  toString() {
    return this.texte;
  }
}

// A template piece: its markers are resolved in the rounds that follow its insertion.
export function morceau(texte) {
  return new Morceau(texte);
}

const aValeur = (valeurs, nom) =>
  Object.prototype.hasOwnProperty.call(valeurs, nom) && valeurs[nom] !== undefined && valeurs[nom] !== null;

// Every template, script piece and style sheet: the kind's folder first, then the common
// Hot Potatoes folder.
export function lire(dossier, nom) {
  const chemin = join(dossier, nom);
  if (fs.existsSync(chemin)) return fs.readFileSync(chemin, 'utf8');
  return fs.readFileSync(join(DOSSIER_HP7, nom), 'utf8');
}

let texteFinish = null;
function scriptFinish() {
  if (texteFinish === null) texteFinish = fs.readFileSync(FINISH, 'utf8');
  return texteFinish;
}

// Every occurrence of each marker, replaced by its value as written.
export function remplacer(texte, valeurs) {
  let s = texte;
  for (const [marqueur, valeur] of Object.entries(valeurs)) s = s.split(marqueur).join(String(valeur));
  return s;
}

export function appliquerConditions(texte, drapeaux) {
  let avant;
  let s = String(texte);
  do {
    avant = s;
    s = s.replace(BLOC, (_, nom, contenu) => (drapeaux && drapeaux[nom] ? contenu : ''));
  } while (s !== avant);
  return s;
}

// One value pass, values inserted raw; inserted text is not scanned again here.
export function substituer(texte, valeurs) {
  valeurs = valeurs || {};
  return String(texte).replace(VALEUR, (tout, nom) => {
    if (aValeur(valeurs, nom)) return String(valeurs[nom]);
    return NOMS_GARDES.has(nom) ? tout : '';
  });
}

// Final texts travel through the rounds as tokens \uE000<n>\uE001, which no marker can
// match; they are put back once, at the end.
const DEBUT = '\uE000';
const FIN = '\uE001';
const JETON = /\uE000(\d+)\uE001/g;

export function resoudre(gabarit, drapeaux = {}, valeurs = {}, tours = 6) {
  const finals = [];
  const jetonDe = new Map();
  const jeton = (t) => {
    let j = jetonDe.get(t);
    if (j === undefined) {
      j = DEBUT + finals.length + FIN;
      finals.push(t);
      jetonDe.set(t, j);
    }
    return j;
  };
  // A stray \uE000 in a template must come out as it went in.
  const entrer = (t) => String(t).replace(/\uE000/g, () => jeton(DEBUT));

  const vals = { ...valeurs };
  const flags = { ...drapeaux };
  for (const nom of ['PageBGColor', 'ExBGColor', 'NavBarColor', 'GraphicURL']) {
    if (!Object.prototype.hasOwnProperty.call(flags, nom)) {
      flags[nom] = aValeur(vals, nom) && String(vals[nom]).trim() !== '';
    }
  }
  const inserer = (nom) => {
    const v = vals[nom];
    return v instanceof Morceau ? entrer(v.texte) : jeton(String(v));
  };

  let s = entrer(gabarit);
  for (let tour = 0; tour < tours; tour++) {
    const avant = s;
    s = appliquerConditions(s, flags);
    if (!aValeur(vals, 'JSFinish') && s.includes('[strJSFinish]')) vals.JSFinish = morceau(scriptFinish());
    s = s.replace(VALEUR, (tout, nom) => {
      if (aValeur(vals, nom)) return inserer(nom);
      return NOMS_GARDES.has(nom) ? tout : '';
    });
    if (s === avant) break;
  }
  return s.replace(JETON, (_, n) => finals[Number(n)]);
}

// Inside script elements, the listed markers become the value as script text. An
// opening bracket is written "\x5B" there, so that no marker can come out of the value.
export function protegerScripts(gabarit, valeurs, noms) {
  valeurs = valeurs || {};
  const liste = new Set(noms || []);
  return String(gabarit).replace(/<script\b[^>]*>[\s\S]*?<\/script>/gi, (script) =>
    script.replace(VALEUR, (tout, nom) => {
      if (!liste.has(nom)) return tout;
      const v = aValeur(valeurs, nom) ? String(valeurs[nom]) : '';
      return jsString(v).slice(1, -1).replace(/\[/g, '\\x5B');
    }),
  );
}
