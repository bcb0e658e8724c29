// VCross on the real program: a teacher's real crossword (a copy) opened from the command
// line; generation refused at the replace question; the grid resized, emptied, laid out again
// from typed words and completed by hand with real keys; clues typed; the empty-grid preview
// refused; saved in place; each page variant created from the tool bar and from the menu bar
// through the real save dialog; the file opened again; the pages run in Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { copyFile, mkdir, readFile, readdir } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, repondre, titreEst } from './lib/boites.mjs';
import { capture } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { preparerVCross, FIXTURES } from '../pages/vcross-outils.mjs';
import { recadrer, analyser } from '../../web/src/moteur/jcross/grille.js';
import { attente } from '../lenteur.mjs';

const executer = promisify(execFile);
const FIXTURE = path.join(FIXTURES, 'metrologie-fr-hyphens-dup-clue.jcw');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const TITRE = 'VCross — metrologie.jcw — Velmora';
const TITRE_MODIFIE = 'VCross — metrologie.jcw * — Velmora';

const motsDe = (grille) => {
  const { horiz, vert } = analyser(recadrer(grille));
  return [...horiz, ...vert].map((m) => m.mot).sort();
};
const js = (v) => JSON.stringify(v);
const etat = (page) => page.evaluer(`document.getElementById('etat').textContent`);
const cliquer = (page, id) => page.evaluer(`(document.getElementById(${js(id)}).click(), true)`);
const idActif = (page) => page.evaluer('document.activeElement.id');

// The texts of the program's message and question boxes, noted as the page asks for them:
// the boxes themselves are still the host's, answered with the keyboard.
const noterBoites = (page) => page.evaluer(`(() => {
  window.__boites = [];
  for (const nom of ['info', 'confirmer']) {
    const vrai = hp[nom].bind(hp);
    hp[nom] = async (texte, ...reste) => {
      const b = { nom, texte: String(texte) };
      __boites.push(b);
      b.reponse = await vrai(texte, ...reste);
      return b.reponse;
    };
  }
  return true;
})()`);
const boites = (page) => page.evaluer('__boites.map((b) => [b.nom, b.texte, b.reponse ?? null])');
const viderBoites = (page) => page.evaluer('(__boites.length = 0, true)');

// A number field of the size controls, typed with real keys ('' leaves it empty).
async function champTaille(id, page, champ, texte) {
  await touches(id);
  await page.evaluer(`(() => { const e = document.getElementById(${js(champ)}); e.focus(); e.select(); return true; })()`);
  await touches(id, 'BackSpace');
  if (texte) await executer('xdotool', ['type', '--delay', '30', texte]);
  await attendreQue(() => page.evaluer(`document.getElementById(${js(champ)}).value === ${js(texte)}`),
    { delai: 30000, message: `${champ} = « ${texte} »` });
}

// A grid cell takes the focus (and selects its letter) as a click would.
const focaliser = (page, r, c) => page.evaluer(`(document.getElementById('g-${r}-${c}').focus(), document.activeElement.id)`);

// A real mouse click on an element of the window's page.
async function clicReel(id, page, expression) {
  const [x, y] = await attendreQue(() => page.evaluer(`(() => { const r = (${expression}).getBoundingClientRect();
    return r.width > 0 && r.height > 0 ? [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)] : null; })()`),
  { delai: 30000, message: 'élément visible' });
  await touches(id);
  await executer('xdotool', ['mousemove', '--window', id, String(x), String(y), 'click', '1']);
}

const ENTREES_MENU = {
  standard: 'Créer la page Web (mots croisés)',
  motsmeles: 'Créer la page Web (mots mêlés, liste des mots à trouver)',
  motsmelesdef: 'Créer la page Web (mots mêlés, définitions seulement)',
};

test('une vraie grille : générer refusé, taille, vider, mots placés, saisie au clavier, pages des trois variantes', async () => {
  const genre = await preparerVCross();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Physique-chimie');
  // ASCII names: they are typed into the save dialog (see the word list below).
  const sortie = path.join(dossiers.racine, 'Pages-eleves');
  await mkdir(classe);
  await mkdir(sortie);
  const fichier = path.join(classe, 'metrologie.jcw');
  await copyFile(FIXTURE, fichier);
  const avant = await lire(fichier);
  const pages = {};
  let enregistre;
  // The status line names the open file after its counts.
  const statut = (t) => `${t} — ${fichier}`;

  let v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jcross.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && document.querySelectorAll('#indices input.indice').length === 16`),
      { delai: 60000, message: 'grille ouverte' });
    await titreEst(id, TITRE);
    assert.equal(await etat(page), statut('20 × 20 cases, 16 mot(s)'));
    assert.deepEqual(await page.evaluer(`M.grille`), avant.grille);
    // The word area lists the grid's words with their clues, hyphens kept.
    const zone = (await page.evaluer(`document.getElementById('mots').value`)).split('\n');
    assert.equal(zone.length, 16);
    assert.equal(zone[0], `INTER-LABORATOIRE ; ${avant.indices['INTER-LABORATOIRE']}`);
    assert.ok(zone.includes(`ECART-TYPE ; ${avant.indices['ECART-TYPE']}`));

    // The editor as the teacher sees it, light then dark (VM_CAPTURES keeps the pictures).
    const captures = process.env.VM_CAPTURES || dossiers.racine;
    await capture(page, path.join(captures, 'vcross-editeur-clair.png'));
    await page.evaluer(`(vmMode.choisir('sombre'), true)`);
    await attendreQue(() => page.evaluer(`document.documentElement.dataset.mode === 'sombre'`), { delai: 30000, message: 'mode sombre' });
    await attendreQue(() => page.evaluer(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))`));
    await capture(page, path.join(captures, 'vcross-editeur-sombre.png'));
    await page.evaluer(`(vmMode.choisir('clair'), true)`);
    await noterBoites(page);

    // Generating over a full grid asks first; "Non" (the first button) changes nothing.
    const modeleAvant = await page.evaluer('JSON.stringify(M)');
    await cliquer(page, 'b-generer');
    await repondre(v, 'Return');
    await attendreQue(async () => (await boites(page)).length === 1 && (await boites(page))[0][2] !== null,
      { delai: 30000, message: 'réponse notée' });
    assert.deepEqual(await boites(page), [['confirmer', 'La grille actuelle sera remplacée. Continuer ?', false]]);
    assert.equal(await page.evaluer('JSON.stringify(M)'), modeleAvant);
    await titreEst(id, TITRE);

    // "Appliquer la taille": 50 rows give 40, an empty column field 15; letters keep their place.
    await champTaille(id, page, 'n-lignes', '50');
    await champTaille(id, page, 'n-colonnes', '');
    await cliquer(page, 'b-taille');
    await attendreQue(() => page.evaluer(`M.grille.length === 40 && document.getElementById('n-lignes').value === '40'`),
      { delai: 30000, message: 'taille appliquée' });
    assert.equal(await page.evaluer(`document.getElementById('n-colonnes').value`), '15');
    assert.deepEqual(await page.evaluer('M.grille'),
      Array.from({ length: 40 }, (_, r) => Array.from({ length: 15 }, (_, c) => (avant.grille[r] || [])[c] || '')));
    assert.equal(await page.evaluer(`document.querySelectorAll('#grille input.case').length`), 600);
    await titreEst(id, TITRE_MODIFIE);

    // "Vider la grille", answered "Oui" (second button): no word left, the preview is refused.
    await viderBoites(page);
    await cliquer(page, 'b-vider');
    await repondre(v, 'Tab', 'Return');
    await attendreQue(() => page.evaluer(`M.grille.every((l) => l.every((x) => x === ''))`), { delai: 30000, message: 'grille vidée' });
    assert.equal(await etat(page), statut('40 × 15 cases, 0 mot(s)'));
    assert.equal(await page.evaluer(`document.getElementById('indices').textContent`), 'Aucun mot dans la grille.');
    await touches(id, 'ctrl+p');
    await repondre(v, 'Return');
    assert.deepEqual(await boites(page), [
      ['confirmer', 'Vider toute la grille ?', true],
      ['info', "La grille est vide : l'aperçu n'aurait rien à montrer. Écrivez des mots dans « Mots à placer », puis cliquez sur « Générer la grille automatiquement » (ou écrivez les lettres à la main dans la grille).", true],
    ]);
    assert.equal(await page.evaluer(`document.getElementById('voile-apercu').hidden`), true);

    // Words typed in "Mots à placer", then laid out: the grid is empty, so no question.
    await viderBoites(page);
    await touches(id);
    await page.evaluer(`(() => { const t = document.getElementById('mots'); t.focus(); t.select(); return true; })()`);
    await touches(id, 'BackSpace');
    // ASCII only: xdotool types other letters through a keymap it changes on the fly, which the
    // window may read too late.
    const lignesTapees = ["SOLEIL ; L'astre du jour", 'lune ; Elle brille la nuit', 'etoile', 'pomme de terre ; potato'];
    for (const [i, ligne] of lignesTapees.entries()) {
      if (i > 0) await touches(id, 'Return');
      await executer('xdotool', ['type', '--delay', '30', ligne]);
    }
    await attendreQue(() => page.evaluer(`document.getElementById('mots').value === ${js(lignesTapees.join('\n'))}`), { delai: 30000, message: 'mots tapés' });
    await cliquer(page, 'b-generer');
    await attendreQue(() => page.evaluer(`M.grille.length < 40`), { delai: 30000, message: 'grille générée' });
    const generee = await page.evaluer('M.grille');
    assert.deepEqual(motsDe(generee), ['ETOILE', 'LUNE', 'POMMEDETERRE', 'SOLEIL']);
    assert.deepEqual(await page.evaluer('M.horsGrille'), []);
    assert.deepEqual(await page.evaluer(`[M.indices.SOLEIL, M.indices.LUNE, M.indices.POMMEDETERRE, 'ETOILE' in M.indices]`),
      ["L'astre du jour", 'Elle brille la nuit', 'potato', false]);
    assert.deepEqual(await boites(page), []);
    const [hauteur, largeur] = [generee.length, generee[0].length];
    assert.equal(await etat(page), statut(`${hauteur} × ${largeur} cases, 4 mot(s)`));

    // Room below the laid-out words for a hand-made corner: the letters stay where they were.
    const lignes = hauteur + 6;
    const colonnes = Math.max(largeur, 8);
    await champTaille(id, page, 'n-lignes', String(lignes));
    await champTaille(id, page, 'n-colonnes', String(colonnes));
    await cliquer(page, 'b-taille');
    await attendreQue(() => page.evaluer(`M.grille.length === ${lignes} && M.grille[0].length === ${colonnes}`),
      { delai: 30000, message: 'grille agrandie' });
    assert.deepEqual(await page.evaluer(`M.grille.slice(0, ${hauteur}).map((l) => l.slice(0, ${largeur}))`), generee);

    // Typing across: each letter moves one cell right.
    const r0 = hauteur + 1;
    await focaliser(page, r0, 0);
    await touches(id, 'c', 'h', 'a', 't');
    await attendreQue(async () => (await idActif(page)) === `g-${r0}-4`, { delai: 30000, message: 'CHAT tapé' });
    assert.deepEqual(await page.evaluer(`M.grille[${r0}].slice(0, 4)`), ['C', 'H', 'A', 'T']);
    // Enter turns the typing direction down; from below the A, AMI goes down.
    await touches(id, 'Return');
    await attendreQue(() => page.evaluer(`document.getElementById('b-sens').textContent === 'Sens de saisie : ↓'`),
      { delai: 30000, message: 'sens ↓' });
    await focaliser(page, r0 + 1, 2);
    await touches(id, 'm', 'i');
    await attendreQue(async () => (await idActif(page)) === `g-${r0 + 3}-2`, { delai: 30000, message: 'AMI tapé' });
    // Backspace on an empty cell goes back one cell against the direction, letter kept.
    await touches(id, 'BackSpace');
    await attendreQue(async () => (await idActif(page)) === `g-${r0 + 2}-2`, { delai: 30000, message: 'retour arrière' });
    assert.deepEqual(await page.evaluer(`[1, 2].map((d) => M.grille[${r0} + d][2])`), ['M', 'I']);
    // On the last row going down the focus stays: "ab" typed there keeps "B"; Delete empties it.
    await focaliser(page, lignes - 1, colonnes - 1);
    await touches(id, 'a', 'b');
    await attendreQue(() => page.evaluer(`M.grille[${lignes - 1}][${colonnes - 1}] === 'B'`), { delai: 30000, message: '« ab » donne B' });
    assert.equal(await page.evaluer(`document.getElementById('g-${lignes - 1}-${colonnes - 1}').value`), 'B');
    // The clue panel follows a moment after the last key, and is drawn again only when the
    // grid's words changed: emptying a letter that makes no word leaves it as it is.
    await touches(id, 'Delete');
    await attendreQue(() => page.evaluer(`M.grille[${lignes - 1}][${colonnes - 1}] === ''`), { delai: 30000, message: 'case vidée' });

    // The clue panel follows the typing: CHAT and AMI get clues typed with real keys.
    await attendreQue(() => page.evaluer(`[...document.querySelectorAll('#indices .mot')].some((m) => m.textContent === 'ami')`),
    { delai: 30000, message: 'définitions à jour' });
    assert.equal(await etat(page), statut(`${lignes} × ${colonnes} cases, 6 mot(s)`));
    // Keys reach the page after xdotool returns: each clue is complete before the next field.
    for (const [mot, texte] of [['chat', 'Animal qui miaule'], ['ami', 'Un copain']]) {
      await touches(id);
      await page.evaluer(`([...document.querySelectorAll('#indices .rang-indice')].find((r) => r.querySelector('.mot').textContent === ${js(mot)})
        .querySelector('input').focus(), true)`);
      await executer('xdotool', ['type', '--delay', '30', texte]);
      await attendreQue(() => page.evaluer(`M.indices[${js(mot.toUpperCase())}] === ${js(texte)}`),
        { delai: 30000, message: `définition de ${mot}` });
    }
    const libelles = await page.evaluer(`[...document.querySelectorAll('#indices input.indice')].map((i) => i.getAttribute('aria-label'))`);
    assert.ok(libelles.some((l) => /^Définition \d+ Horizontalement \(CHAT\)$/.test(l)), libelles.join(' | '));
    assert.ok(libelles.some((l) => /^Définition \d+ Verticalement \(AMI\)$/.test(l)), libelles.join(' | '));

    // Ctrl+S writes in place: the file reads back to the grid and clues on screen.
    await touches(id, 'ctrl+s');
    await titreEst(id, TITRE);
    enregistre = await page.evaluer('M.grille');
    const relu = await lire(fichier);
    assert.deepEqual(relu.grille, enregistre);
    assert.deepEqual(motsDe(relu.grille), ['AMI', 'CHAT', 'ETOILE', 'LUNE', 'POMMEDETERRE', 'SOLEIL']);
    assert.equal(relu.indices.CHAT, 'Animal qui miaule');
    assert.equal(relu.indices.POMMEDETERRE, 'potato');

    // Each variant from the tool bar (the select, then "Créer la page"), then from the menu bar.
    // ETOILE has no clue: the crossword and the definitions-only search ask, "Oui" goes on.
    const creer = async (nom, format, declencher) => {
      await viderBoites(page);
      await declencher();
      if (format !== 'motsmeles') await repondre(v, 'Tab', 'Return');
      const cible = path.join(sortie, nom);
      await dialogueFichier(v, cible);
      await attendreQue(async () => (await readdir(sortie)).includes(nom), { delai: 30000, message: `${nom} écrite` });
      // The grid's background picture (background.gif) is not in its folder: a box names it
      // before the page opens.
      assert.equal((await recues()).includes(cible), false);
      await repondre(v, 'Return');
      await attendreQue(async () => (await recues()).includes(cible), { delai: 30000, message: `${nom} ouverte` });
      await attendreQue(async () => (await etat(page)).includes(nom), { delai: 30000, message: `${nom} dans l'état` });
      assert.deepEqual(await boites(page),
        format === 'motsmeles' ? [] : [['confirmer', '1 mot(s) sans définition. Créer la page quand même ?', true]], nom);
      assert.equal(await page.evaluer(`M.format + '|' + document.getElementById('format').value`), `${format}|${format}`, nom);
      pages[nom] = { format, cible };
    };
    for (const format of ['standard', 'motsmeles', 'motsmelesdef']) {
      await creer(`barre-${format}.htm`, format, async () => {
        await page.evaluer(`(() => { const s = document.getElementById('format'); s.value = ${js(format)};
          s.dispatchEvent(new Event('change', { bubbles: true })); return true; })()`);
        await clicReel(id, page, `document.querySelector('[data-creer=""]')`);
      });
    }
    assert.match(await page.evaluer(`document.getElementById('aide-format').textContent`), /^Mots mêlés plus difficiles/);
    for (const format of ['standard', 'motsmeles', 'motsmelesdef']) {
      await creer(`menu-${format}.htm`, format, async () => {
        await clicReel(id, page, `[...document.querySelectorAll('#vm-menu .vm-mb')].find((b) => b.textContent === 'Fichier')`);
        // The menu open under the pointer: what the pointer rests on gives the window no
        // tooltip to draw over the menu's first items.
        await attendreQue(() => page.evaluer(`!!document.querySelector('#vm-menu .vm-m.ouvert')`), { delai: 30000, message: 'menu Fichier ouvert' });
        assert.equal(await page.evaluer(`[...document.querySelectorAll(':hover')].map((e) => e.getAttribute('title')).filter(Boolean).join()`), '',
          'bulle sur le menu ouvert');
        await clicReel(id, page, `[...document.querySelectorAll('#vm-menu .vm-i')]
          .find((i) => i.querySelector('.vm-l').textContent === ${js(ENTREES_MENU[format])})`);
      });
    }
    // The menu's last variant is the document's now: saved with it.
    await titreEst(id, TITRE_MODIFIE);
    await touches(id, 'ctrl+s');
    await titreEst(id, TITRE);
  } finally {
    await v.arreter();
  }

  // Opened again: the same grid, the variant remembered, the words listed with their clues.
  v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const page = await v.page('editeur-jcross.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && document.querySelectorAll('#indices input.indice').length === 6`),
      { delai: 60000, message: 'grille rouverte' });
    assert.deepEqual(await page.evaluer('M.grille'), enregistre);
    assert.equal(await page.evaluer(`M.format + '|' + document.getElementById('format').value`), 'motsmelesdef|motsmelesdef');
    assert.equal(await etat(page), statut(`${enregistre.length} × ${enregistre[0].length} cases, 6 mot(s)`));
    const zone = (await page.evaluer(`document.getElementById('mots').value`)).split('\n').sort();
    assert.deepEqual(zone, ['AMI ; Un copain', 'CHAT ; Animal qui miaule', 'ETOILE',
      'LUNE ; Elle brille la nuit', 'POMMEDETERRE ; potato', "SOLEIL ; L'astre du jour"]);
  } finally {
    await v.arreter();
  }

  // The pages in a pupil's browser: the same page from the bar and from the menu, each runs.
  assert.deepEqual((await readdir(sortie)).sort(), Object.keys(pages).sort());
  for (const format of ['standard', 'motsmeles', 'motsmelesdef']) {
    assert.equal(await readFile(pages[`menu-${format}.htm`].cible, 'utf8'), await readFile(pages[`barre-${format}.htm`].cible, 'utf8'), format);
  }
  const navigateur = await lancerChromium();
  try {
    for (const { format, cible } of Object.values(pages)) {
      const onglet = await navigateur.newPage();
      const erreurs = [];
      onglet.on('pageerror', (e) => erreurs.push(e.message));
      await onglet.goto(pathToFileURL(cible).href);
      if (format === 'standard') {
        await onglet.waitForFunction(() => document.querySelectorAll('a.GridNum').length === 6, null, attente(30000));
        await onglet.locator('a.GridNum').first().click();
        await onglet.waitForFunction(() => document.querySelector('#ClueEntry input'), null, attente(30000));
      } else {
        await onglet.waitForFunction(() => document.querySelectorAll('#WsListe li').length > 0, null, attente(30000));
        const liste = await onglet.evaluate(() => [...document.querySelectorAll('#WsListe li')].map((l) => l.textContent));
        const compteur = await onglet.textContent('#WsCompteur');
        assert.equal(compteur, `🔍 0 / ${liste.length}`, cible);
        if (format === 'motsmeles') {
          for (const l of liste) assert.ok(['AMI', 'CHAT', 'LUNE', 'POMMEDETERRE', 'SOLEIL', 'ETOILE'].includes(l), l);
        } else {
          assert.ok(liste.some((l) => l.includes('Animal qui miaule')), liste.join(' | '));
          assert.ok(!liste.some((l) => l.includes('CHAT')), liste.join(' | '));
        }
      }
      assert.deepEqual(erreurs, [], cible);
      await onglet.close();
    }
  } finally {
    await navigateur.close();
  }
});
