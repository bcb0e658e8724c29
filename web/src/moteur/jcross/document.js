// The VCross model and its file, the Hot Potatoes crossword file (.jcw) with our own
// trailing comments: display variant, landmarks, and the words kept out of the grid.
import { Buffer } from 'buffer/index.js';
import { octetsLatin1 } from '../latin1.js';
import Defauts from '../defauts.js';
import { enfant, enfants, texte, poser, htmlUnescape, lireXmlDe, noterDegats } from '../xml.js';
import { latin1 } from '../echappements.js';
import { bit, el, elT, lireEntete, lireSections, lignesConfig } from '../fichier-hotpot.js';
import { grilleVide } from './grille.js';

export const SECTION = 'jcross';

export const FORMATS = {
  standard: 'Mots croisés',
  motsmeles: 'Mots mêlés : liste des mots à trouver',
  motsmelesdef: 'Mots mêlés : définitions seulement',
};

function sectionVide() {
  const jw = {};
  for (const [k, v] of Object.entries(Defauts.reglagesDefaut(SECTION))) poser(jw, k, v);
  return jw;
}

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    grille: grilleVide(15, 15),
    indices: {},
    horsGrille: [],
    format: 'standard',
    reperes: false,
    jw: sectionVide(),
    g: Defauts.modeleGlobalDefaut(),
  };
}


const FORMAT = /<!--\s*format-affichage:\s*(\w+)\s*-->/;
const REPERES = /<!--\s*vcross-reperes:\s*1\s*-->/;
const HORS_GRILLE = /<!--\s*vcross-mots-hors-grille:\s*(\[[\s\S]*?\])\s*-->/;

function lireHorsGrille(t) {
  const m = HORS_GRILLE.exec(t);
  if (!m) return [];
  let liste;
  try {
    liste = JSON.parse(m[1]);
  } catch {
    return [];
  }
  if (!Array.isArray(liste)) return [];
  return liste.map((v) => String(v ?? '').trim().toUpperCase()).filter((v) => v !== '');
}

function lireGrille(data) {
  const lignes = enfants(enfant(enfant(data, 'crossword'), 'grid'), 'row').map((row) =>
    enfants(row, 'cell').map((cell) => htmlUnescape(cell.textContent).trim()),
  );
  if (!lignes.length) return null;
  const largeur = Math.max(...lignes.map((l) => l.length));
  for (const l of lignes) while (l.length < largeur) l.push('');
  return lignes;
}

function lireIndices(data) {
  const indices = {};
  for (const item of enfants(enfant(enfant(data, 'crossword'), 'clues'), 'item')) {
    const mot = texte(item, 'word').trim().toUpperCase();
    if (mot !== '') poser(indices, mot, texte(item, 'def'));
  }
  return indices;
}

export function lireJcw(octets) {
  const lu = lireXmlDe(octets, 'hotpot-jcross-file');
  const { texte: t, doc } = lu;
  const racine = doc.documentElement;
  const data = enfant(racine, 'data');
  const m = modeleVide();
  const f = FORMAT.exec(t);
  if (f && Object.hasOwn(FORMATS, f[1])) m.format = f[1];
  m.reperes = REPERES.test(t);
  m.horsGrille = lireHorsGrille(t);
  Object.assign(m, lireEntete(doc, data));
  m.grille = lireGrille(data) || m.grille;
  m.indices = lireIndices(data);
  const { propre, g } = lireSections(racine, SECTION, sectionVide());
  m.jw = propre;
  m.g = g;
  noterDegats(m, lu);
  return m;
}


// The JSON of the words out of the grid, safe inside a comment: nothing outside printable
// ASCII, and no "-", "<" or ">", so it can never hold "--" or close early.
export function jsonHorsGrille(mots) {
  return JSON.stringify(mots).replace(/[^\x20-\x7e]|[-<>]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

export function texteJcw(m) {
  const minuteur = m.minuteur || {};
  const lecture = m.lecture || {};
  const grille = (m.grille || []).map((l) => el('row', (l || []).map((v) => elT('cell', v)).join(''))).join('');
  const indices = Object.entries(m.indices || {})
    .map(([mot, def]) => el('item', elT('word', mot) + elT('def', def)))
    .join('');
  const hors = (m.horsGrille || []).map((v) => String(v ?? '').trim()).filter((v) => v !== '');
  const lignes = [
    '<?xml version="1.0" encoding="ISO-8859-1"?>',
    '',
    '<hotpot-jcross-file>',
    '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:dc="http://purl.org/dc/elements/1.1/">',
    '  <rdf:Description rdf:about="">',
    '    ' + elT('dc:creator', m.createur || 'Velmora'),
    '    ' + elT('dc:title', m.titre),
    '  </rdf:Description>',
    '</rdf:RDF><version>6</version>',
    '',
    '<data>',
    elT('title', m.titre),
    '',
    el('timer', elT('seconds', minuteur.secondes) + el('include-timer', bit(minuteur.actif))),
    '<reading>',
    el('include-reading', bit(lecture.actif)),
    elT('reading-title', lecture.titre),
    elT('reading-text', lecture.texte),
    '',
    '</reading>',
    '',
    '<crossword>',
    el('grid', grille),
    '',
    el('clues', indices),
    '</crossword>',
    '</data>',
    ...lignesConfig(SECTION, m.jw, m.g),
  ];
  if (m.format && m.format !== 'standard') lignes.push('<!-- format-affichage: ' + m.format + ' -->');
  if (m.reperes) lignes.push('<!-- vcross-reperes: 1 -->');
  if (hors.length) lignes.push('<!-- vcross-mots-hors-grille: ' + jsonHorsGrille(hors) + ' -->');
  lignes.push('</hotpot-jcross-file>');
  return lignes.join('\n') + '\n';
}

export function ecrireJcw(m) {
  const octets = octetsLatin1(latin1(texteJcw(m)));
  return Buffer.from(octets.buffer, octets.byteOffset, octets.length);
}
