// One small pupil page for every format of every kind, built as "Créer la page" builds it,
// for the tests that hold over all pages (the score line, accessibility, languages).
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, renameSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../scripts/fichiers-moteur.mjs';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from '../../web/src/moteur/registre.js';
import { habiller, LOOKS } from '../../web/src/moteur/habillages.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { brancher } from '../../web/src/hote/dependances.js';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { pngCarte } from './vmap-outils.mjs';
import { construirePaires } from '../../web/src/moteur/jmm/carte.js';
import { textesEleves, consigneRemplacable, CONSIGNES } from '../../web/src/moteur/langues.js';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const NOMS_LOOKS = Object.keys(LOOKS);

export async function preparerTout() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  for (const cle of ['jquiz', 'jcloze', 'jmix', 'jmatch', 'jmm', 'jcross', 'jtl']) await import(`../../web/src/moteur/${cle}/index.js`);
}

// The model of a kind with its sections overlaid: `sec` on the kind's own section, `g` on
// the global one.
function modele(cle, section, champs, sec = {}, g = {}) {
  const m = TYPES[cle].modeleVide();
  Object.assign(m, champs);
  Object.assign(m[section], sec);
  Object.assign(m.g, g);
  return m;
}

const paire = (g, d) => ({ g, gfixe: false, d, dfixe: false });
const evenement = (date, label) => ({ date, label, image: null, son: null, ordre: 0 });
const grille = (...lignes) => lignes.map((l) => [...l].map((x) => (x === '.' ? '' : x)));

// Zones of the map picture (400 × 300) stored as the map editor stores them.
const pairesCarte = (zones) => construirePaires({ nom: 'carte.png', w: 400, h: 300 }, zones);

const QUESTIONS = () => [
  { texte: 'Capitale de la France ?', indice: '', categorie: '', poids: '100', fixe: false, type: '1', toutSelectionner: true,
    reponses: [{ texte: 'Lyon', feedback: '', correct: false, pct: '0', mc: true }, { texte: 'Paris', feedback: '', correct: true, pct: '100', mc: true }] },
  { texte: 'Couleurs du drapeau ?', indice: '', categorie: '', poids: '100', fixe: false, type: '4', toutSelectionner: true,
    reponses: [{ texte: 'Bleu', feedback: '', correct: true, pct: '100', mc: true }, { texte: 'Vert', feedback: '', correct: false, pct: '0', mc: true },
      { texte: 'Rouge', feedback: '', correct: true, pct: '100', mc: true }] },
];
const PAIRES = () => [paire('France', 'Paris'), paire('Italie', 'Rome'), paire('Espagne', 'Madrid')];
const PHRASE = [['Le', 'chat', 'dort', 'au', 'soleil', '.'], []];

// {cle, format, modele}: every format of every kind, `sec` and `g` overlaid on each.
export function modelesDeChaqueFormat({ sec = {}, g = {} } = {}) {
  const liste = [];
  const ajouter = (cle, format, m) => liste.push({ cle, format, modele: m });
  ajouter('jquiz', 'standard', modele('jquiz', 'jq', { questions: QUESTIONS() }, sec, g));
  for (const format of Object.keys(TYPES.jcloze.FORMATS)) {
    const texte = format === 'jg' ? 'Le [[chat|un animal]] dort au [[soleil|une étoile]].' : 'Le [[chat]] dort au [[soleil]] sur le [[toit]].';
    ajouter('jcloze', format, modele('jcloze', 'jc', { texte, format }, sec, g));
  }
  for (const format of Object.keys(TYPES.jmix.FORMATS)) {
    const m = modele('jmix', 'jx', { format }, sec, g);
    m.segments = PHRASE[0];
    m.alternatives = [];
    if (format === 'plusieurs' || format === 'glisserplusieurs') m.phrasesSuivantes = [{ segments: ['Il', 'fait', 'beau', '.'], alternatives: [] }];
    if (format === 'lignes') m.segments = ['Bonjour !', 'Comment vas-tu ?', 'Très bien, merci.'];
    ajouter('jmix', format, m);
  }
  for (const [format] of TYPES.jmatch.FORMATS) {
    if (['jmm', 'jhs', 'jct'].includes(format)) continue;
    ajouter('jmatch', format, modele('jmatch', 'jm', { paires: PAIRES(), format }, sec, g));
  }
  const zones = [
    { x1: 20, y1: 20, x2: 180, y2: 130, label: 'Nord' },
    { x1: 220, y1: 20, x2: 380, y2: 130, label: 'Est' },
    { x1: 20, y1: 170, x2: 180, y2: 280, label: 'Ouest' },
  ];
  for (const format of ['jmm', 'jhs', 'jct']) ajouter('jmm', format, modele('jmm', 'jm', { paires: pairesCarte(zones), format }, sec, g));
  for (const format of Object.keys(TYPES.jcross.FORMATS)) {
    ajouter('jcross', format, modele('jcross', 'jw', {
      titre: 'Maison', format, grille: grille('CHAT', 'H...', 'I...', 'E...', 'N...'), indices: { CHAT: 'cat', CHIEN: 'dog' },
    }, sec, g));
  }
  ajouter('jtl', 'standard', modele('jtl', 'jtl', { evenements: [evenement('1900', 'Carte A'), evenement('1950', 'Carte B'), evenement('2000', 'Carte C')] }, sec, g));
  return liste;
}

// The documents a server needs for a page: the page and the map picture it cites.
export const documentsDe = (html) => ({ '/page.html': integrerPlayer(html), '/carte.png': { type: 'image/png', corps: pngCarte() } });

// A page depends only on its model and the engine's sources. The tables over every format and
// look (several files, and their parts run side by side) each asked for the same two hundred
// pages: the first to build a page leaves it in a folder named by the sources' fingerprint,
// where the others take it.
let dossierPages;
function dossierDesPages() {
  if (dossierPages) return dossierPages;
  const empreinte = createHash('sha256');
  const parcourir = (dossier) => {
    for (const n of readdirSync(dossier, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const chemin = path.join(dossier, n.name);
      if (n.isDirectory()) parcourir(chemin);
      else empreinte.update(`${path.relative(RACINE, chemin)}\0`).update(readFileSync(chemin));
    }
  };
  for (const d of ['web/src', 'web/moteur', 'tests/pages']) parcourir(path.join(RACINE, d));
  empreinte.update(readFileSync(path.join(RACINE, 'package-lock.json')));
  dossierPages = path.join(os.tmpdir(), `vm-pages-${empreinte.digest('hex').slice(0, 20)}`);
  mkdirSync(dossierPages, { recursive: true });
  return dossierPages;
}

// The same with the timeline's two pages in place of its one row: read in order (no score)
// and shuffled to put back (scored).
export function avecLesDeuxFrises(liste) {
  return liste.flatMap((e) => (e.cle === 'jtl'
    ? ['decouverte', 'exercice'].map((format) => ({ ...e, format, modele: { ...e.modele, format } }))
    : [e]));
}

const SECTIONS_LANGUE = { jquiz: ['jq', 'jquiz'], jcloze: ['jc', 'jcloze'], jmatch: ['jm', 'jmatch'], jmm: ['jm', 'jmatch'],
  jmix: ['jx', 'jmix'], jcross: ['jw', 'jcross'], jtl: ['jtl', 'jtl'] };

// A model switched to pupil language `code` as the editor switches it: stock texts replaced,
// a teacher's own instruction or subtitle kept. `t`: the language's texts of the kind, when a
// table over many pages has them already.
export function textesDeLaLangue(cle, code) {
  return textesEleves(code, SECTIONS_LANGUE[cle][1], cle);
}
export function enLangue(m, cle, code, t = textesDeLaLangue(cle, code)) {
  const [propre] = SECTIONS_LANGUE[cle];
  for (const [k, v] of Object.entries(t.sec)) {
    if (CONSIGNES.includes(k) && !consigneRemplacable(m[propre][k], t.defauts)) continue;
    m[propre][k] = v;
  }
  Object.assign(m.g, t.g);
  return m;
}

export function genererPage({ cle, modele: m }) {
  const nom = path.join(dossierDesPages(), `${createHash('sha256').update(cle).update('\0').update(JSON.stringify(m)).digest('hex')}.html`);
  try {
    return readFileSync(nom, 'utf8');
  } catch {
    const html = TYPES[cle].genererHtm(m);
    // Written whole under another name first, so that a reader never takes half a page.
    const provisoire = `${nom}.${process.pid}`;
    writeFileSync(provisoire, html);
    renameSync(provisoire, nom);
    return html;
  }
}

// Ends the exercise the way its page can always be ended: the end of the time, a whole
// round of flashcards, or every pair of the memory game found.
export async function finirPage(page, format) {
  if (format === 'jmem') {
    const ids = await page.$$eval('#MemGrille .CardStyle', (els) => els.map((e) => e.id));
    for (const id of ids.filter((i) => i.startsWith('L'))) {
      await page.locator(`[id="${id}"]`).click();
      await page.locator(`[id="R${id.slice(1)}"]`).click();
    }
    return;
  }
  if (format === 'cartes') {
    for (let i = 0; i < 3; i++) {
      await page.locator('#BoutonRetourner').click();
      await page.locator('#BoutonSavais').click();
    }
    return;
  }
  await page.evaluate(() => TimesUp());
}
