// The VMatch model and its file, the Hot Potatoes matching file (.jmt). The map kind
// keeps its documents in the same file; the display-variant comment tells them apart.
import { Buffer } from 'buffer/index.js';
import { octetsLatin1 } from '../latin1.js';
import Defauts from '../defauts.js';
import { enfant, enfants, texte, lireXmlDe, noterDegats } from '../xml.js';
import { latin1 } from '../echappements.js';
import { bit, el, elT, oui, lireEntete, lireSections, lignesEntete, lignesConfig } from '../fichier-hotpot.js';
import { VARIANTE_AFFICHAGE } from '../registre.js';

export const SECTION = 'jmatch';

// Display variants: value and label. The map values belong to the map kind.
export const FORMATS = [
  ['liste', 'Listes déroulantes'],
  ['glisser', 'Glisser-déposer'],
  ['jmh', 'Glisser-déposer horizontal (JMH)'],
  ['jms', 'Tri par catégories (JMS)'],
  ['jmsv', 'Tri par catégories, vertical (JMSV)'],
  ['jmem', 'Jeu de mémoire (JMem)'],
  ['jmm', 'Image interactive (JMM)'],
  ['jhs', 'Hotspot (clic sur les zones)'],
  ['jct', 'Image à compléter au clavier (JCT)'],
  ['cartes', 'Cartes-éclair (flash cards)'],
];
const VALEURS = FORMATS.map((f) => f[0]);
// The name the older drag-and-drop pages were stored under.
const ANCIENS = { djmatch7: 'glisser' };

export const paireVide = () => ({ g: '', gfixe: true, d: '', dfixe: false });

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '60' },
    lecture: { actif: false, titre: '', texte: '' },
    defautDroite: '???',
    paires: [paireVide()],
    jm: Defauts.reglagesDefaut(SECTION),
    g: Defauts.modeleGlobalDefaut(),
    format: 'liste',
  };
}

// The display variant named by the first variant comment of the file's text.
export function formatDe(texteFichier) {
  const m = VARIANTE_AFFICHAGE.exec(texteFichier);
  if (!m) return 'liste';
  if (Object.hasOwn(ANCIENS, m[1])) return ANCIENS[m[1]];
  return VALEURS.includes(m[1]) ? m[1] : 'liste';
}

function lirePaire(p) {
  const g = enfant(p, 'left-item');
  const d = enfant(p, 'right-item');
  return { g: texte(g, 'text'), gfixe: oui(g, 'fixed', '0'), d: texte(d, 'text'), dfixe: oui(d, 'fixed', '0') };
}

export function lireJmt(octets) {
  const lu = lireXmlDe(octets, 'hotpot-jmatch-file');
  const { doc, texte: brut } = lu;
  const racine = doc.documentElement;
  const data = enfant(racine, 'data');
  const exercice = enfant(data, 'matching-exercise');
  const m = modeleVide();
  Object.assign(m, lireEntete(doc, data, '60'));
  m.defautDroite = texte(exercice, 'default-right-item', '???');
  m.paires = enfants(exercice, 'pair').map(lirePaire);
  const { propre, g } = lireSections(racine, SECTION, Defauts.reglagesDefaut(SECTION));
  m.jm = propre;
  m.g = g;
  m.format = formatDe(brut);
  noterDegats(m, lu);
  return m;
}

function paireXml(p) {
  return [
    '<pair>',
    '<left-item>' + elT('text', p.g),
    el('fixed', bit(p.gfixe)),
    '</left-item>',
    '<right-item>' + elT('text', p.d),
    el('fixed', bit(p.dfixe)),
    '</right-item></pair>',
  ]
    .map((l) => l + '\n')
    .join('');
}

export function texteJmt(m) {
  const paires = (m.paires || []).map(paireXml);
  const lignes = [
    ...lignesEntete('hotpot-jmatch-file', 6, m),
    '<matching-exercise>',
    elT('default-right-item', m.defautDroite),
    '',
    // The blocks end with their own line break; the last one's is the line's end.
    ...(paires.length ? [paires.join('\n').slice(0, -1)] : []),
    '</matching-exercise>',
    '</data>',
    '',
    ...lignesConfig(SECTION, m.jm, m.g),
    '<!-- variante-affichage: ' + (VALEURS.includes(m.format) ? m.format : 'liste') + ' -->',
    '</hotpot-jmatch-file>',
  ];
  return lignes.join('\n') + '\n';
}

export function ecrireJmt(m) {
  const octets = octetsLatin1(latin1(texteJmt(m)));
  return Buffer.from(octets.buffer, octets.byteOffset, octets.length);
}

// The picture of a map: the src of the first <img of the first pair's left item.
export function imageJmm(m) {
  const g = String((m && m.paires && m.paires[0] && m.paires[0].g) ?? '');
  const img = /<img\b[^>]*?\ssrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/i.exec(g);
  return img ? img[1] ?? img[2] ?? img[3] : undefined;
}
