// The VLine editor page in headless Chromium, on the built scripts and a host double whose
// files are real .jtl files (the kind's own reader and writer, bundled for the page).
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { build } from 'esbuild';
import { fichiersMoteur } from '../../../scripts/fichiers-moteur.mjs';
import { appels, attendreQue, lancerNavigateur, ouvrirEditeur, sansChromium } from './outils.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

async function genreVLine() {
  const table = await fichiersMoteur(path.join(RACINE, 'web/moteur'));
  const r = await build({
    stdin: {
      contents: `import { installerFichiers } from './web/src/moteur/fichiers-virtuels.js';
        import { modeleVide, lireJtl, ecrireJtl } from './web/src/moteur/jtl/document.js';
        installerFichiers(${JSON.stringify(table)});
        window.genreEssai = { modeleVide, lire: lireJtl, ecrire: (m) => new TextEncoder().encode(ecrireJtl(m)), ext: 'jtl' };`,
      resolveDir: RACINE,
    },
    bundle: true, format: 'iife', platform: 'browser', write: false, logLevel: 'warning',
  });
  return r.outputFiles[0].text;
}

let navigateur;
let genre;
before(async () => {
  if (sansChromium) return;
  genre = await genreVLine();
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

const FICHIER = '/classe/frise.jtl';
const FRISE = `<!-- variante: jtl -->
${JSON.stringify({ titre: 'Conquête', evenements: [
  { date: '1957', label: 'Spoutnik' }, { date: '1961', label: 'Gagarine' }, { date: '1969', label: 'Apollo 11' }] })}`;

function ouvrir(options = {}) {
  return ouvrirEditeur(navigateur, {
    fichierPage: 'editeur-jtl.html',
    scripts: [genre],
    // Wide enough for both create buttons in the header, none folded into its menu.
    largeur: 1600,
    requete: '?f=' + encodeURIComponent(FICHIER),
    avant: (f) => { window.__hoteDepart = { fichiers: { '/classe/frise.jtl': f } }; },
    arg: FRISE,
    ...options,
  });
}
const nouvelle = () => ouvrirEditeur(navigateur, { fichierPage: 'editeur-jtl.html', scripts: [genre], largeur: 1600 });

const lignes = (page) => page.evaluate(() => [...document.querySelectorAll('#evenements tr')].map((tr) => [
  tr.querySelector('.n-ev').textContent, tr.querySelector('.date-ev').value, tr.querySelector('.texte-ev').value,
  ...[...tr.querySelectorAll('.nom-media')].map((s) => s.textContent),
  tr.querySelector('.monter').disabled, tr.querySelector('.descendre').disabled]));
const repondre = (page, membre, reponses) => page.evaluate(([m, r]) => { window.__hote.reponses[m] = r; }, [membre, reponses]);
const nombre = (page, membre) => page.evaluate((m) => window.__hote.appels.filter((a) => a[0] === m).length, membre);
const fichierEcrit = (page) => page.evaluate((c) => JSON.parse(window.__hote.fichiers[c].slice(window.__hote.fichiers[c].indexOf('{'))), FICHIER);

describe('VLine editor', { skip: sansChromium }, () => {
  test('a new timeline shows one empty row; events are added, typed and moved', async () => {
    const page = await nouvelle();
    assert.deepEqual(await lignes(page), [['1', '', '', '—', '—', true, true]]);
    assert.equal(await page.locator('#etat').textContent(), '1 événement(s)');
    await page.locator('#b-ajout').click();
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Date 2');
    await page.getByLabel('Date 1').fill('1492');
    await page.getByLabel('Texte de la carte 1').fill('Colomb\n<b>Amérique</b>');
    await page.getByLabel('Date 2').pressSequentially('1453');
    assert.deepEqual(await page.evaluate(() => [M.evenements.map((e) => [e.date, e.label]), modifie]),
      [[['1492', 'Colomb\n<b>Amérique</b>'], ['1453', '']], true]);
    await page.getByLabel('Monter 2').click();
    assert.deepEqual(await lignes(page), [['1', '1453', '', '—', '—', true, false], ['2', '1492', 'Colomb\n<b>Amérique</b>', '—', '—', false, true]]);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Descendre 1');
    await page.getByLabel('Descendre 1').click();
    assert.deepEqual((await lignes(page)).map((l) => l[1]), ['1492', '1453']);
    assert.equal(await page.locator('#etat').textContent(), '2 événement(s)');
    assert.deepEqual(page.erreurs, []);
  });

  test('pictures and sounds picked: names on the events, files among the media, shown as text', async () => {
    const page = await ouvrir();
    await repondre(page, 'imageChoisir', [{ nom: '<b>lune</b>.png', source: '/photos/<b>lune</b>.png' }]);
    await repondre(page, 'sonChoisir', [{ nom: "l'eau.mp3", source: "/sons/l'eau.mp3" }]);
    await page.getByLabel('Choisir une image 1').click();
    await attendreQue(page, () => M.evenements[0].image !== null, 'picture chosen');
    await page.getByLabel('Choisir un son 3').click();
    await attendreQue(page, () => M.evenements[2].son !== null, 'sound chosen');
    assert.deepEqual(await page.evaluate(() => [M.evenements.map((e) => [e.image, e.son]), M.medias, modifie]), [
      [['<b>lune</b>.png', null], [null, null], [null, "l'eau.mp3"]],
      [{ dossier: 'images', nom: '<b>lune</b>.png', source: '/photos/<b>lune</b>.png' }, { dossier: 'sounds', nom: "l'eau.mp3", source: "/sons/l'eau.mp3" }],
      true]);
    const l = await lignes(page);
    assert.deepEqual([l[0][3], l[2][4]], ['🖼 <b>lune</b>.png', "🔊 l'eau.mp3"]);
    assert.equal(await page.locator('#evenements b').count(), 0);
    // A cancelled picker changes nothing.
    await page.getByLabel('Choisir une image 2').click();
    await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'imageChoisir').length === 2, 'picker asked');
    assert.equal(await page.evaluate(() => M.evenements[1].image), null);
    assert.deepEqual(page.erreurs, []);
  });

  test('both create buttons and the menu item give their mode; the saved file remembers the last', async () => {
    const page = await ouvrir();
    const cas = [
      [() => page.locator('[data-creer="exercice"]').click(), 'exercice', '3 événement(s) — exercice'],
      [() => page.locator('[data-creer="decouverte"]').click(), 'decouverte', '3 événement(s)'],
      [() => page.evaluate(() => window.__vmMenu('creer', 'exercice')), 'exercice', '3 événement(s) — exercice'],
    ];
    for (const [i, [agir, mode, statut]] of cas.entries()) {
      await agir();
      await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'creerPage').length === n, 'page created', i + 1);
      const appel = (await appels(page, 'creerPage')).at(-1);
      assert.deepEqual([appel[1], appel[2].format], ['jtl', mode]);
      assert.equal(await page.evaluate(() => statut()), statut);
    }
    assert.equal(await nombre(page, 'confirmer'), 0);
    await page.locator('#t-enreg').click();
    await attendreQue(page, () => !modifie, 'saved');
    assert.equal((await fichierEcrit(page)).format, 'exercice');
    assert.deepEqual(page.erreurs, []);
  });

  test('the SCORM dialog says when the saved format is the discovery one, and the package takes the saved format', async () => {
    const page = await ouvrir({ avant: (f) => { window.__hoteDepart = { scorm: true, fichiers: { '/classe/frise.jtl': f } }; } });
    const note = () => page.evaluate(() => { const n = document.getElementById('scorm-note'); return n.hidden ? null : n.textContent; });
    const DECOUVERTE = "Cette frise est en mode découverte : ses cartes sont déjà dans l'ordre, la plateforme l'enregistre comme lue, sans note. Pour une frise notée, créez d'abord la page en exercice.";
    for (const [format, attendu] of [[undefined, DECOUVERTE], ['decouverte', DECOUVERTE], ['exercice', null]]) {
      await page.evaluate((f) => { if (f === undefined) delete M.format; else M.format = f; }, format);
      await page.evaluate(() => document.getElementById('t-scorm').click());
      assert.equal(await note(), attendu, String(format));
      await page.locator('#scorm-annuler').click();
    }
    await page.evaluate(() => document.getElementById('t-scorm').click());
    await page.locator('#scorm-ok').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'exporterScorm'), 'package exported');
    assert.equal((await appels(page, 'exporterScorm'))[0][2].format, 'exercice');
    assert.deepEqual(page.erreurs, []);
  });

  test('page creation asks the first warning that applies; No creates nothing, Yes creates', async () => {
    const page = await ouvrir();
    const cas = [
      ['decouverte', () => { M.evenements = [{ date: ' ', label: '', image: null, son: null }]; },
        'La frise est vide : ajoutez au moins un événement avant de créer la page.'],
      ['decouverte', () => { M.evenements[0].date = '1969'; M.son = { actif: true, fichier: '', ecoutes: '0' }; },
        'Compréhension orale activée sans document audio. Créer la page quand même ?'],
      ['exercice', () => { M.son.actif = false; }, 'Il faut au moins deux événements pour un exercice. Créer la page quand même ?'],
      ['decouverte', () => { M.evenements.push({ date: '', label: ' \n', image: null, son: null }); },
        '1 événement(s) sans date ni texte seront ignorés. Créer la page quand même ?'],
    ];
    for (const [i, [mode, preparer, attendu]] of cas.entries()) {
      await page.evaluate(preparer);
      await repondre(page, 'confirmer', [false]);
      await page.locator(`[data-creer="${mode}"]`).click();
      await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'confirmer').length === n, 'question asked', i + 1);
      assert.equal((await appels(page, 'confirmer')).at(-1)[1], attendu);
    }
    assert.deepEqual(await appels(page, 'creerPage'), []);
    // One filled event makes an exercise only when the teacher says Yes.
    await page.evaluate(() => { M.evenements.pop(); });
    await repondre(page, 'confirmer', [true]);
    await page.locator('[data-creer="exercice"]').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
    assert.equal((await appels(page, 'confirmer')).at(-1)[1], 'Il faut au moins deux événements pour un exercice. Créer la page quand même ?');
    assert.deepEqual(page.erreurs, []);
  });

  test('the listening dialog and the audio-or-reading question', async () => {
    const page = await ouvrir();
    const QUESTION = 'Un texte de lecture est actif. Travailler avec l’audio ? (le texte de lecture sera désactivé)';
    await page.evaluate(() => { M.lecture = { actif: true, titre: 'T', texte: 'À lire' }; });
    const cas = [
      // answer, box after the choice, listening and reading after OK
      [false, false, [false, true]],
      [true, true, [true, false]],
    ];
    for (const [i, [reponse, coche, [ecoute, lecture]]] of cas.entries()) {
      await page.evaluate(() => { M.lecture.actif = true; M.son = { actif: false, fichier: '', ecoutes: '0' }; });
      await repondre(page, 'sonChoisir', [{ nom: 'doc.mp3', source: '/sons/doc.mp3' }]);
      await repondre(page, 'confirmer', [reponse]);
      await page.locator('#b-ecoute').click();
      assert.match(await page.locator('#co-boite').textContent(), /Activer \(document audio écouté avant les cartes\)/);
      await page.locator('#co-choisir').click();
      await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'confirmer').length === n, 'question asked', i + 1);
      assert.deepEqual((await appels(page, 'confirmer')).at(-1).slice(1), [QUESTION, { titre: 'VLine', sansIcone: true, defautOui: true }]);
      await attendreQue(page, (c) => document.getElementById('co-actif').checked === c, 'box', coche);
      await page.locator('#co-ecoutes').selectOption('2');
      await page.locator('#co-ok').click();
      await attendreQue(page, () => !document.getElementById('voile-co'), 'dialog closed');
      assert.deepEqual(await page.evaluate(() => [M.son, M.lecture.actif]),
        [{ actif: ecoute, fichier: 'sounds/doc.mp3', ecoutes: '2' }, lecture], String(reponse));
      assert.equal((await page.locator('#etat').textContent()).includes('🎧'), ecoute);
    }
    // Only one question per choice: OK does not ask again.
    assert.equal(await nombre(page, 'confirmer'), 2);
    assert.deepEqual(page.erreurs, []);
  });

  test('ticking the reading text in the configuration while listening is on asks which to keep', async () => {
    const page = await ouvrir();
    const QUESTION = 'Un document audio est actif. Travailler avec le texte de lecture ? (l’audio sera désactivé)';
    for (const [reponse, coche, ecoute] of [[false, false, true], [true, true, false]]) {
      await page.evaluate(() => { M.son = { actif: true, fichier: 'sounds/doc.mp3', ecoutes: '0' }; M.lecture.actif = false; });
      await page.locator('#t-config').click();
      await repondre(page, 'confirmer', [reponse]);
      const avant = await nombre(page, 'confirmer');
      await page.evaluate(() => {
        const c = document.getElementById('f-m-lecture_actif');
        c.checked = true;
        c.dispatchEvent(new Event('change', { bubbles: true }));
      });
      await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'confirmer').length === n, 'question asked', avant + 1);
      assert.deepEqual((await appels(page, 'confirmer')).at(-1).slice(1), [QUESTION, { titre: 'VLine', sansIcone: true }]);
      await attendreQue(page, (c) => document.getElementById('f-m-lecture_actif').checked === c, 'box', coche);
      assert.equal(await page.evaluate(() => M.son.actif), ecoute);
      await page.evaluate(() => annulerConfig());
    }
    assert.deepEqual(page.erreurs, []);
  });

  test('saved with both the listening document and the reading text on, the reading text is off', async () => {
    const page = await ouvrir();
    await page.evaluate(() => {
      M.son = { actif: true, fichier: 'sounds/doc.mp3', ecoutes: '1' };
      M.lecture = { actif: true, titre: 'T', texte: 'À lire' };
      marquer();
    });
    await page.locator('#t-enreg').click();
    await attendreQue(page, () => !modifie, 'saved');
    const f = await fichierEcrit(page);
    assert.deepEqual([f.son.actif, f.lecture], [true, { actif: false, titre: 'T', texte: 'À lire' }]);
    assert.deepEqual(page.erreurs, []);
  });
});
