// Builders of the sample exercises, through the engine's own models (its kinds must be
// registered first), and the samples the manual's pictures show, in one language, as files.
import { copyFile, cp, mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { TYPES } from '../web/src/moteur/registre.js';
import { construirePaires } from '../web/src/moteur/jmm/carte.js';
import { meilleureGrille } from '../web/src/moteur/jcross/disposition.js';
import { evenementVide, ecrireJtl, modeleVide as friseVide } from '../web/src/moteur/jtl/document.js';
import Defauts from '../web/src/moteur/defauts.js';
import { TEXTES_EXEMPLES, datesFrise } from './exemples-langues.mjs';

// A fixed sequence, so that the crossword layouts come out the same every time.
function graine(n) {
  let x = n;
  return () => ((x = (x * 1103515245 + 12345) % 2147483648) / 2147483648);
}

export function modele(type, titre, champs = {}) {
  const m = TYPES[type].modeleVide();
  m.titre = titre;
  m.createur = 'Velmora';
  return Object.assign(m, champs);
}

export const paire = (g, d, gfixe = true) => ({ g, gfixe, d, dfixe: false });

export function appariement(titre, format, paires, consigne) {
  const m = modele('jmatch', titre, { format, paires });
  m.jm.instructions = consigne;
  return m;
}

// The potato plant's picture and its zones (they follow the drawing).
export const IMAGE = { nom: 'pomme-de-terre.png', w: 640, h: 480 };
const RECTANGLES = [[250, 20, 390, 90], [420, 110, 560, 190], [300, 150, 340, 250], [150, 330, 270, 420], [300, 300, 360, 440]];
const zones = (noms) => RECTANGLES.map(([x1, y1, x2, y2], i) => ({ x1, y1, x2, y2, label: noms[i] }));

export function carte(titre, format, consigne, noms = TEXTES_EXEMPLES.fr.carte.zones) {
  const m = modele('jmm', titre, { format, paires: construirePaires(IMAGE, zones(noms)) });
  m.jm.instructions = consigne;
  return m;
}

export function texteATrous(titre, format, texte, consigne) {
  const m = modele('jcloze', titre, { format, texte });
  m.jc.instructions = consigne;
  return m;
}

export const melange = (titre, format, segments, champs = {}) => modele('jmix', titre, { format, segments, ...champs });

// The grid of `definitions` from the sequence `n`; with `chercher`, the first sequence from
// `n` on that places every word.
export function grille(titre, format, definitions, n, { chercher = false } = {}) {
  const mots = Object.keys(definitions);
  let r = meilleureGrille(mots, graine(n));
  for (let k = n + 1; chercher && r.ecartes.length && k < n + 200; k++) r = meilleureGrille(mots, graine(k));
  if (r.ecartes.length) throw new Error(`mots hors grille : ${r.ecartes.join(', ')}`);
  return modele('jcross', titre, { format, grille: r.grille.map((l) => [...l]), indices: { ...definitions } });
}

export function quiz(t) {
  const rep = (texte, correct, feedback = '') => ({ texte, feedback, correct, pct: correct ? '100' : '0', mc: true });
  const q = (texte, type, reponses, indice = '') => ({ texte, indice, categorie: '', poids: '100', fixe: false, type, toutSelectionner: true, reponses });
  const [q1, choix1] = t.q1;
  const [q2, justes2, indice2] = t.q2;
  const [q3, [a3, b3, c3, d3]] = t.q3;
  const [q4, [a4, b4, c4]] = t.q4;
  const m = modele('jquiz', t.titre, {
    questions: [
      q(q1, '1', choix1.map(([texte, retour], i) => rep(texte, i === 0, retour))),
      q(q2, '2', justes2.map((r) => rep(r, true)), indice2),
      q(q3, '4', [rep(a3, true), rep(b3, true), rep(c3, false), rep(d3, true)]),
      q(q4, '3', [rep(a4, true), rep(b4, false), rep(c4, false)]),
    ],
  });
  Object.assign(m.jq, { 'exercise-subtitle': t.sousTitre, instructions: t.consigne });
  return m;
}

// The unit file: three of the samples, by file name beside it. `eleves`: its pupil texts
// ({ commencer, textes }) and their language.
export function texteVmu(titre, titreCapitales, { langue, commencer, textes }) {
  const g = Defauts.modeleGlobalDefaut();
  g['page-look'] = 'tuiles';
  const u = {
    titre,
    createur: 'Velmora',
    sousTitre: '',
    consignes: '',
    exercices: [
      { fichier: 'animaux.jqz', titre: '' },
      { fichier: 'capitales.jmt', titre: titreCapitales },
      { fichier: 'maison.jcl', titre: '' },
    ],
    options: {
      sommaire: true, suivant: true, memesReglages: true, suivi: 'notes', essais: 'illimites', codeEnseignant: '',
      envoiNotes: false, nomSommaire: 'index.htm', commencer, textes, langue,
    },
    g,
  };
  return '<!-- variante: vmu -->\n' + JSON.stringify(u, null, 2) + '\n';
}

// The timeline the manual shows (no timeline file comes with the samples).
export function frise(t) {
  const m = friseVide();
  m.titre = t.titre;
  m.format = 'exercice';
  m.createur = 'Velmora';
  m.evenements = datesFrise().map((date, i) => ({ ...evenementVide(), date, label: t.evenements[i] }));
  return m;
}

// The pictured samples of language `code` (French: those that come with the program) written
// into `dossier`, the map's picture copied from `exemples`. `eleves`: the unit's pupil texts
// in that language.
async function ecrireExemplesImages(code, dossier, exemples, eleves) {
  const t = TEXTES_EXEMPLES[code];
  const ecrire = (nom, type, m) => writeFile(path.join(dossier, nom), TYPES[type].ecrire(m));
  await ecrire('animaux.jqz', 'jquiz', quiz(t.quiz));
  await ecrire('capitales.jmt', 'jmatch', appariement(t.capitales.titre, 'jmh', t.capitales.paires.map(([g, d]) => paire(g, d)), t.capitales.consigne));
  await ecrire('maison.jcl', 'jcloze', texteATrous(t.maison.titre, 'standard', t.maison.texte, t.maison.consigne));
  await ecrire('phrase.jmx', 'jmix', melange(t.phrase.titre, 'standard', t.phrase.segments, { alternatives: [t.phrase.autre] }));
  await ecrire('animaux.jcw', 'jcross', grille(t.grille.titre, 'standard', t.grille.mots, 7, { chercher: true }));
  await ecrire('pomme-de-terre.jmt', 'jmm', carte(t.carte.titre, 'jmm', t.carte.consigne, t.carte.zones));
  await copyFile(path.join(exemples, IMAGE.nom), path.join(dossier, IMAGE.nom));
  await writeFile(path.join(dossier, 'unite-exemple.vmu'), texteVmu(t.unite, t.capitales.titre, { langue: code, ...eleves }));
  await writeFile(path.join(dossier, 'inventions.jtl'), ecrireJtl(frise(t.frise)));
}

// The samples of language `code` in `dossier`: French, those that come with the program (in
// `exemples`) and the timeline; the others, their translations, the unit's pupil texts those
// the unit editor offers in that language (web/quellan-textes.js).
export async function ecrireExemplesDe(code, dossier, exemples) {
  await mkdir(dossier, { recursive: true });
  if (code === 'fr') {
    await cp(exemples, dossier, { recursive: true });
    await writeFile(path.join(dossier, 'inventions.jtl'), ecrireJtl(frise(TEXTES_EXEMPLES.fr.frise)));
    return;
  }
  const source = await readFile(new URL('../web/quellan-textes.js', import.meta.url), 'utf8');
  const eleves = new Function(`${source}; return TEXTES_ELEVES;`)()[code];
  await ecrireExemplesImages(code, dossier, exemples, { commencer: eleves.commencer, textes: eleves.textes });
}
