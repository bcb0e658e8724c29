// What the worksheet builders of every kind share: the shuffles, the plain text a sheet is
// printed from, and the record of one worksheet version as the host's export reads it.
// No page dependency: the editors and the tests under Node use the same code.
import { htmlUnescape } from '../entites.js';

// The French text with {0}, {1}… filled: the translation when none is given.
export function francais(texte, ...valeurs) {
  return String(texte).replace(/\{(\d+)\}/g, (tout, n) => (valeurs[n] === undefined ? tout : String(valeurs[n])));
}

// Fisher–Yates from the last position down, each position swapped with a uniformly random
// position from 0 to itself. Shuffles the list in place and answers it.
export function melanger(liste, alea) {
  for (let i = liste.length - 1; i > 0; i--) {
    const j = Math.min(i, Math.floor(alea() * (i + 1)));
    [liste[i], liste[j]] = [liste[j], liste[i]];
  }
  return liste;
}

const identite = (ordre) => ordre.every((v, i) => v === i);

// A random order of 0…n−1 that is not 0, 1, 2…; [0] below two positions.
export function permNonIdentitaire(n, alea) {
  if (n < 2) return [0];
  let ordre;
  do {
    ordre = melanger(Array.from({ length: n }, (_, i) => i), alea);
  } while (identite(ordre));
  return ordre;
}

// Named references a teacher's text may hold besides the ones every reader knows.
const NOMMEES = {
  eacute: 'é', egrave: 'è', ecirc: 'ê', euml: 'ë', agrave: 'à', acirc: 'â', auml: 'ä', ccedil: 'ç',
  icirc: 'î', iuml: 'ï', ocirc: 'ô', ouml: 'ö', ugrave: 'ù', ucirc: 'û', uuml: 'ü', ntilde: 'ñ',
  Eacute: 'É', Egrave: 'È', Ecirc: 'Ê', Agrave: 'À', Ccedil: 'Ç', oelig: 'œ', OElig: 'Œ', szlig: 'ß',
  laquo: '«', raquo: '»', hellip: '…', rsquo: '’', lsquo: '‘', ldquo: '“', rdquo: '”', ndash: '–',
  mdash: '—', euro: '€', deg: '°', copy: '©', times: '×', middot: '·', aacute: 'á', iacute: 'í', oacute: 'ó',
  uacute: 'ú', Aacute: 'Á', Iacute: 'Í', Oacute: 'Ó', Uacute: 'Ú', Ntilde: 'Ñ', iexcl: '¡', iquest: '¿', ordm: 'º',
  ordf: 'ª', sdot: '⋅', plusmn: '±', divide: '÷', minus: '−', micro: 'µ', sup2: '²', sup3: '³', frac12: '½',
  frac14: '¼', frac34: '¾', le: '≤', ge: '≥', ne: '≠', asymp: '≈', infin: '∞', rarr: '→', larr: '←', harr: '↔',
  alpha: 'α', beta: 'β', gamma: 'γ', delta: 'δ', Delta: 'Δ', theta: 'θ', lambda: 'λ', mu: 'μ', pi: 'π',
  sigma: 'σ', Sigma: 'Σ', omega: 'ω', Omega: 'Ω', thinsp: '\u2009', ensp: '\u2002', emsp: '\u2003',
};

function references(texte) {
  return htmlUnescape(texte.replace(/&([A-Za-z]+);/g, (tout, nom) => (Object.hasOwn(NOMMEES, nom) ? NOMMEES[nom] : tout)));
}

const SRC = /\ssrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/i;

// The file an <img> tag shows: its address without query or fragment, decoded, "/"-separated,
// relative to the exercise's folder as the pupil page reads it ("images/chat.png").
function nomImage(balise) {
  const m = SRC.exec(balise);
  const adresse = m ? (m[1] ?? m[2] ?? m[3]) : '';
  const nom = references(adresse).replace(/[?#].*$/, '');
  let decode = nom;
  try {
    decode = decodeURIComponent(nom);
  } catch {
    // A lone "%" keeps the address as written.
  }
  return decode.replaceAll('\\', '/').replace(/^(\.\/)+/, '');
}

// A picture in a sheet's text: its name between two U+FFFC. version() turns each into the
// index of the picture in the version's list, the form the host reads.
export const OBJET = '\uFFFC';
export const marqueImage = (nom) => OBJET + String(nom).replaceAll(OBJET, '') + OBJET;

// A text as a sheet prints it: markup removed, a picture marked by its name (the host prints
// the picture itself, never its name), line breaks and block ends kept as new lines,
// character references decoded once.
export function texteBrut(t) {
  const s = String(t ?? '')
    .replaceAll(OBJET, '')
    .replace(/&#(x0*fffc|0*65532);/gi, '')
    .replace(/<!--[\s\S]*?-->/g, '')
    .replace(/<(script|style)\b[\s\S]*?<\/\1\s*>/gi, '')
    .replace(/<img\b[^>]*>/gi, (balise) => {
      const nom = nomImage(balise).replaceAll(OBJET, '');
      return nom ? ` ${marqueImage(nom)} ` : ' ';
    })
    .replace(/<br\s*\/?>/gi, '\n')
    // A run of block edges makes one line break.
    .replace(/<\/?(p|div|li|tr|h[1-6])\b[^>]*>/gi, '\u0001')
    .replace(/<\/?[A-Za-z][^>]*>/g, '')
    .replace(/\s*(\u0001\s*)+/g, '\n');
  return references(s)
    .replace(/(^|\n)[ \t]+(?=\uFFFC)/g, '$1')
    .replace(/\uFFFC[ \t]+(?=\n|$)/g, OBJET)
    .replace(/ {2,}/g, ' ')
    .replace(/[ \t\u00a0]+\n/g, '\n')
    .replace(/\n{3,}/g, '\n\n')
    .trim();
}

export const estBlanc = (t) => String(t ?? '').trim() === '';

// The exercise's title as printed, or the kind's default title.
export const titreOu = (titre, defaut) => (estBlanc(texteBrut(titre)) ? defaut : texteBrut(titre));

// Version letters: A for the first, B for the second.
export const lettreVersion = (i) => String.fromCharCode(65 + i);
export const titreVersion = (titre, i) => (i === 0 ? titre : `${titre} — ${lettreVersion(i)}`);

const MARQUE = /\uFFFC([^\uFFFC]*)\uFFFC/g;

// Every printed text of an item, with a way to replace it.
function textes(item, f) {
  for (const k of ['question', 'leftTitle', 'rightTitle']) if (typeof item[k] === 'string') item[k] = f(item[k]);
  for (const k of ['options', 'reponses', 'left']) if (Array.isArray(item[k])) item[k] = item[k].map((t) => (typeof t === 'string' ? f(t) : t));
  if (Array.isArray(item.right)) for (const r of item.right) if (r && typeof r.text === 'string') r.text = f(r.text);
  if (Array.isArray(item.zones)) for (const z of item.zones) if (z && typeof z.label === 'string') z.label = f(z.label);
}

// One worksheet version as the host reads it. The pictures the texts show are listed once
// each, by name, in `images`; each mark then holds the picture's index. The items given are
// left as they are (a builder may copy them into its next version): the version has its own.
export function version({ title, instructions = null, text = null, items: donnes, module, audio }) {
  const items = JSON.parse(JSON.stringify(donnes));
  const noms = [];
  const indexer = (t) => t.replace(MARQUE, (tout, nom) => {
    if (!noms.includes(nom)) noms.push(nom);
    return OBJET + noms.indexOf(nom) + OBJET;
  });
  for (const it of items) textes(it, indexer);
  const v = {
    title: indexer(title), instructions: estBlanc(instructions) ? null : indexer(instructions), items, metadata: { module },
  };
  if (!estBlanc(text)) v.text = indexer(text);
  if (audio !== undefined) v.audio = audio;
  if (noms.length) v.images = noms.map((fichier) => ({ fichier }));
  return v;
}

// The reverse of version(): each picture index back to its named mark.
export const marquesNommees = (t, images = []) =>
  String(t).replace(/\uFFFC(\d+)\uFFFC/g, (tout, i) => marqueImage(images[i] ? images[i].fichier : ''));

// Numbers the multiple-choice and short-answer items 1, 2, 3… in list order.
export function numeroter(items) {
  let n = 0;
  for (const it of items) {
    if (it.kind === 'multipleChoice' || it.kind === 'shortAnswer') it.number = ++n;
  }
  return items;
}

// 1 or 2 versions: anything else that reads as 2 or more is 2, the rest 1.
export const nombreVersions = (n) => (Number(n) >= 2 ? 2 : 1);
