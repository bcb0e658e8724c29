// VMatch on the real program: a teacher's real matching file (a copy) whose right items are
// pictures, opened from the command line; pairs added, moved with the buttons and Alt+arrows,
// deleted; the sorting columns; the flashcards' question about a blank left item; Ctrl+S; the
// list page created with the button (the editor then says its lists name the pictures) and
// the drag page with the menu item, each through the real save dialog with its pictures beside
// it; the window closed without a question, the file as saved; the file reopened; both pages
// used in Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, noterBoites, repondre, taper, titreEst } from './lib/boites.mjs';
import { captureClairSombre } from './lib/capture.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { preparerVMatch } from '../pages/vmatch-outils.mjs';
import { attente } from '../lenteur.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jmatch/crossfit-es-images-crlf.jmt');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
// The pictures the file cites are not part of it: a one-pixel PNG stands for each.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
const IMAGES = ['Back Squat.png', 'Split Jerk.png', 'Squat Snatch.png', 'Deadlift.png', 'Bar Muscle Up.png'];

const cliquer = (page, selecteur) => page.evaluer(`(document.querySelector(${JSON.stringify(selecteur)}).click(), true)`);
const champ = (i, cle) => `#paires > tr[data-i="${i}"] [data-champ="${cle}"]`;
const gauches = (page) => page.evaluer(`M.paires.map((p) => p.g)`);
const focus = (page) => page.evaluer(`[Number(document.activeElement.closest('tr').dataset.i), document.activeElement.dataset.champ]`);
const colonnes = (page) => page.evaluer(`[document.getElementById('col-g').textContent, document.getElementById('col-d').textContent]`);
// The variant select, changed as the teacher's choice would.
const choisirFormat = (page, format) => page.evaluer(`(() => { const s = document.getElementById('format');
  s.value = ${JSON.stringify(format)}; s.dispatchEvent(new Event('change', { bubbles: true })); return true; })()`);
const fichiers = async (dossier) => (await readdir(dossier)).sort();

test('un vrai fichier VMatch : paires, colonnes, question, Ctrl+S, deux pages et leurs images, réouverture', async () => {
  const genre = await preparerVMatch();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'EPS 2nde');
  const sortieListe = path.join(dossiers.racine, 'Pages élèves');
  const sortieGlisser = path.join(dossiers.racine, 'Web glisser');
  for (const d of [classe, sortieListe, sortieGlisser]) await mkdir(d);
  const fichier = path.join(classe, 'crossfit.jmt');
  await copyFile(FIXTURE, fichier);
  for (const nom of IMAGES) await writeFile(path.join(classe, nom), PNG);
  const avant = await lire(fichier);
  assert.deepEqual(avant.paires.map((p) => p.g), ['Back Squat', 'Split Jerk', 'Squat Snatch', 'Deadlift', 'Bar Muscle Up']);

  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  let pageListe;
  let pageGlisser;
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jmatch.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.paires.length === 5 &&
      document.querySelectorAll('#paires > tr').length === 5`), { delai: 60000, message: 'fichier ouvert' });
    await titreEst(id, 'VMatch — crossfit.jmt — Velmora');
    assert.equal(await page.evaluer(`document.getElementById('format').value`), 'liste');

    // The editor as the teacher sees it, light then dark (VM_CAPTURES keeps the pictures).
    const captures = process.env.VM_CAPTURES || dossiers.racine;
    await captureClairSombre(page, captures, 'vmatch-editeur');

    // A pair added after the second row, typed with real keys.
    await cliquer(page, '#paires > tr[data-i="1"] td.n');
    await cliquer(page, '#b-ajout');
    await attendreQue(() => page.evaluer(`M.paires.length === 6 && window.sel === 2 && M.paires[2].gfixe === true`),
      { delai: 30000, message: 'paire ajoutée' });
    await taper(id, page, champ(2, 'g'), 'Clean');
    await taper(id, page, champ(2, 'd'), 'Power Clean');
    await attendreQue(() => page.evaluer(`M.paires[2].g === 'Clean' && M.paires[2].d === 'Power Clean'`),
      { delai: 30000, message: 'paire tapée' });
    await titreEst(id, 'VMatch — crossfit.jmt * — Velmora');
    assert.match(await page.evaluer(`document.getElementById('etat').textContent`), /^6 paire\(s\)/);

    // The buttons move the selected pair; the selection follows it.
    await cliquer(page, '#b-monter');
    assert.deepEqual(await gauches(page), ['Back Squat', 'Clean', 'Split Jerk', 'Squat Snatch', 'Deadlift', 'Bar Muscle Up']);
    await cliquer(page, '#b-descendre');
    await cliquer(page, '#b-descendre');
    assert.deepEqual(await gauches(page), ['Back Squat', 'Split Jerk', 'Squat Snatch', 'Clean', 'Deadlift', 'Bar Muscle Up']);
    assert.equal(await page.evaluer(`document.querySelector('#paires > tr.sel').dataset.i`), '3');

    // Alt+↓ then Alt+↑ typed in the right field: the pair moves, the focus stays in its right field.
    await touches(id);
    await page.evaluer(`(document.querySelector(${JSON.stringify(champ(3, 'd'))}).focus(), true)`);
    await touches(id, 'alt+Down');
    await attendreQue(() => page.evaluer(`M.paires[4].g === 'Clean'`), { delai: 30000, message: 'Alt+↓' });
    assert.deepEqual(await focus(page), [4, 'd']);
    await touches(id, 'alt+Up');
    await attendreQue(() => page.evaluer(`M.paires[3].g === 'Clean'`), { delai: 30000, message: 'Alt+↑' });
    assert.deepEqual(await focus(page), [3, 'd']);
    assert.equal(await page.evaluer(`document.activeElement.value`), 'Power Clean');

    // The first pair deleted: its picture is no longer cited.
    await cliquer(page, '#paires > tr[data-i="0"] td.n');
    await cliquer(page, '#b-suppr');
    const paires = ['Split Jerk', 'Squat Snatch', 'Clean', 'Deadlift', 'Bar Muscle Up'];
    await attendreQue(async () => JSON.stringify(await gauches(page)) === JSON.stringify(paires), { delai: 30000, message: 'paire supprimée' });
    assert.equal(await page.evaluer(`document.querySelectorAll('#paires > tr').length`), 5);

    // The sorting variants rename the item columns.
    const simples = ['Éléments de gauche (questions)', 'Éléments de droite (réponses)'];
    assert.deepEqual(await colonnes(page), simples);
    await choisirFormat(page, 'jmsv');
    assert.deepEqual(await colonnes(page), ['Catégorie (gauche)', 'Élément à classer (droite)']);
    assert.match(await page.evaluer(`document.getElementById('aide-format').textContent`), /^Comme JMS, avec les catégories/);

    // In the flashcards a blank left item makes the program ask; "Non" (the default) creates nothing.
    await choisirFormat(page, 'cartes');
    assert.deepEqual(await colonnes(page), simples);
    await touches(id);
    await page.evaluer(`(document.querySelector(${JSON.stringify(champ(2, 'g'))}).focus(), true)`);
    await touches(id, 'ctrl+a', 'BackSpace');
    await attendreQue(() => page.evaluer(`M.paires[2].g === ''`), { delai: 30000, message: 'gauche vidée' });
    // The question passes through to the real box; its text is noted on the way.
    await page.evaluer(`(() => { const propre = hp.confirmer.bind(hp); window.__questions = [];
      hp.confirmer = (texte, ...reste) => { __questions.push(texte); return propre(texte, ...reste); }; return true; })()`);
    await cliquer(page, '[data-creer]');
    await repondre(v, 'Return');
    assert.deepEqual(await page.evaluer(`__questions`), ['Certaines paires sont incomplètes. Créer la page quand même ?']);
    assert.equal(await fenetreParRole(v, 'GtkFileChooserDialog'), null);
    assert.deepEqual(await readdir(sortieListe), []);
    await taper(id, page, champ(2, 'g'), 'Clean');
    await attendreQue(() => page.evaluer(`M.paires[2].g === 'Clean'`), { delai: 30000, message: 'gauche retapée' });

    // Ctrl+S writes in place, no dialog: the file reads back to the edited pairs.
    await choisirFormat(page, 'liste');
    await touches(id, 'ctrl+s');
    await titreEst(id, 'VMatch — crossfit.jmt — Velmora');
    assert.equal(await fenetreParRole(v, 'GtkFileChooserDialog'), null);
    const attendu = structuredClone(avant);
    attendu.paires = [avant.paires[1], avant.paires[2], { g: 'Clean', gfixe: true, d: 'Power Clean', dfixe: false },
      avant.paires[3], avant.paires[4]];
    assert.deepEqual(await lire(fichier), attendu);

    // "Créer la page" with the list variant: the real save dialog; its lists name the pictures,
    // which it so leaves where they are.
    await noterBoites(page);
    await cliquer(page, '[data-creer]');
    pageListe = path.join(sortieListe, 'crossfit.htm');
    await dialogueFichier(v, pageListe);
    const images = IMAGES.slice(1).sort();
    await attendreQue(async () => JSON.stringify(await fichiers(sortieListe)) === JSON.stringify(['crossfit.htm']),
      { delai: 30000, message: 'page liste écrite' });
    await attendreQue(async () => (await recues()).length === 1, { delai: 30000, message: 'page liste ouverte' });
    assert.deepEqual(await recues(), [pageListe]);
    assert.match(await page.evaluer(`document.getElementById('etat').textContent`), /crossfit\.htm/);
    // Its lists cannot draw the pictures: the editor says so in its own box, once.
    await repondre(v, 'Return');
    assert.deepEqual(await page.evaluer('__boites'), [['info', "Les listes déroulantes ne peuvent pas montrer d'image : chaque image " +
      'y est nommée par son texte de remplacement, sinon par le nom de son fichier. Le format « Glisser-déposer » montre les images elles-mêmes.']]);

    // The menu's drag item, by keyboard from F10: the page is made and the select follows.
    await touches(id, 'F10');
    await attendreQue(() => page.evaluer(`document.activeElement.classList.contains('vm-mb') && document.activeElement.textContent === 'Fichier'`),
      { delai: 30000, message: 'barre de menus' });
    await touches(id, 'Return');
    const libelle = 'Créer la page Web (glisser-déposer)';
    const rang = await attendreQue(() => page.evaluer(`(() => {
      const items = [...document.activeElement.parentElement.children].filter((c) => c.classList.contains('vm-i'));
      return items.indexOf(document.activeElement) === 0 ? items.findIndex((c) => c.querySelector('.vm-l').textContent === ${JSON.stringify(libelle)}) : false;
    })()`), { delai: 30000, message: 'menu Fichier ouvert' });
    assert.ok(rang > 0);
    await touches(id, ...Array(rang).fill('Down'));
    assert.equal(await page.evaluer(`document.activeElement.querySelector('.vm-l').textContent`), libelle);
    await touches(id, 'Return');
    pageGlisser = path.join(sortieGlisser, 'crossfit-glisser.htm');
    await dialogueFichier(v, pageGlisser);
    await attendreQue(async () => JSON.stringify(await fichiers(sortieGlisser)) === JSON.stringify(['crossfit-glisser.htm', ...images].sort()),
      { delai: 30000, message: 'page glisser écrite' });
    await attendreQue(async () => (await recues()).length === 2, { delai: 30000, message: 'page glisser ouverte' });
    assert.equal(await page.evaluer(`document.getElementById('format').value`), 'glisser');
    assert.match(await page.evaluer(`document.getElementById('aide-format').textContent`), /^Les élèves glissent/);
    assert.equal(await page.evaluer('__boites.length'), 1, 'la page glisser-déposer ne dit rien');
    // A page in another format leaves the unchanged file unchanged: no mark, no question
    // at closing, the teacher's file as it was.
    await titreEst(id, 'VMatch — crossfit.jmt — Velmora');
    assert.equal(await page.evaluer('modifie'), false);
    await v.fermerFenetreX(id);
    await attendreQue(async () => !(await fenetreParRole(v, 'vm-0')), { delai: 30000, message: 'fenêtre fermée' });
    assert.equal(await boiteFermeture(v), null);
    assert.deepEqual(await lire(fichier), attendu);
  } finally {
    await v.arreter();
  }

  // Reopened: the saved pairs and variant come back as they were left.
  const v2 = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const id = await attendreQue(() => fenetreParRole(v2, 'vm-0'), { delai: 60000, message: 'vm-0 rouvert' });
    const page = await v2.page('editeur-jmatch.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && document.querySelectorAll('#paires > tr').length === 5`),
      { delai: 60000, message: 'fichier rouvert' });
    await titreEst(id, 'VMatch — crossfit.jmt — Velmora');
    assert.deepEqual(await page.evaluer(`[...document.querySelectorAll('#paires [data-champ="g"]')].map((t) => t.value)`),
      ['Split Jerk', 'Squat Snatch', 'Clean', 'Deadlift', 'Bar Muscle Up']);
    assert.equal(await page.evaluer(`document.querySelector(${JSON.stringify(champ(2, 'd'))}).value`), 'Power Clean');
    assert.equal(await page.evaluer(`document.getElementById('format').value`), 'liste');

    // 5,000 pairs: the rows near the view are drawn, the others as the list scrolls; Alt+↓ on
    // the last drawn pair keeps the focus in its field, and undo takes the move back.
    await page.evaluer(`(charger({ ...M, paires: Array.from({ length: 5000 }, (_, i) =>
      ({ g: 'gauche ' + i, gfixe: false, d: 'droite ' + i, dfixe: false })) }, chemin), true)`);
    const dessinees = () => page.evaluer(`[...document.querySelectorAll('#paires > tr[data-i]')].map((tr) => Number(tr.dataset.i))`);
    const avant = await dessinees();
    assert.ok(avant.length > 0 && avant.length < 200 && avant[0] === 0, `rangées dessinées : ${avant.length}`);
    const derniere = avant[avant.length - 1];
    await page.evaluer(`(document.querySelector('#paires > tr[data-i="${derniere}"] [data-champ="g"]').focus(), true)`);
    await touches(id, 'alt+Down');
    await attendreQue(() => page.evaluer(`M.paires[${derniere + 1}].g === 'gauche ${derniere}'`), { delai: 30000, message: 'paire descendue' });
    assert.equal(await page.evaluer(`document.activeElement.closest('tr').dataset.i + ' ' + document.activeElement.value`),
      `${derniere + 1} gauche ${derniere}`);
    await page.evaluer('(annuler(), true)');
    assert.equal(await page.evaluer(`M.paires[${derniere}].g + ' ' + M.paires.length`), `gauche ${derniere} 5000`);
    await page.evaluer(`(document.getElementById('travail').scrollTop = 1e9, true)`);
    await attendreQue(async () => (await dessinees()).includes(4999), { delai: 30000, message: 'fin de la liste dessinée' });
    assert.ok((await dessinees()).length < 200);
    assert.equal(await page.evaluer(`document.querySelector('#paires > tr[data-i="4999"] [data-champ="d"]').value`), 'droite 4999');
  } finally {
    await v2.arreter();
  }

  // The pupil's browser: the pictures beside each page load; the lists and the drags both match.
  const navigateur = await lancerChromium();
  try {
    const ouvrir = async (fichierPage) => {
      const ctx = await navigateur.newContext({ viewport: { width: 1200, height: 1000 } });
      const onglet = await ctx.newPage();
      const erreurs = [];
      onglet.on('pageerror', (e) => erreurs.push(e.message));
      await onglet.goto(pathToFileURL(fichierPage).href);
      await onglet.waitForFunction(() => document.readyState === 'complete' && typeof CheckAnswers === 'function', null, attente(30000));
      return { ctx, onglet, erreurs };
    };
    const imagesChargees = (onglet) => onglet.evaluate(() => [...document.images].filter((i) => i.complete && i.naturalWidth === 1)
      .map((i) => decodeURIComponent(i.src.split('/').pop())).sort());

    const liste = await ouvrir(pageListe);
    // Chosen by the names the lists show.
    const libelles = ['Split Jerk.png', 'Squat Snatch.png', 'Power Clean', 'Deadlift.png', 'Bar Muscle Up.png'];
    for (let i = 0; i < 5; i++) await liste.onglet.selectOption(`#R_${i}`, { label: libelles[i] });
    await liste.onglet.click('#CheckButton1');
    await liste.onglet.waitForFunction(() => Finished === true, null, attente(30000));
    assert.equal(await liste.onglet.evaluate(() => Score), 100);
    assert.deepEqual(liste.erreurs, []);
    await liste.ctx.close();

    const glisser = await ouvrir(pageGlisser);
    const { onglet } = glisser;
    assert.deepEqual(await imagesChargees(onglet), IMAGES.slice(1).sort());
    const centre = async (selecteur) => {
      const b = await onglet.locator(selecteur).boundingBox();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    };
    for (let i = 0; i < 5; i++) {
      const a = await centre(`#R_${i}`);
      const b = await centre(`.MatchRow:has(#L_${i}) .DropZone`);
      await onglet.mouse.move(a.x, a.y);
      await onglet.mouse.down();
      await onglet.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
      await onglet.mouse.move(b.x, b.y, { steps: 4 });
      await onglet.mouse.up();
      await onglet.waitForFunction((n) => document.getElementById('R_' + n).parentNode.classList.contains('DropZone'), i, attente(30000));
    }
    await onglet.click('#CheckButton1');
    await onglet.waitForFunction(() => Finished === true, null, attente(30000));
    assert.equal(await onglet.evaluate(() => Score), 100);
    assert.deepEqual(glisser.erreurs, []);
    await glisser.ctx.close();
  } finally {
    await navigateur.close();
  }
});
