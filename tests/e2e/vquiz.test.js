// VQuiz on the real program: a teacher's real quiz (a copy), with the sound file it cites,
// opened from the command line; one question changed and saved in place with Ctrl+S; the
// pupil page created through the real dialogs, written with the sound beside it and handed to
// the desktop's browser; then answered in Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { Velmora, arbreProcessus, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, repondre, titreEst } from './lib/boites.mjs';
import { captureClairSombre, captureFenetre } from './lib/capture.mjs';
import { vueApercu } from './lib/cadres.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { preparerVQuiz } from '../pages/vquiz-outils.mjs';
import { attente } from '../lenteur.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz');
const SON = 'listeningDocumentKD28_1.mp3';
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const executer = promisify(execFile);

// The program's web processes, from /proc.
async function processusWeb(v) {
  const web = [];
  for (const p of await arbreProcessus(v.proc.pid)) {
    const nom = await readFile(`/proc/${p}/comm`, 'utf8').catch(() => '');
    if (nom.startsWith('WebKitWebProces')) web.push(p);
  }
  return web;
}

test('un vrai quiz : modifier, Ctrl+S sur place, créer la page à côté de son son, y répondre', async () => {
  const genre = await preparerVQuiz();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Anglais 3e');
  const sortie = path.join(dossiers.racine, 'Pages élèves');
  await mkdir(classe);
  await mkdir(sortie);
  const fichier = path.join(classe, 'listening.jqz');
  await copyFile(FIXTURE, fichier);
  // Any bytes do: the page only cites the file, and the program copies it as it is.
  const son = Buffer.from('ID3 son de remplacement');
  await writeFile(path.join(classe, SON), son);
  const avant = await lire(fichier);

  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  let cible;
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jquiz.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.questions.length === ${avant.questions.length} &&
      document.querySelectorAll('#liste-q .rang-q').length === ${avant.questions.length}`), { delai: 60000, message: 'quiz ouvert' });
    await titreEst(id, 'VQuiz — listening.jqz — Velmora');

    // The editor as the teacher sees it, light then dark (VM_CAPTURES keeps the pictures).
    await captureClairSombre(page, process.env.VM_CAPTURES || dossiers.racine, 'vquiz-editeur');

    // The first question's text, typed at its end with real keys.
    await touches(id);
    await page.evaluer(`(() => { const t = document.getElementById('q-texte'); t.focus();
      t.setSelectionRange(t.value.length, t.value.length); return true; })()`);
    await touches(id, 'End');
    await touches(id, 'space', 'R', 'e', 'v', 'u');
    await attendreQue(() => page.evaluer(`M.questions[0].texte.endsWith(' Revu')`), { delai: 30000, message: 'question modifiée' });
    await titreEst(id, 'VQuiz — listening.jqz * — Velmora');
    assert.match(await page.evaluer(`document.querySelector('#rang-q-0 .resume').textContent`), /^Number 1\./);

    // The preview builder's worker, counted from its start: the save below has it write the
    // file, and the live preview later builds its pages in the same one.
    await page.evaluer(`(() => {
      const W = window.Worker;
      window.__fond = { crees: 0, envois: 0, reponses: 0, echecs: 0, touchesEnVol: 0, deposees: [], parLePont: 0 };
      window.Worker = class extends W {
        constructor(...a) {
          super(...a);
          __fond.crees++;
          this.addEventListener('message', () => __fond.reponses++);
          this.addEventListener('error', () => __fond.echecs++);
        }
        postMessage(...a) { __fond.envois++; return super.postMessage(...a); }
      };
      return true;
    })()`);

    // Ctrl+S writes in place, no dialog: the file reads back to the same quiz, changed once.
    await touches(id, 'ctrl+s');
    await titreEst(id, 'VQuiz — listening.jqz — Velmora');
    assert.deepEqual(await page.evaluer('[__fond.crees, __fond.envois, __fond.reponses]'), [1, 1, 1]);
    assert.equal(await fenetreParRole(v, 'GtkFileChooserDialog'), null);
    const relu = await lire(fichier);
    assert.equal(relu.questions[0].texte, `${avant.questions[0].texte} Revu`);
    relu.questions[0].texte = avant.questions[0].texte;
    assert.deepEqual(relu, avant);

    // "Créer la page": the last question has no correct answer, so the warning comes first;
    // "Oui" (second button) goes on to the real save dialog.
    await page.evaluer(`(document.querySelector('[data-creer]').click(), true)`);
    await repondre(v, 'Tab', 'Return');
    cible = path.join(sortie, 'listening.htm');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await readdir(sortie)).includes('listening.htm') && (await readdir(sortie)).includes(SON),
      { delai: 30000, message: 'page écrite' });
    assert.deepEqual((await readdir(sortie)).sort(), ['listening.htm', SON]);
    assert.deepEqual(await readFile(path.join(sortie, SON)), son);
    // The quiz cites its picture as ../image/…, outside its folder: a box says it was left out
    // before the page opens.
    assert.equal((await recues()).length, 0);
    await repondre(v, 'Return');
    await attendreQue(async () => (await recues()).length > 0, { delai: 30000, message: 'page ouverte' });
    assert.deepEqual(await recues(), [cible]);
    assert.match(await page.evaluer(`document.getElementById('etat').textContent`), /listening\.htm/);

    // The live preview on a quiz grown to 5,000 questions (never saved): its page is built by
    // the preview builder's worker, which the editor's policy lets start, and keys typed while
    // it builds land in the field meanwhile. The page goes from the worker to the host, never
    // through the command bridge. The preview ends on the last text typed, and no older page
    // follows it. It shows in a view of its own laid over the panel, in a web process of its
    // own, so that its load never holds the editor's typing.
    const processusAvant = await processusWeb(v);
    await page.evaluer(`(() => {
      document.addEventListener('keydown', () => { if (__fond.envois > __fond.reponses) __fond.touchesEnVol++; }, true);
      const deposer = hp.apercuDeposer;
      hp.apercuDeposer = async (...a) => { __fond.parLePont++; return deposer(...a); };
      // What the page sends is the model, as JSON text in UTF-8.
      const livrer = hp.apercuLivrer;
      // Read before it goes: the page hands its bytes over to the builder.
      hp.apercuLivrer = async (cadre, type, json, ...reste) => {
        const vif = new TextDecoder().decode(json).includes('Vif');
        const adresse = await livrer(cadre, type, json, ...reste);
        __fond.deposees.push(vif);
        return adresse;
      };
      const q = M.questions[0];
      for (let i = 1; M.questions.length < 5000; i++) M.questions.push({ ...structuredClone(q), texte: 'Copie ' + i });
      document.getElementById('t-apercu-live').click();
      const t = document.getElementById('q-texte');
      t.focus();
      t.setSelectionRange(t.value.length, t.value.length);
      return true;
    })()`);
    await attendreQue(() => page.evaluer('__fond.envois > __fond.reponses'), { delai: 60000, message: 'aperçu en construction' });
    await touches(id, 'space', 'V', 'i', 'f');
    await attendreQue(() => page.evaluer(`M.questions[0].texte.endsWith(' Vif')`), { delai: 60000, message: 'frappe pendant la construction' });
    const vue = await vueApercu(page, { delai: 180000 });
    await attendreQue(() => vue.evaluer(`document.documentElement.outerHTML.includes('Revu Vif')`).catch(() => false),
      { delai: 180000, pas: 500, message: 'aperçu à jour' });
    assert.equal(await page.evaluer(`document.getElementById('apercu-live-cadre').src`), 'about:blank');
    const nouveaux = (await processusWeb(v)).filter((p) => !processusAvant.includes(p));
    assert.equal(nouveaux.length, 1, `processus web : ${processusAvant} puis ${await processusWeb(v)}`);
    assert.equal(await vue.evaluer('document.visibilityState'), 'visible');
    // The teacher's typing stayed in the editor while the page loaded beside it.
    assert.deepEqual(await page.evaluer(`[document.hasFocus(), document.activeElement.id]`), [true, 'q-texte']);
    assert.equal(await vue.evaluer('document.hasFocus()'), false);
    const fond = await page.evaluer('__fond');
    assert.equal(fond.crees, 1);
    assert.equal(fond.echecs, 0);
    assert.ok(fond.reponses >= 1 && fond.touchesEnVol > 0, JSON.stringify(fond));
    assert.equal(fond.parLePont, 0);
    // A page built before the keys may show until the next one; none older once it is there.
    const premier = fond.deposees.indexOf(true);
    assert.ok(premier >= 0 && fond.deposees.slice(premier).every((v) => v), JSON.stringify(fond));
    // The panel with the page as the pupil sees it.
    const captures = process.env.VM_CAPTURES || dossiers.racine;
    await captureFenetre(id, path.join(captures, 'vquiz-apercu-direct.png'));

    // A click into the preview gives it the keyboard; Escape there hands the key to the editor,
    // which takes the keyboard back.
    await page.evaluer(`(window.__echap = 0, document.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') __echap++; }, true), true)`);
    const [cx, cy] = await page.evaluer(`(() => { const r = document.getElementById('apercu-live-cadre').getBoundingClientRect();
      return [Math.round(r.left + r.width / 2), Math.round(r.top + 60)]; })()`);
    await executer('xdotool', ['mousemove', '--window', id, String(cx), String(cy), 'click', '1']);
    await attendreQue(() => vue.evaluer('document.hasFocus()'), { delai: 30000, message: 'clavier dans l’aperçu' });
    await executer('xdotool', ['key', 'Escape']);
    await attendreQue(() => page.evaluer('__echap === 1 && document.hasFocus()'), { delai: 30000, message: 'Échap rendu à l’éditeur' });
    assert.equal(await vue.evaluer('document.hasFocus()'), false);

    // A modal layer of the editor (the page preview) shows over the panel: the view hides
    // under it, and comes back once it has closed.
    await touches(id, 'ctrl+p');
    await attendreQue(() => page.evaluer(`!!document.querySelector('#voile-apercu:not([hidden])')`), { delai: 60000, message: 'aperçu de la page' });
    await attendreQue(() => vue.evaluer(`document.visibilityState === 'hidden'`), { delai: 30000, message: 'vue cachée sous la couche' });
    await captureFenetre(id, path.join(captures, 'vquiz-apercu-sous-couche.png'));
    await touches(id, 'Escape');
    await attendreQue(() => page.evaluer(`document.getElementById('voile-apercu').hidden`), { delai: 60000, message: 'aperçu de la page fermé' });
    await attendreQue(() => vue.evaluer(`document.visibilityState === 'visible'`), { delai: 30000, message: 'vue revenue' });

    // Closing the panel hides the view and empties it.
    await page.evaluer(`(document.getElementById('apercu-live-x').click(), true)`);
    await attendreQue(() => vue.evaluer(`document.visibilityState === 'hidden' && location.href === 'about:blank'`),
      { delai: 30000, message: 'vue fermée avec le panneau' });
  } finally {
    await v.arreter();
  }

  // The written page in a pupil's browser: the change is there, the first question answers.
  const html = await readFile(cible, 'utf8');
  assert.ok(html.includes('Number 1. Look at the picture marked number 1.'));
  assert.ok(html.includes(`src="${SON}"`));
  const navigateur = await lancerChromium();
  try {
    const onglet = await navigateur.newPage();
    const erreurs = [];
    onglet.on('pageerror', (e) => erreurs.push(e.message));
    await onglet.goto(pathToFileURL(cible).href);
    // Ten questions in the file; the last has no text, so the page leaves it out.
    await onglet.waitForFunction(() => Array.isArray(window.State) && State.length === 9, null, attente(30000));
    assert.match(await onglet.textContent('#Q_0'), /Revu/);
    await onglet.click('#Q_0_0_Btn');
    await onglet.waitForFunction(() => State[0].Score === 1 && /Right/.test(document.getElementById('Q_0').className),
      null, attente(30000));
    assert.deepEqual(erreurs, []);
  } finally {
    await navigateur.close();
  }
});
