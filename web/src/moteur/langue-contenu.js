// The language of the teacher's own content (title, questions, sentences, cards), told from
// the words themselves: the file says nothing of it, and its stock texts may have been left
// in English while everything a pupil reads is Spanish or Italian.
import { francAll } from 'franc';

// The identifier's codes (ISO 639-3) and the ones a page's lang takes.
const CODES = {
  spa: 'es', eng: 'en', por: 'pt', ind: 'id', fra: 'fr', deu: 'de', jav: 'jv', vie: 'vi',
  ita: 'it', tur: 'tr', pol: 'pl', swh: 'sw', sun: 'su', ron: 'ro', hau: 'ha', bos: 'bs',
  hrv: 'hr', nld: 'nl', srp: 'sr', ckb: 'ckb', yor: 'yo', uzn: 'uz', zlm: 'ms', ibo: 'ig',
  ceb: 'ceb', tgl: 'tl', hun: 'hu', azj: 'az', ces: 'cs', run: 'rn', plt: 'mg', nya: 'ny',
  kin: 'rw', zul: 'zu', swe: 'sv', lin: 'ln', som: 'so', ilo: 'ilo', rus: 'ru', ukr: 'uk',
  bel: 'be', bul: 'bg', kaz: 'kk', arb: 'ar', urd: 'ur', pes: 'fa', hin: 'hi', mar: 'mr',
  npi: 'ne', cmn: 'zh', jpn: 'ja', kor: 'ko', ell: 'el', heb: 'he', tha: 'th', ben: 'bn',
  tam: 'ta', tel: 'te', kan: 'kn', mal: 'ml', guj: 'gu', pan: 'pa', amh: 'am', kat: 'ka',
  hye: 'hy', mya: 'my', khm: 'km', sin: 'si', ori: 'or',
  // Pupil languages the smaller model lacked. Not Afrikaans: a few lines of Dutch would be
  // taken for it.
  cat: 'ca', dan: 'da', nob: 'nb', als: 'sq', slv: 'sl', fin: 'fi', ekk: 'et',
};
const SEULES = Object.keys(CODES);
const RECONNUES = new Set(Object.values(CODES));

// Whether the words can tell this language at all (the identifier knows no Basque nor Irish,
// and Afrikaans is left out: their texts would be taken for another language's).
export const langueReconnue = (code) => RECONNUES.has(String(code).split('-')[0]);

// Content of fewer letters is short: it is told only where the identifier's first choice
// leads its runner-up by `MARGE` at least (of its scores, the first's being 1), from its words
// alone (formulas and numbers left out), and never from fewer than `LETTRES_TEXTE` letters.
// Measured on teachers' short files: a Spanish jumbled sentence led Catalan by 0.061, a
// Spanish instruction over English exercise names was taken for German by 0.016 only.
// Texts of at least `LETTRES_TEXTE` letters each say their own language, and content where
// the whole's language holds less than `PART_MIN` of what they say is mixed.
const LETTRES_MIN = 100;
const MARGE = 0.04;
const LETTRES_TEXTE = 24;
const PART_MIN = 0.6;
// Enough letters to tell any language: a 5,000-question quiz is judged by its start, so the
// live preview does not slow with the size of the exercise.
const LETTRES_ASSEZ = 3000;

// Keys of the model that hold no pupil words: settings, people, files, colours.
const CLES_SANS_MOTS = new Set([
  'createur', 'format', 'fichier', 'image', 'src', 'url', 'lien', 'couleur', 'police', 'id',
  'type', 'poids', 'pct', 'secondes', 'ecoutes', 'minuteur', 'son', 'media', 'medias',
]);

// Markup, entities and cloze brackets away: the words alone.
function sansBalises(texte) {
  return String(texte)
    .replace(/<(script|style)[\s\S]*?<\/\1>/gi, ' ')
    .replace(/<[^>]*>/g, ' ')
    .replace(/&#x([0-9a-f]+);/gi, (t, h) => String.fromCodePoint(parseInt(h, 16)))
    .replace(/&#(\d+);/g, (t, d) => String.fromCodePoint(Number(d)))
    .replace(/&[a-z]+;/gi, ' ')
    .replace(/\[\[|\]\]|\|\|?/g, ' ');
}

// Content read past this many characters tells nothing more: a large exercise is not walked
// whole at each page built.
const CARACTERES_ASSEZ = LETTRES_ASSEZ * 4;

function recueillir(valeur, cle, textes, profondeur) {
  if (profondeur > 8 || CLES_SANS_MOTS.has(cle) || textes.taille >= CARACTERES_ASSEZ) return;
  if (typeof valeur === 'string') {
    // A file name or an address is not a sentence.
    if (/^\s*\S+\.(png|jpe?g|gif|svg|webp|mp3|ogg|wav|mp4|webm|htm?l?)\s*$/i.test(valeur)) return;
    if (/\p{L}/u.test(valeur)) {
      textes.push(sansBalises(valeur));
      textes.taille += valeur.length;
    }
  } else if (Array.isArray(valeur)) {
    for (const v of valeur) recueillir(v, '', textes, profondeur + 1);
  } else if (valeur && typeof valeur === 'object') {
    for (const [k, v] of Object.entries(valeur)) recueillir(v, k, textes, profondeur + 1);
  }
}

const lettres = (t) => (t.match(/\p{L}/gu) || []).length;

// Which way the content's letters run: 'rtl' where most are of a right-to-left script, 'ltr'
// where most are of another, null without a letter.
const DROITE = /[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}]/u;
export function sensDesContenus(textes) {
  let droite = 0;
  let autres = 0;
  for (const c of textes.join(' ').slice(0, CARACTERES_ASSEZ)) {
    if (!/\p{L}/u.test(c)) continue;
    if (DROITE.test(c)) droite++;
    else autres++;
  }
  return droite + autres === 0 ? null : droite > autres ? 'rtl' : 'ltr';
}

// The content's texts: every text of the model outside its settings sections (`sections`,
// the keys of the model holding stock texts, e.g. 'jq' and 'g'), markup taken away.
export function textesDuContenu(modele, sections) {
  const textes = [];
  textes.taille = 0;
  for (const [k, v] of Object.entries(modele || {})) if (!sections.includes(k)) recueillir(v, k, textes, 0);
  // Letters standing alone (a crossword's grid) are no words.
  return textes.map((t) => t.replace(/(^|\s)\p{L}(?=\s|$)/gu, ' ').replace(/\s+/g, ' ').trim()).filter(Boolean);
}

const langueDe = (t, min) => {
  const [premier] = francAll(t, { only: SEULES, minLength: min });
  return (premier && CODES[premier[0]]) || null;
};

// The words of a text: what holds a digit or a sign inside (f(x)=, 2x) is no word.
const motsSeuls = (t) => t.split(/\s+/).map((m) => m.replace(/^[^\p{L}]+|[^\p{L}]+$/gu, ''))
  .filter((m) => /^\p{L}+(?:['’-]\p{L}+)*$/u.test(m)).join(' ');

// Short content's language, where the identifier is clearly sure of it.
function langueCourte(tout) {
  const mots = motsSeuls(tout);
  if (lettres(mots) < LETTRES_TEXTE) return null;
  const [premier, second] = francAll(mots, { only: SEULES, minLength: 1 });
  if (!premier || !Object.hasOwn(CODES, premier[0])) return null;
  return !second || premier[1] - second[1] >= MARGE ? CODES[premier[0]] : null;
}

// Whether the content is short: told only where the identifier is clearly sure.
export const contenuCourt = (textes) => lettres(textes.join(' \n ').slice(0, LETTRES_MIN * 4)) < LETTRES_MIN;

// The page language of texts, or null when they are too short or too mixed to tell. The
// teacher's title (`titre`, one of the texts) tells nothing alone: without a word beside it,
// the content is not told.
export function langueDesContenus(textes, titre = '') {
  const autres = titre ? textes.filter((t) => t !== titre) : textes;
  if (!autres.some((t) => /\p{L}{2}/u.test(t))) return null;
  const tout = textes.join(' \n ').slice(0, LETTRES_ASSEZ * 2);
  if (lettres(tout) < LETTRES_MIN) return langueCourte(tout);
  const code = langueDe(tout, LETTRES_MIN);
  if (!code) return null;
  let dits = 0;
  let pour = 0;
  for (const t of textes) {
    if (dits >= LETTRES_ASSEZ) break;
    const n = lettres(t);
    if (n < LETTRES_TEXTE) continue;
    dits += n;
    if (langueDe(t, LETTRES_TEXTE) === code) pour += n;
  }
  return dits >= LETTRES_MIN && pour / dits < PART_MIN ? null : code;
}
