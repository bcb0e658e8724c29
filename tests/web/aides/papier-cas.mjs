// The worksheet builders' cases, one table per kind, each run with its own seeded random
// source. The node tests check them; every version they give is also written, in a fixed
// order, to tests/donnees/papier-versions.json, which the host's reader test reads.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { installerFichiers } from '../../../web/src/moteur/fichiers-virtuels.js';
import { RACINE, tableMoteur } from '../outils-moteur.js';
import { hasard } from './hasard.mjs';
import { marquesNommees } from '../../../web/src/moteur/papier/commun.js';
import { lireJqz, modeleVide as quizVide, questionVide } from '../../../web/src/moteur/jquiz/document.js';
import { lireJcl, modeleVide as clozeVide } from '../../../web/src/moteur/jcloze/document.js';
import { lireJmx, modeleVide as mixVide } from '../../../web/src/moteur/jmix/document.js';
import { lireJmt, modeleVide as matchVide } from '../../../web/src/moteur/jmatch/document.js';
import { lireJcw, modeleVide as crossVide } from '../../../web/src/moteur/jcross/document.js';
import { modeleVide as carteVide } from '../../../web/src/moteur/jmm/document.js';
import { modeleVide as friseVide } from '../../../web/src/moteur/jtl/document.js';
import { printVersions as versionsQuiz } from '../../../web/src/moteur/jquiz/papier.js';
import { printVersions as versionsCloze } from '../../../web/src/moteur/jcloze/papier.js';
import { printVersions as versionsMix } from '../../../web/src/moteur/jmix/papier.js';
import { printVersions as versionsMatch } from '../../../web/src/moteur/jmatch/papier.js';
import { printVersions as versionsCross } from '../../../web/src/moteur/jcross/papier.js';
import { printVersions as versionsCarte } from '../../../web/src/moteur/jmm/papier.js';
import { printVersions as versionsFrise } from '../../../web/src/moteur/jtl/papier.js';

installerFichiers(await tableMoteur());

export { hasard };

export const JSON_VERSIONS = path.join(RACINE, 'tests/donnees/papier-versions.json');
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot');

export const fixture = (genre, nom, lire) => lire(readFileSync(path.join(FIXTURES, genre, nom)));

const avec = (vide, modif) => {
  const m = vide();
  modif(m);
  return m;
};

const reponse = (texte, correct = false) => ({ texte, feedback: '', correct, pct: correct ? '100' : '0', mc: true });
const question = (texte, type, reponses) => ({ ...questionVide(), texte, type, reponses });

// Letters laid out from (r, c): across when `bas` is false.
function poser(grille, r, c, mot, bas) {
  [...mot].forEach((l, i) => {
    grille[bas ? r + i : r][bas ? c : c + i] = l;
  });
}

// The picture as the fake annotation "draws" it: its name and the zones' labels in order,
// so that a test can tell which order a version's picture follows.
export const annoterFactice = async (image, zones) =>
  (image && image.dataUrl ? 'data:image/png;base64,' + Buffer.from(zones.map((z) => z.label).join('|')).toString('base64') : null);

export const GENRES = {
  jquiz: { construire: versionsQuiz },
  jcloze: { construire: versionsCloze },
  jmix: { construire: versionsMix },
  jmatch: { construire: versionsMatch },
  jcross: { construire: versionsCross },
  jmm: { construire: (m, n, alea) => versionsCarte(m, n, alea, { annoter: annoterFactice }) },
  jtl: { construire: versionsFrise },
};

export const CAS = {
  jquiz: [
    {
      nom: 'question sans réponse écrite retirée, numéros resserrés',
      modele: () => avec(quizVide, (m) => {
        m.titre = 'Quiz <i>court</i>';
        m.questions = [
          question('Capitale de la France ?', '1', [reponse('Lyon'), reponse('Paris', true), reponse('Nice')]),
          question('Question vide', '1', [reponse('  '), reponse('')]),
          question('Deux plus deux ?', '2', [reponse('4', true), reponse('quatre', true), reponse('5')]),
        ];
      }),
      graine: 1, n: 2,
    },
    {
      nom: 'choix multiples justes aux places 1 et 3',
      modele: () => avec(quizVide, (m) => {
        m.questions = [question('Nombres pairs ?', '4', [reponse('1'), reponse('2', true), reponse('3'), reponse('4', true), reponse('5')])];
      }),
      graine: 7, n: 2,
    },
    {
      nom: 'écoute et texte balisé',
      modele: () => avec(quizVide, (m) => {
        m.titre = '';
        m.son = { actif: true, fichier: 'sons/dialogue.mp3', ecoutes: 'deux' };
        m.questions = [question('Qui <b>parle</b> ? <img src="images/Mon%20chat.png?v=2" alt="">', '3',
          [reponse('Le &laquo; chat &raquo; &amp; moi', true), reponse('Le chien')])];
      }),
      graine: 3, n: 1,
    },
    { nom: 'fichier : types 1, 2 et 4', modele: () => fixture('jquiz', 'crossfit-es-types-1-2-4-crlf.jqz', lireJqz), graine: 11, n: 2 },
    { nom: 'fichier : image dans le titre', modele: () => fixture('jquiz', 'cuestionario-es-img-in-title-crlf.jqz', lireJqz), graine: 12, n: 2 },
    { nom: 'fichier : réponse courte vide', modele: () => fixture('jquiz', 'html-it-partial-credit-empty-short-answer.jqz', lireJqz), graine: 13, n: 2 },
    { nom: 'fichier : écoute', modele: () => fixture('jquiz', 'listening-en-reading-img-audio.jqz', lireJqz), graine: 14, n: 2 },
    { nom: 'fichier : choix multiples', modele: () => fixture('jquiz', 'vocabulaire-fr-multiselect-type4.jqz', lireJqz), graine: 15, n: 2 },
  ],
  jcloze: [
    {
      nom: 'trous, indice, mot en trop',
      modele: () => avec(clozeVide, (m) => {
        m.titre = 'Le chat';
        m.texte = 'Le [[chat|matou||un animal]] dort sur le [[tapis]].\nIl [[|très]] ronronne <b>fort</b> &amp; longtemps.';
      }),
      graine: 2, n: 2,
    },
    { nom: 'sans trou', modele: () => avec(clozeVide, (m) => { m.texte = 'Aucun trou ici.'; }), graine: 2, n: 2 },
    {
      nom: 'liste des mots à placer cochée',
      modele: () => avec(clozeVide, (m) => {
        m.titre = 'Le chat';
        m.texte = 'Le [[chat|matou||un animal]] dort sur le [[tapis]].\nIl [[|très]] ronronne <b>fort</b> &amp; longtemps.';
        m.jc['include-word-list'] = '1';
      }),
      graine: 2, n: 1,
    },
    { nom: 'fichier : indices et variantes', modele: () => fixture('jcloze', 'conceptos-es-clues-alternatives-latin1-crlf.jcl', lireJcl), graine: 21, n: 2 },
    { nom: 'fichier : entités nommées', modele: () => fixture('jcloze', 'identifier-fr-html-named-entities.jcl', lireJcl), graine: 22, n: 2 },
    { nom: 'fichier : image', modele: () => fixture('jcloze', 'linearite-fr-img-accented-src.jcl', lireJcl), graine: 23, n: 2 },
  ],
  jmix: [
    {
      nom: 'trois phrases',
      modele: () => avec(mixVide, (m) => {
        m.titre = 'Phrases';
        m.segments = ['Le chat', 'dort', 'sur le lit.'];
        m.alternatives = ['Sur le lit dort le chat.'];
        m.phrasesSuivantes = [
          { segments: ['Il', 'pleut', 'beaucoup.'], alternatives: [] },
          { segments: ['Nous', 'chantons', 'ensemble.'], alternatives: ['Ensemble nous chantons.'] },
        ];
      }),
      graine: 4, n: 2,
    },
    {
      nom: 'parties répétées',
      modele: () => avec(mixVide, (m) => { m.segments = ['la', 'la', 'la', 'do']; }),
      graine: 5, n: 1,
    },
    { nom: 'fichier : variantes', modele: () => fixture('jmix', 'cable-utp-es-alternates-timer.jmx', lireJmx), graine: 31, n: 2 },
    { nom: 'fichier : latin-1', modele: () => fixture('jmix', 'funcion-inversa-es-latin1-crlf.jmx', lireJmx), graine: 32, n: 2 },
  ],
  jmatch: [
    {
      nom: 'paires, paire vide, intrus',
      modele: () => avec(matchVide, (m) => {
        m.titre = 'Capitales';
        m.paires = [
          { g: 'France', gfixe: false, d: 'Paris', dfixe: false },
          { g: ' ', gfixe: false, d: '', dfixe: false },
          { g: 'Italie', gfixe: false, d: 'Rome', dfixe: false },
          { g: '', gfixe: false, d: 'Berlin', dfixe: false },
          { g: '<b>Espagne</b>', gfixe: false, d: 'Madrid', dfixe: false },
        ];
      }),
      graine: 6, n: 2,
    },
    { nom: 'fichier : images', modele: () => fixture('jmatch', 'crossfit-es-images-crlf.jmt', lireJmt), graine: 41, n: 2 },
    { nom: 'fichier : latin-1', modele: () => fixture('jmatch', 'funciones-es-latin1-crlf.jmt', lireJmt), graine: 42, n: 2 },
    {
      nom: 'tri par catégories, intrus en premier',
      modele: () => avec(matchVide, (m) => {
        m.titre = 'Fruits et légumes';
        m.format = 'jms';
        m.paires = [
          { g: '', gfixe: false, d: 'Caillou', dfixe: false },
          { g: 'Fruit', gfixe: false, d: 'Pomme', dfixe: false },
          { g: 'Fruit', gfixe: false, d: 'Banane', dfixe: false },
          { g: 'Légume', gfixe: false, d: 'Carotte', dfixe: false },
        ];
      }),
      graine: 43, n: 2,
    },
  ],
  jcross: [
    {
      nom: 'mots verticaux partant des horizontaux, mot hors grille',
      modele: () => avec(crossVide, (m) => {
        m.titre = 'Animaux';
        poser(m.grille, 2, 2, 'CHAT', false);
        poser(m.grille, 2, 2, 'CHIEN', true);
        poser(m.grille, 2, 5, 'TAUPE', true);
        m.indices = { CHAT: 'Il miaule', CHIEN: '' };
        m.horsGrille = ['LOUP'];
      }),
      graine: 8, n: 2,
    },
    { nom: 'fichier : sans titre', modele: () => fixture('jcross', 'cruciverba-it-v6-no-title-crlf.jcw', lireJcw), graine: 51, n: 2 },
    { nom: 'fichier : tirets, indice en double', modele: () => fixture('jcross', 'metrologie-fr-hyphens-dup-clue.jcw', lireJcw), graine: 52, n: 2 },
  ],
  jmm: [
    {
      nom: 'quatre zones, deux versions',
      modele: () => avec(carteVide, (m) => {
        m.titre = 'Europe';
        m.format = 'jct';
        m.jmmImage = { nom: 'europe.png', dataUrl: 'data:image/png;base64,AAAA', w: 400, h: 300 };
        m.zones = [
          { x1: 10, y1: 10, x2: 60, y2: 40, label: 'Paris' },
          { x1: 120.4, y1: 50, x2: 80, y2: 20, label: 'Rome' },
          { x1: 200, y1: 200, x2: 260, y2: 250, label: 'Berlin' },
          { x1: 300, y1: 30, x2: 350, y2: 90, label: 'Oslo' },
        ];
      }),
      graine: 9, n: 2,
    },
    {
      nom: 'carte lue des paires, sans image chargée',
      modele: () => avec(carteVide, (m) => {
        m.format = 'jhs';
        m.paires = [
          { g: '<img src="plan.png" alt="plan.png" width="200" height="100" usemap="#map" />', gfixe: true, d: '   ', dfixe: false },
          { g: '<area shape="rect" coords="1,2,30,40" alt="Salle" href="#" />', gfixe: true, d: 'Salle', dfixe: false },
        ];
      }),
      graine: 10, n: 1,
    },
    { nom: 'sans image ni zone', modele: () => carteVide(), graine: 10, n: 2 },
  ],
  jtl: [
    {
      nom: 'deux événements',
      modele: () => avec(friseVide, (m) => {
        m.titre = 'Deux dates';
        m.evenements = [
          { date: '1969', label: 'Premier pas sur la Lune', image: null, son: null, ordre: 0 },
          { date: '1989', label: 'Chute du mur', image: null, son: null, ordre: 1 },
        ];
      }),
      graine: 1, n: 2,
    },
    {
      nom: 'un événement, un vide, dates ou textes seuls',
      modele: () => avec(friseVide, (m) => {
        m.evenements = [
          { date: '  ', label: '  ', image: null, son: null, ordre: 0 },
          { date: '', label: 'Sans date', image: null, son: null, ordre: 1 },
        ];
      }),
      graine: 2, n: 2,
    },
    {
      nom: 'cinq événements',
      modele: () => avec(friseVide, (m) => {
        m.evenements = ['1492', '1515', '1789', '1848', '1914'].map((date, i) =>
          ({ date, label: `Événement ${i + 1}`, image: null, son: null, ordre: i }));
        m.evenements[2].label = '';
      }),
      graine: 3, n: 2,
    },
    { nom: 'frise vide', modele: () => friseVide(), graine: 4, n: 2 },
    {
      nom: 'événement montré par son image',
      modele: () => avec(friseVide, (m) => {
        m.evenements = [
          { date: '1889', label: '', image: 'tour eiffel.jpg', son: null, ordre: 0 },
          { date: '1969', label: 'Premier pas sur la Lune', image: 'lune.png', son: null, ordre: 1 },
          { date: '2000', label: '', image: null, son: null, ordre: 2 },
        ];
      }),
      graine: 5, n: 2,
    },
  ],
};

export const versionsDe = (genre, cas) => GENRES[genre].construire(cas.modele(), cas.n, hasard(cas.graine));

// The same with each picture index back to its named mark, to compare with the model's texts.
export async function versionsNommees(genre, cas) {
  const versions = await versionsDe(genre, cas);
  for (const v of versions) {
    const nommer = (t) => (typeof t === 'string' ? marquesNommees(t, v.images) : t);
    for (const it of v.items) {
      for (const k of ['question', 'leftTitle', 'rightTitle']) it[k] = nommer(it[k]);
      for (const k of ['options', 'reponses', 'left']) if (it[k]) it[k] = it[k].map(nommer);
      for (const r of it.right || []) r.text = nommer(r.text);
    }
    v.instructions = nommer(v.instructions);
    if (v.text !== undefined) v.text = nommer(v.text);
  }
  return versions;
}

// Every version of every case, in the tables' order.
export async function toutesLesVersions() {
  const liste = [];
  for (const [genre, cas] of Object.entries(CAS)) {
    for (const c of cas) liste.push({ genre, cas: c.nom, versions: await versionsDe(genre, c) });
  }
  return liste;
}
