// The SCORM export on the real program: a teacher's real quiz (a copy) with the sound it
// cites; the dialog opened from the editor's tool bar (focus, inert page, Escape), then a
// SCORM 2004 package saved through the real save dialog and read as a platform reads it. The
// open exercise stays as it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, repondre, titreEst } from './lib/boites.mjs';
import { capture } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { verifierPaquet } from '../scorm/verifier-paquet.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz');
const SON = 'listeningDocumentKD28_1.mp3';
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

test('exporter en SCORM 2004 depuis l’éditeur : la boîte, le package, l’exercice inchangé', async () => {
  const { dossiers } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Anglais 3e');
  const sortie = path.join(dossiers.racine, 'Packages');
  await mkdir(classe);
  await mkdir(sortie);
  const fichier = path.join(classe, 'listening.jqz');
  await copyFile(FIXTURE, fichier);
  const son = Buffer.from('ID3 son de remplacement');
  await writeFile(path.join(classe, SON), son);
  const octetsAvant = await readFile(fichier);

  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  const cible = path.join(sortie, 'listening.zip');
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jquiz.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.questions.length > 0`), { delai: 60000, message: 'quiz ouvert' });
    await titreEst(id, 'VQuiz — listening.jqz — Velmora');
    const avant = await page.evaluer('JSON.stringify(M)');

    // The button is in the tool bar, where the shell has given it its package icon.
    assert.deepEqual(await page.evaluer(`(() => { const b = document.getElementById('t-scorm');
      return [!!b.closest('.barre'), !!b.querySelector('svg'), b.textContent.trim()]; })()`),
    [true, true, 'SCORM (.zip)…']);

    // Opened from the title field: the select takes the focus, the rest of the page is inert;
    // Escape (a real key) closes it and gives the focus back.
    await touches(id);
    await page.evaluer(`(document.getElementById('titre').focus(), document.getElementById('t-scorm').click(), true)`);
    await attendreQue(() => page.evaluer(`!document.getElementById('voile-scorm').hidden &&
      document.activeElement === document.getElementById('scorm-version')`), { delai: 30000, message: 'boîte ouverte' });
    assert.equal(await page.evaluer(`[...document.body.children].every((e) =>
      e.id === 'voile-scorm' || e.tagName === 'SCRIPT' || e.inert)`), true);
    const captures = process.env.VM_CAPTURES || dossiers.racine;
    await capture(page, path.join(captures, 'scorm-boite.png'));
    await touches(id, 'Escape');
    await attendreQue(() => page.evaluer(`document.getElementById('voile-scorm').hidden &&
      document.activeElement === document.getElementById('titre') &&
      ![...document.body.children].some((e) => e.inert)`), { delai: 30000, message: 'boîte fermée par Échap' });

    // SCORM 2004, OK: the real save dialog proposes the package's name.
    await page.evaluer(`(document.getElementById('t-scorm').click(), true)`);
    await attendreQue(() => page.evaluer(`!document.getElementById('voile-scorm').hidden`), { delai: 30000, message: 'boîte rouverte' });
    await page.evaluer(`(() => { const s = document.getElementById('scorm-version'); s.value = '2004';
      document.getElementById('scorm-ok').click(); return true; })()`);
    // One question has no text: the package asks what "Créer la page" asks; "Oui" goes on.
    await repondre(v, 'Tab', 'Return');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await readdir(sortie)).includes('listening.zip'), { delai: 60000, message: 'package écrit' });
    // The quiz cites its picture as ../image/listeningSoalKD28_1.png, outside its folder: the
    // package is written without it and a box says so; the status line waits for its answer.
    assert.notEqual(await page.evaluer(`document.getElementById('etat').textContent`), 'Package SCORM créé : listening.zip');
    await repondre(v, 'Return');
    await attendreQue(() => page.evaluer(`document.getElementById('etat').textContent === 'Package SCORM créé : listening.zip'`),
      { delai: 30000, message: 'ligne d’état' });

    // The exercise is left as it was: same model, not modified, same file.
    assert.equal(await page.evaluer('JSON.stringify(M)'), avant);
    assert.equal(await page.evaluer('modifie'), false);
    await titreEst(id, 'VQuiz — listening.jqz — Velmora');
    assert.deepEqual(await readFile(fichier), octetsAvant);
  } finally {
    await v.arreter();
  }

  const { entrees } = verifierPaquet(await readFile(cible), '2004');
  assert.deepEqual(entrees.map((e) => e.nom), ['imsmanifest.xml', 'listening.htm', SON]);
  assert.deepEqual(Buffer.from(entrees[2].donnees), son);
  const html = entrees[1].donnees.toString('utf8');
  assert.match(html, /<script>\(function \(\) \{[\s\S]*API_1484_11[\s\S]*\}\)\(\);<\/script><\/body>/i);
  assert.ok(html.includes('ScormStartUp'), 'the page reports to the platform');
});
