// Decoding of Hot Potatoes files (exercise and configuration files) and the helpers
// that read the parsed document.
import { analyseurXmldom } from './xmldom-paresseux.cjs';
import { htmlUnescape } from './entites.js';
import { noterOmission } from './lecture.js';
import { latin1VersTexte } from './latin1.js';

export { htmlUnescape };

// Windows-1252 characters of the bytes 0x80-0x9F; null where that code page defines
// nothing (the control character of the same number stays).
const CP1252 = [
  0x20ac, null, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
  0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, null, 0x017d, null,
  null, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
  0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, null, 0x017e, 0x0178,
];

function windows1252(octets) {
  return latin1VersTexte(octets).replace(/[\u0080-\u009f]/g, (c) => {
    const r = CP1252[c.charCodeAt(0) - 0x80];
    return r === null ? c : String.fromCharCode(r);
  });
}

function encodageDeclare(octets) {
  // NUL bytes are dropped so that a UTF-16 declaration can be seen too.
  const tete = latin1VersTexte(octets.subarray(0, 120)).replace(/\0/g, '');
  const m = /encoding\s*=\s*("([^"]*)"|'([^']*)')/i.exec(tete);
  if (!m) return '';
  return (m[2] ?? m[3]).toLowerCase().replace(/[^a-z0-9]/g, '');
}

// Text of a Hot Potatoes file's bytes: declared UTF-16, declared UTF-8 (or a byte-order
// mark), otherwise UTF-8 when the bytes are valid UTF-8, else Windows-1252 as Hot
// Potatoes' ISO-8859-1 files really are.
export function decoderOctets(donnees) {
  const octets = donnees instanceof Uint8Array ? donnees : new Uint8Array(donnees);
  const enc = encodageDeclare(octets);
  // UTF-16 either way round: the byte-order mark decides, then the declaration, then where
  // the zero byte of the first character stands.
  if (octets[0] === 0xfe && octets[1] === 0xff) return new TextDecoder('utf-16be').decode(octets);
  if (octets[0] === 0xff && octets[1] === 0xfe) return new TextDecoder('utf-16le').decode(octets);
  if (enc === 'utf16be') return new TextDecoder('utf-16be').decode(octets);
  if (enc === 'utf16le') return new TextDecoder('utf-16le').decode(octets);
  if (enc === 'utf16') return new TextDecoder(octets[0] === 0 && octets[1] !== 0 ? 'utf-16be' : 'utf-16le').decode(octets);
  if (enc === 'utf8' || (octets[0] === 0xef && octets[1] === 0xbb)) {
    return new TextDecoder('utf-8', { ignoreBOM: true }).decode(octets).replace(/^\ufeff/, '');
  }
  try {
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(octets);
  } catch {
    return windows1252(octets);
  }
}

// Control characters no exercise file holds: where they stand, bytes were damaged (a
// range of zeroes written over the file, for instance).
const ABIMES = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]/g;

// The first and last line holding damaged characters, or null.
function lignesAbimees(texte) {
  let premiere = 0;
  let derniere = 0;
  for (const m of texte.matchAll(ABIMES)) {
    const ligne = texte.slice(0, m.index).split('\n').length;
    if (!premiere) premiere = ligne;
    derniere = ligne;
  }
  return premiere ? [premiere, derniere] : null;
}

// The page's own parser is native, many times faster than xmldom on a large file (xmldom
// builds a regular expression at every end tag). It takes only a file it reads without
// error and without a DTD (whose entities it would expand): anything else goes to xmldom,
// whose repairs and kept entities the reading relies on.
function analyseNative(texte) {
  const Natif = globalThis.DOMParser;
  if (typeof Natif !== 'function' || /<!DOCTYPE/i.test(texte)) return null;
  let doc;
  try {
    doc = new Natif().parseFromString(texte, 'text/xml');
  } catch {
    return null;
  }
  if (!doc || !doc.documentElement || doc.getElementsByTagName('parsererror').length) return null;
  return doc;
}

// Unknown entities stay as written; only a fatal error stops the parse (it throws). The
// errors the parser repaired on its way are counted.
export function lireXml(octets) {
  const texte = decoderOctets(octets);
  const natif = analyseNative(texte);
  if (natif) return { texte, doc: natif, reparations: 0 };
  let reparations = 0;
  const DOMParser = analyseurXmldom();
  const analyseur = new DOMParser({
    onError: (niveau) => {
      if (niveau === 'error') reparations++;
    },
  });
  const doc = analyseur.parseFromString(texte, 'text/xml');
  return { texte, doc, reparations };
}

// The parsed file of a kind whose root element is `racine`. A file with another root (or
// none) is another kind's, and fails rather than open as an empty exercise.
export function lireXmlDe(octets, racine) {
  const lu = lireXml(octets);
  const nom = lu.doc && lu.doc.documentElement ? lu.doc.documentElement.nodeName : '';
  if (nom !== racine) throw new Error(`élément racine « ${nom} » au lieu de « ${racine} »`);
  return lu;
}

// Notes on the model what the parse of `lu` may have lost.
export function noterDegats(modele, lu) {
  const lignes = lignesAbimees(lu.texte);
  if (lignes) noterOmission(modele, { genre: 'octets', lignes });
  else if (lu.reparations) noterOmission(modele, { genre: 'structure' });
}

function estElement(n) {
  return n && n.nodeType === 1;
}

export function enfant(element, nom) {
  if (!element) return undefined;
  for (let n = element.firstChild; n; n = n.nextSibling) {
    if (estElement(n) && n.nodeName === nom) return n;
  }
  return undefined;
}

export function enfants(element, nom) {
  const liste = [];
  if (!element) return liste;
  for (let n = element.firstChild; n; n = n.nextSibling) {
    if (estElement(n) && n.nodeName === nom) liste.push(n);
  }
  return liste;
}

export function texte(element, nom, defaut = '') {
  const e = enfant(element, nom);
  const t = e ? e.textContent : '';
  return t ? htmlUnescape(t) : defaut;
}

// An element named "__proto__" is an ordinary key, not the map's prototype.
export function poser(dict, cle, valeur) {
  Object.defineProperty(dict, cle, { value: valeur, writable: true, enumerable: true, configurable: true });
}

export function dictXml(element) {
  const dict = {};
  if (!element) return dict;
  for (let n = element.firstChild; n; n = n.nextSibling) {
    if (estElement(n)) poser(dict, n.nodeName, htmlUnescape(n.textContent));
  }
  return dict;
}
