// VMix on the real program: a teacher's real file with repeated parts (a copy), opened from
// the command line; a second sentence added; the click page created through the real
// question box (the capital question) and save dialog; Ctrl+S in place; the file read back
// with both sentences; the page solved in Chromium for the average.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, readFile, readdir } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, repondreBoite, titreEst } from './lib/boites.mjs';
import { capture } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { preparerVMix } from '../pages/vmix-outils.mjs';
import { attente } from '../lenteur.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jmix/funcion-inversa-es-latin1-crlf.jmx');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

test('un vrai fichier VMix : deuxième phrase, page à cliquer, Ctrl+S, réponse dans le navigateur', async () => {
  const genre = await preparerVMix();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Maths 1re');
  const sortie = path.join(dossiers.racine, 'Pages élèves');
  await mkdir(classe);
  await mkdir(sortie);
  const fichier = path.join(classe, 'inversa.jmx');
  await copyFile(FIXTURE, fichier);
  const avant = await lire(fichier);

  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  let cible;
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 120000, message: 'vm-0' });
    const page = await v.page('editeur-jmix.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.segments.length === ${avant.segments.length} &&
      document.getElementById('parties').value.split('\\n').length === ${avant.segments.length}`), { delai: 60000, message: 'fichier ouvert' });
    await titreEst(id, 'VMix — inversa.jmx — Velmora');

    // A second sentence, typed with real keys and split into words.
    await page.evaluer(`(document.getElementById('b-ajout-phrase').click(), true)`);
    await attendreQue(() => page.evaluer(`document.activeElement && document.activeElement.id === 'decoupe'`), { delai: 30000, message: 'champ à découper' });
    await touches(id, 'e', 's', 'space', 'f', 'a', 'c', 'i', 'l', 'exclam');
    await attendreQue(() => page.evaluer(`document.getElementById('decoupe').value === 'es facil!'`), { delai: 30000, message: 'phrase tapée' });
    await page.evaluer(`(document.getElementById('b-mots').click(), true)`);
    await attendreQue(() => page.evaluer(`M.phrasesSuivantes.length === 1 && M.phrasesSuivantes[0].segments.join('|') === 'es|facil|!'`),
      { delai: 30000, message: 'deuxième phrase' });
    await titreEst(id, 'VMix — inversa.jmx * — Velmora');
    const captures = process.env.VM_CAPTURES || dossiers.racine;
    await capture(page, path.join(captures, 'vmix-editeur-clair.png'));

    // The click page: "La" is asked about in the real box (yes is the default), then the save dialog.
    await page.evaluer(`(document.getElementById('t-creer-clic').click(), true)`);
    await repondreBoite(v, 'VMix', 'Return');
    cible = path.join(sortie, 'inversa.htm');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await readdir(sortie)).includes('inversa.htm'), { delai: 30000, message: 'page écrite' });
    await attendreQue(async () => (await recues()).length > 0, { delai: 30000, message: 'page ouverte' });
    assert.equal(await page.evaluer(`M.format`), 'plusieurs');

    // Ctrl+S writes in place: the file holds both sentences and the several-sentence format.
    await touches(id, 'ctrl+s');
    await titreEst(id, 'VMix — inversa.jmx — Velmora');
    const relu = await lire(fichier);
    assert.equal(relu.format, 'plusieurs');
    assert.deepEqual(relu.segments, avant.segments);
    assert.deepEqual(relu.phrasesSuivantes, [{ segments: ['es', 'facil', '!'], alternatives: [] }]);
  } finally {
    await v.arreter();
  }

  // The pupil solves both sentences, the second after one wrong check: (100 + 66) / 2.
  const navigateur = await lancerChromium();
  try {
    const onglet = await navigateur.newPage();
    const erreurs = [];
    onglet.on('pageerror', (e) => erreurs.push(e.message));
    await onglet.goto(pathToFileURL(cible).href);
    await onglet.waitForFunction(() => Array.isArray(window.Phrases) && Phrases.length === 2 && CurrPhrase === 0, null, attente(30000));
    const poser = async (ordre) => {
      for (const i of ordre) await onglet.click(`#Seg${i}`);
      await onglet.click('#CheckButton1');
      await onglet.click('#FeedbackOKButton');
    };
    // The two "(" and the two ")" placed the other way round are right all the same.
    await poser([0, 1, 2, 3, 9, 5, 6, 12, 8, 4, 10, 11, 7]);
    await onglet.waitForFunction(() => CurrPhrase === 1, null, attente(30000));
    await poser([1]);
    await poser([0, 1, 2]);
    await onglet.waitForFunction(() => Finished === true, null, attente(30000));
    assert.equal(await onglet.evaluate(() => Score), 83);
    assert.deepEqual(erreurs, []);
  } finally {
    await navigateur.close();
  }
});
