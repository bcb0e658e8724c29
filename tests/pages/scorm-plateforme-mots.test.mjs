// Jumbled sentences, crosswords and word searches under a platform (scorm-again 1.2 and 2004
// in Chromium): the score the page shows and the one the platform keeps, at the same point of
// play, whether the pupil then checks, finishes or leaves. Teachers' real files, with wrong
// tries and hints costing their share.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { preparerTout } from './toutes-pages.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import {
  FIXTURES, ouvrirPlateforme, fermerPlateforme, lancer, lancerPageUnite, scoreMontre, constatsScores,
} from './scorm-plateforme-outils.mjs';

// The kinds register before the tables below read their files.
await preparerTout();
before(ouvrirPlateforme);
after(fermerPlateforme);

const octets = (fichier) => readFileSync(path.join(FIXTURES, fichier));

// A teacher's file read as the editor reads it, in the given format, reporting to a platform.
function modele(cle, fichier, format, autres = {}) {
  const m = TYPES[cle].lire(octets(fichier));
  m.g = { ...m.g, 'include-scorm-12': '1' };
  return { ...m, format, ...autres };
}

const lancerModele = (cle, m) => (version) => lancer(integrerPlayer(TYPES[cle].genererHtm(m)), version);

// Every row's stored score equals the shown one; a few values pin the rules.
function verifierConstats(constats, attendus) {
  assert.deepEqual(constats.filter(([, garde, montre]) => garde !== montre), []);
  const valeurs = Object.fromEntries(constats.map(([q, g]) => [q, g]));
  for (const [cle, valeur] of Object.entries(attendus)) assert.equal(valeurs[cle], valeur, cle);
}

async function verifierEtFermer(exo) {
  await exo.locator('#CheckButton1').click();
  await exo.locator('#FeedbackOKButton').click();
}

// --- Jumbled sentences ---------------------------------------------------------------------

const CABLE = 'jmix/cable-utp-es-alternates-timer.jmx'; // 11 parts, hints, timer, Finish
const FONCTION = 'jmix/funcion-inversa-es-latin1-crlf.jmx'; // 13 parts, "(" and ")" twice

// Parts are links to click (`Seg`) or cards (`Card`), by their number in the sentence.
const poser = async (exo, prefixe, parts) => {
  for (const n of parts) await exo.locator(`#${prefixe}${n}`).click();
};
const suite = (de, a) => Array.from({ length: a - de }, (_, i) => de + i);

// The first `justes` parts in order, then a wrong one: a failed check, then a hint, each
// costing one part.
const phraseRatee = (prefixe, justes) => async (exo) => {
  await poser(exo, prefixe, [...suite(0, justes), justes + 1]);
  await verifierEtFermer(exo);
  await exo.locator('#HintButton').click();
  await exo.locator('#FeedbackOKButton').click();
};
// The rest of a sentence whose first `justes` parts are placed, then Check.
const phraseFinie = (prefixe, justes, total) => async (exo) => {
  await poser(exo, prefixe, suite(justes, total));
  await exo.locator('#CheckButton1').click();
};

// Several sentences: the cable sentence then the function one.
const PLUSIEURS = (format) => modele('jmix', CABLE, format, {
  phrasesSuivantes: [{ segments: TYPES.jmix.lire(octets(FONCTION)).segments, alternatives: [] }],
});
// The first sentence right after a failed check, the second begun and checked wrong.
const deuxPhrases = (prefixe) => async (exo) => {
  await poser(exo, prefixe, [...suite(0, 6), 7]);
  await verifierEtFermer(exo);
  await phraseFinie(prefixe, 6, 11)(exo);
  await exo.locator('#FeedbackOKButton').click();
  await poser(exo, prefixe, [...suite(0, 5), 6]);
  await verifierEtFermer(exo);
};

const LIGNES_PHRASES = [
  // The end's own check counts its penalty in the click format.
  ['jumbled sentence, click, 6 of 11 then a wrong part, a hint (cable-utp-es-alternates-timer.jmx)',
    lancerModele('jmix', modele('jmix', CABLE, 'standard')), phraseRatee('Seg', 6), phraseFinie('Seg', 6, 11), 'finir'],
  ['jumbled sentence, click, in a unit (cable-utp-es-alternates-timer.jmx)',
    (version) => lancerPageUnite('cable-utp.jmx', octets(CABLE), version), phraseRatee('Seg', 6), phraseFinie('Seg', 6, 11), 'finir'],
  ['jumbled sentence, drag, 5 of 13 then a wrong card, a hint (funcion-inversa-es-latin1-crlf.jmx)',
    lancerModele('jmix', modele('jmix', FONCTION, 'glisser')), phraseRatee('Card', 5), phraseFinie('Card', 5, 13), 'finir'],
  ['two jumbled sentences, click, one right after a wrong check', lancerModele('jmix', PLUSIEURS('plusieurs')),
    deuxPhrases('Seg'), phraseFinie('Seg', 5, 13), 'finir'],
  ['two jumbled sentences, drag, one right after a wrong check', lancerModele('jmix', PLUSIEURS('glisserplusieurs')),
    deuxPhrases('Card'), phraseFinie('Card', 5, 13), 'finir'],
];

test('jumbled sentences: the platform keeps the score the page shows after Check, Finish and leaving, and a wrong check stores what Finish would', async () => {
  const constats = await constatsScores(LIGNES_PHRASES);
  const [clic, unite, glisser, plusieurs] = LIGNES_PHRASES.map(([nom]) => nom);
  verifierConstats(constats, {
    // 11 parts, 2 penalties: 100 × 9 / 11.
    [`${clic} 1.2 verifier`]: 81,
    // 6 right, 3 penalties (the end's check among them): 100 × 3 / 11.
    [`${clic} 1.2 finir`]: 27,
    [`${clic} 2004 quitter`]: 27,
    [`${clic} 1.2 au point`]: 27,
    [`${unite} 2004 quitter`]: 27,
    // 13 parts, 2 penalties: 100 × 11 / 13; at the end 5 right, no penalty for the end's check.
    [`${glisser} 2004 verifier`]: 84,
    [`${glisser} 1.2 quitter`]: 23,
    // The first sentence 100 × 10 / 11 = 90, the second 100 × 12 / 13 = 92: the mean 91;
    // at Finish or leaving the second counts 0.
    [`${plusieurs} 1.2 verifier`]: 91,
    [`${plusieurs} 2004 quitter`]: 45,
  });
});

// --- Crosswords ----------------------------------------------------------------------------

const METROLOGIE = 'jcross/metrologie-fr-hyphens-dup-clue.jcw';
const CRUCIVERBA = 'jcross/cruciverba-it-v6-no-title-crlf.jcw';

// The grid's words from the page's key, in reading order: [{dir, r, c, mot}].
const motsDeLaGrille = (cadre) => cadre.evaluate(() => {
  const mots = [];
  for (let r = 0; r < L.length; r++) {
    for (let c = 0; c < L[r].length; c++) {
      for (const dir of ['A', 'D']) {
        if (StartsWord(dir, r, c)) mots.push({ dir, r, c, mot: WordCells(dir, r, c).map(([i, j]) => L[i][j]).join('') });
      }
    }
  }
  return mots;
});

// The pupil opens the word's clue from its number and types into its box.
async function ouvrirMot(exo, { dir, r, c }) {
  await exo.locator(`td:has(#L_${r}_${c}) a.GridNum`).click();
  return exo.locator(`#Box_${dir}_${r}_${c}`);
}
async function entrerMot(exo, mot, texte) {
  const boite = await ouvrirMot(exo, mot);
  await boite.fill(texte);
  await boite.press('Enter');
}

// A wrong word, three right ones, a hint on a fifth, then Check: answers the score shown.
const grilleEntamee = async (exo, cadre) => {
  const mots = await motsDeLaGrille(cadre);
  await entrerMot(exo, mots[3], 'Q'.repeat(mots[3].mot.length));
  for (const mot of mots.slice(0, 3)) await entrerMot(exo, mot, mot.mot);
  await ouvrirMot(exo, mots[4]);
  await exo.locator(`.ClueBox:has(#Box_${mots[4].dir}_${mots[4].r}_${mots[4].c}) button`).nth(1).click();
  await exo.locator('#CheckButton1').click();
  // The teacher's text ends without a blank ("Votre score est de:"): the page puts one.
  assert.match(await exo.locator('#FeedbackContent').textContent(), /[:s] \d+%\./);
  const montre = await scoreMontre(exo);
  await exo.locator('#FeedbackOKButton').click();
  return montre;
};
// One more word right, then Check.
const grilleReprise = async (exo, cadre) => {
  const mots = await motsDeLaGrille(cadre);
  await entrerMot(exo, mots[5], mots[5].mot);
  await exo.locator('#CheckButton1').click();
};

const LIGNES_GRILLES = [
  ['crossword, three words right, one wrong, a hint (metrologie-fr-hyphens-dup-clue.jcw)',
    lancerModele('jcross', modele('jcross', METROLOGIE, 'standard')), grilleEntamee, grilleReprise, 'montre'],
  ['crossword in a unit (cruciverba-it-v6-no-title-crlf.jcw)',
    (version) => lancerPageUnite('cruciverba.jcw', octets(CRUCIVERBA), version), grilleEntamee, grilleReprise, 'montre'],
];

test('crosswords: the platform keeps the score the page shows after Check, Finish and leaving at the same point', async () => {
  const constats = await constatsScores(LIGNES_GRILLES);
  assert.ok(constats.length > 0);
  verifierConstats(constats, {});
  // Finish checks once more: the earlier check's penalty counts, so leaving stores less than
  // the earlier check showed.
  const valeurs = Object.fromEntries(constats.map(([q, g]) => [q, g]));
  for (const [nom] of LIGNES_GRILLES) {
    for (const version of ['1.2', '2004']) assert.ok(valeurs[`${nom} ${version} quitter`] < valeurs[`${nom} ${version} au point`], `${nom} ${version}`);
  }
});

// --- Word searches -------------------------------------------------------------------------

// The words the grid holds, where the page placed them (at random): [{m, r, c, dr, dc, n}].
const motsCaches = (cadre) => cadre.evaluate(() => WsActifs().map((m) => ({ m, ...WsPlaces[m] })));
const selectionner = async (exo, a, b) => {
  await exo.locator(`#Ws_${a.r}_${a.c}`).click();
  await exo.locator(`#Ws_${b.r}_${b.c}`).click();
};
const trouver = (exo, p) => selectionner(exo, p, { r: p.r + p.dr * (p.n - 1), c: p.c + p.dc * (p.n - 1) });

// Three words found and a wrong selection (the first two letters of a found word).
const motsEntames = async (exo, cadre) => {
  const places = await motsCaches(cadre);
  for (const p of places.slice(0, 3)) await trouver(exo, p);
  await selectionner(exo, places[0], { r: places[0].r + places[0].dr, c: places[0].c + places[0].dc });
  await exo.locator('.WsFaux').first().waitFor({ state: 'detached' });
};
// Every other word found: the page ends and shows the score.
const motsFinis = async (exo, cadre) => {
  for (const p of (await motsCaches(cadre)).slice(3)) await trouver(exo, p);
};

const LIGNES_MOTS = [
  ['word search with the words listed (metrologie-fr-hyphens-dup-clue.jcw)',
    lancerModele('jcross', modele('jcross', METROLOGIE, 'motsmeles')), motsEntames, motsFinis],
  ['word search with the clues listed (cruciverba-it-v6-no-title-crlf.jcw)',
    lancerModele('jcross', modele('jcross', CRUCIVERBA, 'motsmelesdef')), motsEntames, motsFinis],
];

test('word searches: the platform keeps the score the page shows when every word is found, at Finish and on leaving at the same point', async () => {
  const constats = await constatsScores(LIGNES_MOTS);
  const [liste, indices] = LIGNES_MOTS.map(([nom]) => nom);
  verifierConstats(constats, {
    // 16 words, one wrong selection: 100 × 15 / 16; at Finish 3 found: 100 × 2 / 16.
    [`${liste} 1.2 verifier`]: 93,
    [`${liste} 2004 finir`]: 12,
    [`${liste} 1.2 quitter`]: 12,
    // 13 words: 100 × 2 / 13.
    [`${indices} 2004 quitter`]: 15,
  });
});
