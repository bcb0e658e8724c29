// Safe media file names and the media a page cites. The host applies the very same rules,
// so a name made safe here is the one the host will accept.

const texte = (v) => (v === null || v === undefined ? '' : String(v));

const LETTRES = {
  a: 'àáâãäåā',
  c: 'çćč',
  e: 'èéêëēě',
  i: 'ìíîïī',
  n: 'ñńň',
  o: 'òóôõöō',
  r: 'ř',
  s: 'śš',
  u: 'ùúûüūů',
  y: 'ýÿ',
  z: 'źżž',
};
const ASCII = new Map();
for (const [lettre, accents] of Object.entries(LETTRES)) for (const c of accents) ASCII.set(c, lettre);

function translitterer(c) {
  if (ASCII.has(c)) return ASCII.get(c);
  if (c.codePointAt(0) >= 0xc0 && /\p{Lu}/u.test(c)) {
    const bas = c.toLowerCase();
    if ([...bas].length === 1 && ASCII.has(bas)) return ASCII.get(bas).toUpperCase();
  }
  return c;
}

// ASCII name: accented letters transliterated, each run of other characters (a dot in first
// place included) one "_"; "fichier" for an empty text.
export function nomFichierSur(t) {
  t = texte(t);
  if (t === '') return 'fichier';
  let r = '';
  let enRemplacement = false;
  for (const brut of t) {
    const c = translitterer(brut);
    if (/^[A-Za-z0-9._-]$/.test(c) && !(c === '.' && r === '')) {
      r += c;
      enRemplacement = false;
    } else if (!enRemplacement) {
      r += '_';
      enRemplacement = true;
    }
  }
  return r;
}

const EXT_MEDIAS = ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp', 'svg', 'mp3', 'ogg', 'wav', 'm4a', 'mp4', 'webm'];

// A medium { nom, dossier } the host will copy: a bare name with a media extension, no
// separator, colon, control character or leading dot; the folder absent, empty, or one of
// the three media folders.
export function mediaSur(media) {
  const nom = texte(media && media.nom);
  if (nom === '' || nom.startsWith('.') || /[/\\:\u0000-\u001f\u007f]/.test(nom)) return false;
  const point = nom.lastIndexOf('.');
  if (point <= 0 || !EXT_MEDIAS.includes(nom.slice(point + 1).toLowerCase())) return false;
  const dossier = media.dossier;
  return dossier === undefined || dossier === null || ['', 'sounds', 'images', 'videos'].includes(dossier);
}

const EXT_CITEES = 'mp3|ogg|wav|m4a|mp4|webm|jpg|jpeg|png|gif|bmp|webp|svg';
// Where a page cites a file: an attribute, a sound played, a CSS url(); the quotes may be
// escaped, as in the addresses a kind's script data carries ("<img src=\"images/a.png\">").
const CITATION_ENTRE_QUOTES = new RegExp(
  String.raw`(?:\b(?:src|href|poster|data|background)\s*=\s*|\bplay\(\s*|\burl\(\s*)(\\?)("|'|&quot;|&#34;|&#39;|&apos;)` +
    String.raw`((?:(?!\1\2)[^?#:<>\n\\]|\\(?![\\"']))*?\.(?:${EXT_CITEES}))\1\2`,
  'gi',
);
const CITATION_URL_NUE = new RegExp(String.raw`\burl\(\s*([^)"'\s?#:<>\\]+?\.(?:${EXT_CITEES}))\s*\)`, 'gi');

const ENTITES = { amp: '&', quot: '"', apos: "'", lt: '<', gt: '>', '#39': "'", '#34': '"' };

// The file name a browser loads for a cited address: entities and percent escapes decoded.
function adresseEnNom(adresse) {
  const sansEntites = adresse.replace(/&(amp|quot|apos|lt|gt|#39|#34);/g, (_, e) => ENTITES[e]);
  try {
    return decodeURIComponent(sansEntites);
  } catch {
    return sansEntites;
  }
}

// The distinct relative media references of a page, in order of first appearance: its
// attributes, the sounds it plays, CSS url() in style attributes and elements, and the
// addresses its script data carries.
export function mediasCites(page) {
  const source = texte(page);
  const trouves = [];
  for (const m of source.matchAll(CITATION_ENTRE_QUOTES)) trouves.push([m.index, m[3]]);
  for (const m of source.matchAll(CITATION_URL_NUE)) trouves.push([m.index, m[1]]);
  trouves.sort((a, b) => a[0] - b[0]);
  const vus = new Set();
  for (const [, adresse] of trouves) {
    const nom = adresseEnNom(adresse);
    if (nom !== '' && !/^[a-z][a-z0-9+.-]*:/i.test(nom)) vus.add(nom);
  }
  return [...vus];
}
