// VCloze on the real program: a teacher's real gap-fill (a copy) whose text shows a picture
// under an accented name, opened from the command line; a word of the text made a gap with the
// mouse, the drag-the-words format chosen with the keyboard, saved in place with Ctrl+S; the
// pupil page created in another folder through the real dialogs, the picture copied beside it;
// then the words dragged into the text in Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { copyFile, mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, repondre, titreEst } from './lib/boites.mjs';
import { captureClairSombre } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { preparerVCloze, glisserVers } from '../pages/vcloze-outils.mjs';
import { attente } from '../lenteur.mjs';

const executer = promisify(execFile);
const FIXTURE = path.resolve('../shared/fixtures/hotpot/jcloze/linearite-fr-img-accented-src.jcl');
const IMAGE = 'analyserésidus.jpg';
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

// A real mouse click in the middle of the element `selecteur` of the window's page.
async function cliquer(id, page, selecteur) {
  const [x, y] = await page.evaluer(`(() => { const r = document.querySelector(${JSON.stringify(selecteur)}).getBoundingClientRect();
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()`);
  await touches(id);
  await executer('xdotool', ['mousemove', '--window', id, String(x), String(y), 'click', '1']);
}

test('un vrai texte à trous : un mot devient un trou, format glisser, Ctrl+S, la page à côté de son image, jouée', async () => {
  const genre = await preparerVCloze();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Chimie 1re');
  const sortie = path.join(dossiers.racine, 'Pages élèves');
  await mkdir(path.join(classe, 'Medias'), { recursive: true });
  await mkdir(sortie);
  const fichier = path.join(classe, 'linearite.jcl');
  await copyFile(FIXTURE, fichier);
  // Any bytes do: the page only cites the picture, and the program copies it as it is.
  const image = Buffer.from('JFIF image de remplacement');
  await writeFile(path.join(classe, 'Medias', IMAGE), image);
  const avant = await lire(fichier);
  const nAvant = genre.decouper(avant.texte).filter((p) => p.type === 'trou').length;
  assert.equal(nAvant, 7);

  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  let cible;
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jcloze.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.texte.length > 0 &&
      document.querySelectorAll('#trous tbody tr').length === ${nAvant}`), { delai: 60000, message: 'texte ouvert' });
    await titreEst(id, 'VCloze — linearite.jcl — Velmora');

    // The editor as the teacher sees it, light then dark (VM_CAPTURES keeps the pictures).
    await captureClairSombre(page, process.env.VM_CAPTURES || dossiers.racine, 'vcloze-editeur');

    // "Fisher" selected with real keys (the caret put before it), then a real click on
    // "Créer un trou".
    await touches(id);
    await page.evaluer(`(() => { const t = document.getElementById('texte'); const i = t.value.indexOf('test de Fisher') + 8;
      t.focus(); t.setSelectionRange(i, i); return true; })()`);
    await touches(id, 'shift+ctrl+Right');
    await attendreQue(() => page.evaluer(`(() => { const t = document.getElementById('texte');
      return t.value.slice(t.selectionStart, t.selectionEnd) === 'Fisher'; })()`), { delai: 30000, message: 'mot sélectionné' });
    await cliquer(id, page, '#b-trou');
    await attendreQue(() => page.evaluer(`M.texte.includes('test de [[Fisher]] (non') &&
      document.querySelectorAll('#trous tbody tr').length === ${nAvant + 1}`), { delai: 30000, message: 'trou créé' });
    await titreEst(id, 'VCloze — linearite.jcl * — Velmora');
    // The table follows the text's order: the new gap comes before the file's own.
    assert.equal(await page.evaluer(`document.querySelector('#trous tbody tr:first-child [data-champ="reponses"]').value`), 'Fisher');

    // Real keys typed in the text after the new gap: letters, a new line taken back by
    // Backspace, then all of it deleted again, the text as it was.
    await page.evaluer(`(() => { const t = document.getElementById('texte'); const i = t.value.indexOf('[[Fisher]]') + 10;
      t.focus(); t.setSelectionRange(i, i); return true; })()`);
    await touches(id, 'x', 'y', 'Return', 'Return', 'BackSpace', 'z');
    await attendreQue(() => page.evaluer(`M.texte.includes('[[Fisher]]xy\\nz (non') && document.getElementById('texte').selectionStart ===
      M.texte.indexOf('[[Fisher]]') + 14`), { delai: 30000, message: 'frappe dans le texte' });
    await touches(id, 'BackSpace', 'BackSpace', 'BackSpace', 'BackSpace');
    await attendreQue(() => page.evaluer(`M.texte.includes('test de [[Fisher]] (non') && document.getElementById('texte').value === M.texte`),
      { delai: 30000, message: 'frappe effacée' });

    // The format chosen in the selector with the keyboard: the last item.
    await page.evaluer(`(document.getElementById('format').focus(), true)`);
    await touches(id, 'End');
    await attendreQue(() => page.evaluer(`M.format === 'glisser'`), { delai: 30000, message: 'format glisser' });
    assert.match(await page.evaluer(`document.getElementById('aide-format').textContent`), /^Glisser les mots/);

    // Ctrl+S writes in place, no dialog: the file reads back with the new gap and the format,
    // everything else as it was.
    await touches(id, 'ctrl+s');
    await titreEst(id, 'VCloze — linearite.jcl — Velmora');
    assert.equal(await fenetreParRole(v, 'GtkFileChooserDialog'), null);
    const relu = await lire(fichier);
    assert.equal(relu.format, 'glisser');
    assert.equal(relu.texte, avant.texte.replace('test de Fisher (non', 'test de [[Fisher]] (non'));
    assert.deepEqual({ ...relu, texte: avant.texte, format: avant.format }, avant);

    // "Créer la page" through the real save dialog, into another folder.
    await cliquer(id, page, '[data-creer]');
    cible = path.join(sortie, 'linearite.htm');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await readdir(sortie)).includes('linearite.htm'), { delai: 30000, message: 'page écrite' });
    assert.deepEqual((await readdir(sortie)).sort(), ['Medias', 'linearite.htm']);
    assert.deepEqual(await readdir(path.join(sortie, 'Medias')), [IMAGE]);
    assert.deepEqual(await readFile(path.join(sortie, 'Medias', IMAGE)), image);
    // The text also cites pictures this folder lacks: a box names them before the page opens.
    assert.equal((await recues()).length, 0);
    await repondre(v, 'Return');
    await attendreQue(async () => (await recues()).length > 0, { delai: 60000, message: 'page ouverte' });
    assert.deepEqual(await recues(), [cible]);
    assert.match(await page.evaluer(`document.getElementById('etat').textContent`), /linearite\.htm/);
  } finally {
    await v.arreter();
  }

  // The written page in a pupil's browser: every word dragged with the mouse into its slot.
  const html = await readFile(cible, 'utf8');
  assert.ok(html.includes(`src="Medias/${IMAGE}"`));
  const navigateur = await lancerChromium();
  try {
    // Tall enough for the text and the word bank to show together.
    const onglet = await navigateur.newPage({ viewport: { width: 1200, height: 4000 } });
    const erreurs = [];
    onglet.on('pageerror', (e) => erreurs.push(e.message));
    await onglet.goto(pathToFileURL(cible).href);
    await onglet.waitForFunction((n) => Array.isArray(window.State) && State.length === n &&
      document.querySelectorAll('#BanqueMots .Mot').length === n, nAvant + 1, attente(30000));
    // The picture shows from beside the page.
    await onglet.waitForFunction((nom) => [...document.images].some((i) => decodeURI(i.src).endsWith('Medias/' + nom)),
      IMAGE, attente(30000));
    const reponses = await onglet.evaluate(() => I.map((g) => g[1][0][0]));
    assert.equal(reponses.length, nAvant + 1);
    assert.equal(reponses[0], 'Fisher');
    for (const [trou, mot] of reponses.entries()) {
      const k = await onglet.evaluate((t) => Words.findIndex((w) => w.Text === t && w.In < 0), mot);
      assert.ok(k >= 0, mot);
      await glisserVers(onglet, k, trou);
      await onglet.waitForFunction(([t, x]) => SlotWord[t] === x, [trou, k], attente(30000));
    }
    await onglet.click('#CheckButton1');
    await onglet.waitForFunction(() => Score === 100 && State.every((s) => s.ItemScore === 1), null, attente(30000));
    assert.deepEqual(erreurs, []);
  } finally {
    await navigateur.close();
  }
});
