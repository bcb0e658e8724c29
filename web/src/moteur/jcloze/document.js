// The VCloze model and its file, the Hot Potatoes gap-fill file (.jcl) with two trailing
// comments of our own: the page format and the extra-word gaps.
import { Buffer } from 'buffer/index.js';
import { octetsLatin1 } from '../latin1.js';
import Defauts from '../defauts.js';
import { enfant, enfants, texte, poser, htmlUnescape, lireXmlDe, noterDegats } from '../xml.js';
import { esc, latin1 } from '../echappements.js';
import { el, elT, lireEntete, lireSections, lignesEntete, lignesConfig } from '../fichier-hotpot.js';
import { decouper, lireTrou, trous } from './decoupe.js';

export { decouper, lireTrou, trous };

export const SECTION = 'jcloze';

// The page formats, in the editor's order, with their labels.
export const FORMATS = {
  standard: 'Texte à trous (zones de saisie)',
  fia: 'Find-it A : cliquer sur les mots (FIa)',
  fib: 'Find-it B : corriger le mot trouvé (FIb)',
  jcdd: 'Listes déroulantes dans le texte (JCdd)',
  choix: 'Choix dans le texte : cliquer sur le bon mot',
  jg: 'Glossaire : définitions au clic (JGloss)',
  dictee: 'Dictée : correction mot à mot',
  glisser: 'Glisser les mots dans le texte',
};

export const estFormat = (f) => typeof f === 'string' && Object.hasOwn(FORMATS, f);

function sectionVide() {
  const jc = {};
  for (const [k, v] of Object.entries(Defauts.reglagesDefaut(SECTION))) poser(jc, k, v);
  return jc;
}

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    texte: '',
    format: 'standard',
    jc: sectionVide(),
    g: Defauts.modeleGlobalDefaut(),
  };
}

const VARIANTE = /<!--[ \t\n\v\f\r]*(?:variante-affichage|format-affichage):[ \t\n\v\f\r]*(\w+)[ \t\n\v\f\r]*-->/;
const EN_TROP = /<!--\s*vcloze-mots-en-trop:([\d,\s]*)-->/;

function numerosEnTrop(decode) {
  const m = EN_TROP.exec(decode);
  if (!m) return new Set();
  return new Set(
    m[1]
      .split(',')
      .map((n) => n.trim())
      .filter((n) => /^\d+$/.test(n))
      .map(Number),
  );
}

const blanc = (t) => String(t).trim() === '';

function lireRecord(record) {
  const reponses = [];
  const retours = [];
  for (const a of enfants(record, 'answer')) {
    const r = texte(a, 'text').trim();
    if (r === '') continue;
    reponses.push(r);
    retours.push(texte(a, 'feedback'));
  }
  return { reponses, retours, indice: texte(record, 'clue').trim() };
}

export function lireJcl(octets) {
  const lu = lireXmlDe(octets, 'hotpot-jcloze-file');
  const { doc, texte: decode } = lu;
  const racine = doc.documentElement;
  const data = enfant(racine, 'data');
  const m = modeleVide();
  Object.assign(m, lireEntete(doc, data));
  const variante = VARIANTE.exec(decode);
  if (variante && estFormat(variante[1])) m.format = variante[1];
  const enTrop = numerosEnTrop(decode);
  const morceaux = [];
  const lus = [];
  const remplissage = enfant(data, 'gap-fill');
  for (let n = remplissage ? remplissage.firstChild : null; n; n = n.nextSibling) {
    if (n.nodeType === 3 || n.nodeType === 4) morceaux.push(htmlUnescape(n.nodeValue));
    if (n.nodeType !== 1 || n.nodeName !== 'question-record') continue;
    const trou = lireRecord(n);
    lus.push(trou);
    const barre = enTrop.has(lus.length) && trou.reponses.length > 0 ? '|' : '';
    const indice = blanc(trou.indice) ? '' : '||' + trou.indice;
    morceaux.push('[[' + barre + trou.reponses.join('|') + indice + ']]');
  }
  m.texte = morceaux.join('');
  // Feedback has no place in the editor; it is kept so that saving never drops it.
  if (lus.some((t) => t.retours.some((r) => r !== ''))) {
    m.retours = lus.map(({ reponses, retours }) => ({ reponses, retours }));
  }
  const { propre, g } = lireSections(racine, SECTION, sectionVide());
  m.jc = propre;
  m.g = g;
  noterDegats(m, lu);
  return m;
}

const memes = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);

// The feedback kept for each gap's answers: a gap takes that of the read gap with the same
// answers (the one at its place first), else that of the read gap at its place; an answer
// that gap never held gets none.
export function retoursDesTrous(liste, retours) {
  const lus = Array.isArray(retours) ? retours : [];
  const pris = new Set();
  return liste.map((trou, i) => {
    let j = lus[i] && memes(lus[i].reponses || [], trou.reponses) && !pris.has(i) ? i : -1;
    if (j < 0) j = lus.findIndex((l, k) => !pris.has(k) && memes(l.reponses || [], trou.reponses));
    if (j >= 0) pris.add(j);
    const lu = lus[j >= 0 ? j : i];
    return trou.reponses.map((r, k) => {
      if (!lu || !Array.isArray(lu.reponses)) return '';
      const ici = lu.reponses[k] === r ? k : lu.reponses.indexOf(r);
      return ici >= 0 ? String((lu.retours || [])[ici] ?? '') : '';
    });
  });
}

function recordXml(trou, retours) {
  const reponses = trou.reponses.map((r, k) =>
    el('answer', elT('text', r) + elT('feedback', retours[k]) + el('correct', '1')),
  );
  return '<question-record><question></question>' + reponses.join('') + elT('clue', trou.indice) + '</question-record>';
}

export function texteJcl(m) {
  const parties = decouper(m.texte);
  const liste = parties.filter((p) => p.type === 'trou');
  const retours = retoursDesTrous(liste, m.retours);
  const enTrop = [];
  liste.forEach((t, i) => {
    if (t.enTrop) enTrop.push(i + 1);
  });
  let n = 0;
  const corps = parties.map((p) => (p.type === 'texte' ? esc(p.contenu) : recordXml(p, retours[n++]))).join('');
  const lignes = [
    ...lignesEntete('hotpot-jcloze-file', 6, m),
    el('gap-fill', corps),
    '</data>',
    '',
    ...lignesConfig(SECTION, m.jc, m.g),
    // Only a word may stand there: anything else could end the comment.
    '<!-- variante-affichage: ' + (/^\w+$/.test(String(m.format ?? '')) ? m.format : 'standard') + ' -->',
  ];
  if (enTrop.length) lignes.push('<!-- vcloze-mots-en-trop: ' + enTrop.join(',') + ' -->');
  lignes.push('</hotpot-jcloze-file>');
  return lignes.join('\n') + '\n';
}

export function ecrireJcl(m) {
  const octets = octetsLatin1(latin1(texteJcl(m)));
  return Buffer.from(octets.buffer, octets.byteOffset, octets.length);
}
