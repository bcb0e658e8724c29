// The score a page shows and the one a platform keeps (scorm-again 1.2 and 2004 in Chromium),
// for the pages where things are put in place or turned over: the timeline, the three map
// pages, the memory game, the flashcards and the lines to order. At the same point of play
// the pupil checks, finishes or leaves: one number each time, leaving storing what the end
// would store then. Penalties and wrong tries make the scores fractions of a point.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { preparerTout, genererPage } from './toutes-pages.mjs';
import { frise, evenement } from './vline-outils.mjs';
import { carte, QUATRE } from './vmap-outils.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { lireZip } from '../scorm/verifier-paquet.mjs';
import {
  ATTENTE, plateforme, quitter, refuses, nombreAppels, attendreEnvoi, attendreFinSession, scoreGarde, scoreMontre,
  finirDeuxFois, fermerMessage, cadreDe,
} from './scorm-outils-placer.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot');

const lms = plateforme;
before(async () => {
  await preparerTout();
  await lms.ouvrir();
});
after(async () => lms.fermer());

const SCORM = { 'include-scorm-12': '1' };

// A teacher's real file read by the kind that publishes it, shown in another format.
function fichier(cle, nom, format, section) {
  const m = TYPES[cle].lire(readFileSync(path.join(FIXTURES, nom)));
  m.format = format;
  m.g = { ...m.g, ...SCORM };
  m[section] = { ...m[section], 'include-finish': '1' };
  return m;
}

const page = (cle, modele) => (version) => lms.lancerPage(genererPage({ cle, modele }), version);

// The same exercise as the page of a unit's SCORM package, as the unit tool writes it.
const pageUnite = (cle, modele, nom) => async (version) => {
  const unites = await import('../../web/src/moteur/unites.js');
  const masher = await import('../../web/src/moteur/masher.js');
  const { ecrireFichier, accesDisque, preparerMoteur } = await import('../web/aides/unites-outils.mjs');
  await preparerMoteur();
  const racine = mkdtempSync(path.join(tmpdir(), 'vm-unite-placer-'));
  try {
    ecrireFichier(racine, nom, TYPES[cle].ecrire(modele));
    const unite = { ...masher.modeleVide(), titre: 'Unité', exercices: [{ fichier: path.join(racine, nom) }] };
    const r = await unites.scorm(unite, racine, { ...accesDisque(), integrerPlayer }, version);
    return lms.lancerPaquet(lireZip(r.donnees), nom.replace(/\.[^.]+$/, '.htm'), version);
  } finally {
    rmSync(racine, { recursive: true, force: true });
  }
};

// Seven dated events, shuffled at the start.
const FRISE = () => frise({
  format: 'exercice',
  evenements: [['1789', 'Révolution'], ['1804', 'Empire'], ['1815', 'Restauration'], ['1830', 'Monarchie de Juillet'],
    ['1848', 'IIe République'], ['1852', 'Second Empire'], ['1870', 'IIIe République']].map(([d, l]) => evenement(d, l)),
  jtl: { 'include-finish': '1' },
  g: SCORM,
});

const carteFormat = (format) => carte({ format, zones: QUATRE(), jm: { 'include-finish': '1' }, g: SCORM });

// Puts the card of zone `k` on zone `z` as a pupil does without dragging: a tap on the card,
// then on the zone.
async function poser(exo, k, z) {
  await exo.locator(`#Card_${k}`).click();
  await exo.locator(`#Zone_${z}`).click();
}

// Clicks in the hotspot page: `justes` times the zone asked for, then once a wrong one.
async function cliquerZones(exo, cadre, justes) {
  for (let i = 0; i < justes; i++) {
    const k = await cadre.evaluate(() => Ordre[Position]);
    await exo.locator(`#Zone_${k}`).click();
  }
  const faux = await cadre.evaluate(() => (Ordre[Position] + 1) % Zones.length);
  await exo.locator(`#Zone_${faux}`).click();
}

// Turns two cards of the memory game.
async function retourner(exo, a, b) {
  await exo.locator(`[id="${a}"]`).click();
  await exo.locator(`[id="${b}"]`).click();
}

// Judges the flashcard shown: known (✓) or to see again (✗).
async function juger(exo, savait) {
  await exo.locator('#BoutonRetourner').click();
  await exo.locator(savait ? '#BoutonSavais' : '#BoutonRevoir').click();
}

// Judges the rest of the pack: every card not yet judged is sent back once, then known.
async function finirPaquet(exo, cadre) {
  while (await cadre.evaluate(() => Paquet.length) > 0) {
    const n = await cadre.evaluate(() => Paquet[0]);
    await juger(exo, await cadre.evaluate((c) => Premieres[c] !== null, n));
  }
}

// Checks, then reads what the page shows.
const verifier = async (exo, cadre) => {
  await exo.locator('#CheckButton1').click();
  return { montre: await scoreMontre(exo, cadre) };
};
const finir = async (exo, cadre) => {
  await finirDeuxFois(exo);
  return { montre: await scoreMontre(exo, cadre) };
};

// A check that leaves cards or lines out of place shows how many are right, not a score: what
// it stores is compared with what Finish, pressed right after it, shows.
async function verifierPuisFinir(exo, cadre, page, version) {
  await exo.locator('#CheckButton1').click();
  // The check's message and what it stores come from one handler: once the message shows,
  // the platform holds whatever the check sent.
  await exo.locator('#FeedbackDialog[open]').waitFor(ATTENTE);
  const garde = await scoreGarde(page, version);
  await fermerMessage(exo);
  return { garde, ...await finir(exo, cadre) };
}

// [name, launch (version), point (exo, frame), the ends {name: (exo, frame, page, version) →
// {montre, garde?}}, the end whose shown score leaving stores, the scores expected]. Built
// once the kinds have registered.
const lignes = () => [
  ...[['', page('jtl', FRISE())], [' in a unit', pageUnite('jtl', FRISE(), 'frise.jtl')]].map(([ou, ouvrir]) => [
    `timeline, 5 of 7 in place after a failed check${ou}`, ouvrir,
    async (exo, cadre) => {
      await cadre.evaluate(() => { Ordre = [0, 1, 2, 3, 4, 6, 5]; Dessiner(); });
      await exo.locator('#CheckButton1').click();
      await fermerMessage(exo);
    },
    {
      // The last two swapped back by the pupil's button: all right, one penalty.
      verifier: async (exo, cadre) => {
        await exo.locator('#Lignes li[data-place="5"] .TlApres').click();
        return verifier(exo, cadre);
      },
      'verifier sans tout juste': verifierPuisFinir,
      finir,
    },
    'finir', { verifier: 85, 'verifier sans tout juste': 42, finir: 57, quitter: 57 }]),

  ['lines (cable-utp-es-alternates-timer.jmx), 9 of 11 in place after a failed check',
    page('jmix', fichier('jmix', 'jmix/cable-utp-es-alternates-timer.jmx', 'lignes', 'jx')),
    async (exo, cadre) => {
      await cadre.evaluate(() => { Ordre = Ordres[0].slice(); Ordre.splice(9, 2, Ordres[0][10], Ordres[0][9]); Draw(); });
      await exo.locator('#CheckButton1').click();
      await fermerMessage(exo);
    },
    {
      verifier: async (exo, cadre) => {
        await exo.locator('#Lignes li[data-pos="10"] .Fleches button').first().click();
        return verifier(exo, cadre);
      },
      'verifier sans tout juste': verifierPuisFinir,
      finir,
    },
    'finir', { verifier: 90, 'verifier sans tout juste': 63, finir: 72, quitter: 72 }],

  ...['jmm', 'jhs', 'jct'].map((format) => [`map (${format}), 2 of 4 zones right, one penalty or two`, page('jmm', carteFormat(format)),
    {
      jmm: async (exo) => {
        await poser(exo, 0, 0);
        await poser(exo, 1, 1);
        await poser(exo, 2, 3);
        await exo.locator('#CheckButton1').click();
        await fermerMessage(exo);
      },
      jhs: async (exo, cadre) => cliquerZones(exo, cadre, 2),
      jct: async (exo) => {
        await exo.locator('#JctIn0').fill('Nord-Ouest');
        await exo.locator('#JctIn1').fill('nord-est ');
        await exo.locator('#JctIn2').fill('Sud');
        await exo.locator('#CheckButton1').click();
        await fermerMessage(exo);
      },
    }[format],
    {
      verifier: {
        jmm: async (exo, cadre) => {
          await exo.locator('#Card_2').waitFor({ state: 'attached', ...ATTENTE });
          await cadre.waitForFunction(() => Cards[2].on === -1, null, ATTENTE);
          await poser(exo, 2, 2);
          await poser(exo, 3, 3);
          return verifier(exo, cadre);
        },
        jhs: verifier,
        jct: async (exo, cadre) => {
          await exo.locator('#JctIn2').fill('Sud-Ouest');
          await exo.locator('#JctIn3').fill('Sud-Est');
          return verifier(exo, cadre);
        },
      }[format],
      finir,
    },
    'finir', { jmm: { verifier: 87, finir: 37, quitter: 37 }, jhs: { verifier: 37, finir: 37, quitter: 37 },
      jct: { verifier: 75, finir: 25, quitter: 25 } }[format]]),

  ['memory game (funciones-es-latin1-crlf.jmt), 2 pairs of 5 found, one wrong try',
    page('jmatch', fichier('jmatch', 'jmatch/funciones-es-latin1-crlf.jmt', 'jmem', 'jm')),
    async (exo, cadre) => {
      await retourner(exo, 'L_0', 'R_0');
      await retourner(exo, 'L_1', 'R_2');
      // The wrong two turn back face down after a second.
      await cadre.waitForFunction(() => Retournees.length === 0, null, ATTENTE);
      await retourner(exo, 'L_1', 'R_1');
    },
    // The solution ends the game: the pairs not found count as wrong tries.
    { solution: async (exo, cadre) => {
      await exo.locator('#SolutionButton').click();
      return { montre: await scoreMontre(exo, cadre) };
    } },
    'solution', { solution: 16, quitter: 16 }],

  ['flashcards (crossfit-es-images-crlf.jmt), 1 card of 5 known, 1 sent back',
    page('jmatch', fichier('jmatch', 'jmatch/crossfit-es-images-crlf.jmt', 'cartes', 'jm')),
    async (exo) => {
      await juger(exo, true);
      await juger(exo, false);
    },
    {
      // The rest of the pack, each card sent back once first: only first answers count.
      'fin du paquet': async (exo, cadre) => {
        await finirPaquet(exo, cadre);
        return { montre: await scoreMontre(exo, cadre) };
      },
      // A second round after the end is practice: the page keeps the score sent.
      'second tour': async (exo, cadre, page) => {
        await finirPaquet(exo, cadre);
        await attendreFinSession(page);
        await exo.locator('#BoutonRecommencer').click();
        for (let i = 0; i < 5; i++) await juger(exo, true);
        return { montre: await scoreMontre(exo, cadre) };
      },
    },
    'fin du paquet', { 'fin du paquet': 20, 'second tour': 20, quitter: 20 }],
];

test('what the platform keeps is the score the page shows, after Check, the end and leaving at the same point', async () => {
  // [what, stored, shown (leaving: what the end showed at the same point)]
  const constats = [];
  const valeurs = {};
  for (const [nom, ouvrir, point, fins, depart, attendus] of lignes()) {
    for (const version of ['1.2', '2004']) {
      const montres = {};
      for (const fin of [...Object.keys(fins), 'quitter']) {
        const { page, ctx, exo, cadre, erreurs } = await ouvrir(version);
        await point(exo, cadre);
        const appels = await nombreAppels(page);
        let r;
        if (fin === 'quitter') {
          await quitter(page);
          await attendreFinSession(page);
          r = { montre: montres[depart] };
        } else {
          r = await fins[fin](exo, cadre, page, version);
          if (r.garde === undefined) await attendreEnvoi(page, appels);
        }
        const garde = r.garde !== undefined ? r.garde : await scoreGarde(page, version);
        montres[fin] = r.montre;
        constats.push([`${nom} ${version} ${fin}`, garde, r.montre]);
        valeurs[`${nom} ${version} ${fin}`] = [garde, attendus[fin]];
        assert.deepEqual(await refuses(page), [], `${nom} ${version} ${fin}`);
        assert.deepEqual(erreurs, [], `${nom} ${version} ${fin}`);
        await ctx.close();
      }
    }
  }
  assert.deepEqual(constats.filter(([, garde, montre]) => garde !== montre), []);
  // The rule of each kind, pinned: the same number everywhere could still be the wrong one.
  assert.deepEqual(Object.entries(valeurs).filter(([, [garde, attendu]]) => garde !== attendu), []);
});

test('a timeline in order from the start stores no score at Check, Finish or leaving, and shows none', async () => {
  const lue = () => ({ ...FRISE(), format: 'decouverte' });
  const message = (exo) => exo.locator('#FeedbackDialog[open] #FeedbackContent').waitFor(ATTENTE);
  const fins = {
    verifier: async (exo) => {
      await exo.locator('#CheckButton1').click();
      await message(exo);
    },
    // No warning: nothing is left, the first press ends (the end and its message come from
    // one handler).
    finir: async (exo, page) => {
      await exo.locator('#FinishButton').click();
      await message(exo);
      assert.ok(await page.evaluate(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom))), 'Finish warned');
    },
    quitter: async (exo, page) => quitter(page),
  };
  const montres = [];
  const etats = {};
  for (const version of ['1.2', '2004']) {
    for (const [fin, agir] of Object.entries(fins)) {
      const { page, ctx, exo, erreurs } = await lms.lancerPage(genererPage({ cle: 'jtl', modele: lue() }), version);
      await agir(exo, page);
      // A page that is read, not scored, shows no percentage the platform would not get.
      if (fin !== 'quitter') {
        // The score line is written just after the message, in a task of its own.
        await cadreDe(page).evaluate(() => new Promise((r) => setTimeout(r, 0)));
        const textes = await exo.locator('#FeedbackContent, #InstructionsDiv, #VmScore').allTextContents();
        montres.push(...textes.filter((t) => /%/.test(t)).map((t) => `${version} ${fin}: ${t.trim()}`));
      }
      await attendreFinSession(page);
      etats[`${version} ${fin}`] = [await scoreGarde(page, version), await page.evaluate((v) => (v === '2004'
        ? window.API_1484_11.cmi.completion_status : window.ecrit['cmi.core.lesson_status']), version)];
      assert.deepEqual(await refuses(page), [], `${version} ${fin}`);
      assert.deepEqual(erreurs, [], `${version} ${fin}`);
      await ctx.close();
    }
  }
  assert.deepEqual(etats, {
    // It starts with every card in place: Finish ends at once and stores "completed", as Check does.
    '1.2 verifier': [null, 'completed'], '1.2 finir': [null, 'completed'], '1.2 quitter': [null, 'incomplete'],
    '2004 verifier': [null, 'completed'], '2004 finir': [null, 'completed'], '2004 quitter': [null, 'incomplete'],
  });
  assert.deepEqual(montres, []);
});
