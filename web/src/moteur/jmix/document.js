// The VMix model and its file, the Hot Potatoes jumbled-sentence file (.jmx), with two
// trailing comments of our own: the page format and the sentences after the first.
import { Buffer } from 'buffer/index.js';
import { octetsLatin1 } from '../latin1.js';
import Defauts from '../defauts.js';
import { enfant, enfants, htmlUnescape, lireXmlDe, noterDegats } from '../xml.js';
import { latin1 } from '../echappements.js';
import { elT, lignesEntete, lignesConfig, lireEntete, lireSections } from '../fichier-hotpot.js';

export const SECTION = 'jmix';

export const FORMATS = {
  standard: 'Mots à cliquer (une phrase)',
  glisser: 'Mots à glisser (une phrase)',
  plusieurs: 'Plusieurs phrases à la suite (mots à cliquer)',
  glisserplusieurs: 'Plusieurs phrases à la suite (mots à glisser)',
  lignes: "Lignes à remettre dans l'ordre (dialogue, histoire)",
};

// With following sentences, a one-sentence format becomes its several-sentence twin.
export const FORMAT_PLUSIEURS = { standard: 'plusieurs', glisser: 'glisserplusieurs' };

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    segments: [],
    alternatives: [],
    phrasesSuivantes: [],
    jx: Defauts.reglagesDefaut(SECTION),
    format: 'standard',
    g: Defauts.modeleGlobalDefaut(),
  };
}

const estBlanc = (t) => String(t ?? '').trim() === '';

const VARIANTE = /<!--[ \t\n\v\f\r]*(?:variante-affichage|format-affichage):[ \t\n\v\f\r]*(\w+)[ \t\n\v\f\r]*-->/g;

function formatLu(texteFichier) {
  for (const m of texteFichier.matchAll(VARIANTE)) {
    if (Object.prototype.hasOwnProperty.call(FORMATS, m[1])) return m[1];
  }
  return 'standard';
}

const SUIVANTES = /<!--\s*vmix-phrases-suivantes:\s*(\[[\s\S]*?\])\s*-->/;

function echappementJson(code) {
  const unite = (u) => '\\u' + u.toString(16).toUpperCase().padStart(4, '0');
  if (code <= 0xffff) return unite(code);
  const v = code - 0x10000;
  return unite(0xd800 + (v >> 10)) + unite(0xdc00 + (v & 0x3ff));
}

// Files written by older versions carry character references in the comment (the
// ISO-8859-1 step's); they become JSON escapes, so that the parse decodes them exactly once.
function referencesEnJson(json) {
  return json.replace(/&#([xX][0-9a-fA-F]{1,6}|[0-9]{1,7});/g, (tout, code) => {
    const v = code[0] === 'x' || code[0] === 'X' ? parseInt(code.slice(1), 16) : parseInt(code, 10);
    return v <= 0x10ffff ? echappementJson(v) : tout;
  });
}

const textes = (liste) => (Array.isArray(liste) ? liste.map((t) => (t === null || t === undefined ? '' : String(t))) : []);

function phrasesLues(texteFichier) {
  const m = SUIVANTES.exec(texteFichier);
  if (!m) return [];
  let donnees;
  try {
    donnees = JSON.parse(referencesEnJson(m[1]));
  } catch {
    return [];
  }
  return donnees.map((p) => {
    const r = p && typeof p === 'object' ? p : {};
    return { segments: textes(r.segments), alternatives: textes(r.alternatives).filter((a) => !estBlanc(a)) };
  });
}

export function lireJmx(octets) {
  const lu = lireXmlDe(octets, 'hotpot-jmix-file');
  const { doc, texte: brut } = lu;
  const racine = doc.documentElement;
  const data = enfant(racine, 'data');
  const m = modeleVide();
  Object.assign(m, lireEntete(doc, data));
  const exercice = enfant(data, 'jumbled-order-exercise');
  m.segments = enfants(enfant(exercice, 'main-order'), 'segment').map((s) => htmlUnescape(s.textContent));
  m.alternatives = enfants(exercice, 'alternate')
    .map((a) => htmlUnescape(a.textContent))
    .filter((a) => !estBlanc(a));
  const { propre, g } = lireSections(racine, SECTION, Defauts.reglagesDefaut(SECTION));
  m.jx = propre;
  m.g = g;
  m.format = formatLu(brut);
  m.phrasesSuivantes = phrasesLues(brut);
  if (m.phrasesSuivantes.length && FORMAT_PLUSIEURS[m.format]) m.format = FORMAT_PLUSIEURS[m.format];
  noterDegats(m, lu);
  return m;
}


// The comment's JSON holds only ASCII below U+007F and none of "-", "<", ">", "&": it can
// never end the comment, and no later step of the writer or the reader changes it.
export function jsonPhrases(phrases) {
  const json = JSON.stringify(
    (phrases || []).map((p) => ({ segments: textes(p && p.segments), alternatives: textes(p && p.alternatives) })),
  );
  return json.replace(/[-<>&\u007f-\uffff]/g, (c) => echappementJson(c.charCodeAt(0)));
}

export function texteJmx(m) {
  const suivantes = Array.isArray(m.phrasesSuivantes) ? m.phrasesSuivantes : [];
  const lignes = [
    ...lignesEntete('hotpot-jmix-file', 6, m),
    '<jumbled-order-exercise><main-order>' +
      (m.segments || []).map((s) => elT('segment', s)).join('\n') +
      '\n</main-order>' +
      (m.alternatives || []).map((a) => elT('alternate', a)).join('\n') +
      '\n</jumbled-order-exercise>',
    '</data>',
    '',
    ...lignesConfig(SECTION, m.jx, m.g),
  ];
  if (m.format && m.format !== 'standard') lignes.push('<!-- variante-affichage: ' + m.format + ' -->');
  if (suivantes.length) lignes.push('<!-- vmix-phrases-suivantes: ' + jsonPhrases(suivantes) + ' -->');
  lignes.push('</hotpot-jmix-file>');
  return lignes.join('\n') + '\n';
}

export function ecrireJmx(m) {
  const octets = octetsLatin1(latin1(texteJmx(m)));
  return Buffer.from(octets.buffer, octets.byteOffset, octets.length);
}
