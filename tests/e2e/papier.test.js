// Worksheets from the seven editors on the real program, in one launch: teachers' real files
// (copies) for the quiz, gap-fill, jumbled-sentence, matching and crossword editors, a map and
// a timeline made here; each reopened from the recent list, a sheet made through the dialog
// and the real save dialog, all five formats and both key modes used across the seven. The
// files are checked as their readers read them; "Aperçu" reaches the default application;
// Escape closes the dialog of the quiz, map and timeline editors; their messages. A large quiz
// whose every question shows a picture tells its sheet's progress in the status line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, repondre } from './lib/boites.mjs';
import { captureClairSombre } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { preparerVMap, pngCarte } from '../pages/vmap-outils.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { pathToFileURL } from 'node:url';
import { construirePaires } from '../../web/src/moteur/jmm/carte.js';
import { ecrireJtl, modeleVide as friseVide } from '../../web/src/moteur/jtl/document.js';
import { preparerVQuiz, quiz, question, reponse } from '../pages/vquiz-outils.mjs';
import { attente } from '../lenteur.mjs';

const executer = promisify(execFile);
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const FIXTURES = path.resolve('../shared/fixtures/hotpot');
const TYPES_OUVERTS = ['text/html', 'text/plain', 'text/markdown', 'application/vnd.oasis.opendocument.text',
  'application/vnd.oasis.opendocument.presentation'];

// Each editor: its file, and the sheet asked of it.
const EDITEURS = [
  { genre: 'jquiz', fichier: 'vocabulaire.jqz', source: 'jquiz/vocabulaire-fr-multiselect-type4.jqz',
    choix: { 'p-format': 'odt', 'p-corrige': 'separateFile', 'p-versions': '2', 'p-qcm': '2' } },
  { genre: 'jcloze', fichier: 'conceptos.jcl', source: 'jcloze/conceptos-es-clues-alternatives-latin1-crlf.jcl',
    choix: { 'p-format': 'txt', 'p-corrige': 'separateFile', 'p-versions': '2' } },
  { genre: 'jmix', fichier: 'cable.jmx', source: 'jmix/cable-utp-es-alternates-timer.jmx',
    choix: { 'p-format': 'markdown', 'p-corrige': 'lastPage', 'p-versions': '1' } },
  { genre: 'jmatch', fichier: 'funciones.jmt', source: 'jmatch/funciones-es-latin1-crlf.jmt',
    choix: { 'p-format': 'pdf', 'p-corrige': 'none', 'p-versions': '2' } },
  { genre: 'jcross', fichier: 'metrologie.jcw', source: 'jcross/metrologie-fr-hyphens-dup-clue.jcw',
    choix: { 'p-format': 'odp', 'p-corrige': 'lastPage', 'p-versions': '1' } },
  { genre: 'jmm', fichier: 'plan.jmt', choix: { 'p-format': 'odt', 'p-corrige': 'lastPage', 'p-versions': '2' } },
  { genre: 'jtl', fichier: 'dates.jtl', choix: { 'p-format': 'pdf', 'p-corrige': 'separateFile', 'p-versions': '1' } },
];

const EXTENSIONS = { pdf: 'html', markdown: 'md', txt: 'txt', odt: 'odt', odp: 'odp' };

const ZONES = [
  { x1: 20, y1: 20, x2: 150, y2: 120, label: 'Gare' },
  { x1: 220, y1: 40, x2: 380, y2: 140, label: 'Mairie' },
  { x1: 60, y1: 180, x2: 200, y2: 280, label: 'École' },
];

async function preparerFichiers(classe) {
  for (const e of EDITEURS.filter((x) => x.source)) await copyFile(path.join(FIXTURES, e.source), path.join(classe, e.fichier));
  const carte = await preparerVMap();
  const m = carte.modeleVide();
  Object.assign(m, { titre: 'Le quartier', format: 'jct', paires: construirePaires({ nom: 'plan.png', w: 400, h: 300 }, ZONES) });
  await writeFile(path.join(classe, 'plan.jmt'), carte.ecrire(m));
  await writeFile(path.join(classe, 'plan.png'), pngCarte(400, 300));
  const frise = friseVide();
  frise.titre = 'Trois dates';
  frise.evenements = [['1789', 'Prise de la Bastille'], ['1848', 'Suffrage universel masculin'], ['1944', 'Vote des femmes']]
    .map(([date, label], ordre) => ({ date, label, image: null, son: null, ordre }));
  // An event shown by its picture alone, which lies in the pictures' sub-folder as the page cites it.
  frise.evenements.push({ date: '1889', label: '', image: PHOTO_FRISE, son: null, ordre: 3 });
  await writeFile(path.join(classe, 'dates.jtl'), ecrireJtl(frise));
  await mkdir(path.join(classe, 'images'));
  await writeFile(path.join(classe, 'images', PHOTO_FRISE), pngCarte(200, 150));
}

const PHOTO_FRISE = 'tour à Paris.png';

// The large quiz: each question shows a picture of its own, which the sheet reads one by one.
const GRAND = { fichier: 'grand.jqz', questions: 1500 };

async function preparerGrandQuiz(classe) {
  const vquiz = await preparerVQuiz();
  await mkdir(path.join(classe, 'photos'));
  const png = pngCarte(16, 12);
  const questions = [];
  for (let i = 0; i < GRAND.questions; i++) {
    await writeFile(path.join(classe, 'photos', `q${i}.png`), png);
    questions.push(question('1', [reponse(`${i}`, true), reponse(`${i + 1}`)],
      { texte: `Question ${i + 1} : <img src="photos/q${i}.png" alt="">` }));
  }
  await writeFile(path.join(classe, GRAND.fichier), vquiz.ecrire(quiz({ titre: 'Grand quiz', questions })));
}

const ouvert = (page) => page.evaluer(`!document.getElementById('voile-papier').hidden`);

async function ouvrirDialogue(page) {
  await page.evaluer(`(document.getElementById('t-papier').click(), true)`);
  await attendreQue(async () => (await ouvert(page)) && page.evaluer(`document.activeElement.id === 'p-format'`),
    { delai: 30000, message: 'dialogue ouvert' });
}

const choisir = (page, choix) => page.evaluer(`(() => { for (const [id, v] of Object.entries(${JSON.stringify(choix)}))
  document.getElementById(id).value = v; return true; })()`);

// Records the texts the page shows in message boxes.
const noterMessages = (page) => page.evaluer(`(() => { window.__infos = []; const info = hp.info.bind(hp);
  hp.info = (t) => (window.__infos.push(String(t)), info(t)); return true; })()`);

const lignesPdf = async (pdf) => (await executer('pdftotext', ['-layout', pdf, '-'])).stdout;

test('une fiche depuis chacun des sept éditeurs, dans tous les formats, corrigé inclus ou à part', async () => {
  const { dossiers, recues } = await avecNavigateurFactice(TYPES_OUVERTS);
  const classe = path.join(dossiers.racine, 'Classe');
  const fiches = path.join(dossiers.racine, 'Fiches');
  await mkdir(classe);
  await mkdir(fiches);
  await preparerFichiers(classe);
  await preparerGrandQuiz(classe);
  const reglages = path.join(dossiers.config, 'Velmora');
  await mkdir(reglages, { recursive: true });
  await writeFile(path.join(reglages, 'fichiers-recents.json'), JSON.stringify([...EDITEURS, { ...GRAND, genre: 'jquiz' }].map((e, i) =>
    ({ chemin: path.join(classe, e.fichier), date: 1000 - i, nom: e.fichier, type: e.genre }))));
  const captures = process.env.VM_CAPTURES || dossiers.racine;

  const v = await Velmora.lancer({ dossiers, env: ENV });
  const ecrits = {};
  try {
    const accueil = await v.page('accueil.html');
    for (const [n, e] of EDITEURS.entries()) {
      assert.equal(await accueil.evaluer(`__vmCadre.invoquer('recents_ouvrir', { chemin: ${JSON.stringify(path.join(classe, e.fichier))} })`), true);
      const id = await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `fenêtre de ${e.genre}` });
      const page = await v.page(`editeur-${e.genre}.html`);
      await attendreQue(() => page.evaluer(`!!window.M && !!window.chemin`), { message: `${e.genre} ouvert` });
      if (e.genre === 'jmm') await attendreQue(() => page.evaluer(`!!(M.jmmImage && M.jmmImage.dataUrl)`), { message: 'image de la carte' });
      await noterMessages(page);

      // Escape closes the dialog in every editor.
      await ouvrirDialogue(page);
      await touches(id, 'Escape');
      await attendreQue(async () => !(await ouvert(page)), { delai: 30000, message: `Échap sur ${e.genre}` });
      if (e.genre === 'jquiz') {
        await ouvrirDialogue(page);
        await captureClairSombre(page, captures, 'papier-dialogue');
        // The preview: the first version only, opened from the temporary folder.
        await choisir(page, e.choix);
        await page.evaluer(`(document.getElementById('p-apercu').click(), true)`);
        await attendreQue(async () => (await recues()).some((u) => u.includes('Velmora-fiche.odt')), { message: 'aperçu ouvert' });
        assert.equal(await ouvert(page), true, 'the dialog stays open after a preview');
        await touches(id, 'Escape');
      }
      if (e.genre === 'jtl') {
        // An empty timeline: the message, nothing sent, the dialog still open.
        const evenements = await page.evaluer('JSON.stringify(M.evenements)');
        await page.evaluer('(M.evenements = [], true)');
        await ouvrirDialogue(page);
        await page.evaluer(`(document.getElementById('p-ok').click(), true)`);
        await repondre(v, 'Return');
        assert.deepEqual(await page.evaluer('window.__infos'), ['La frise est vide : ajoutez au moins un événement avant de faire une fiche.']);
        assert.equal(await ouvert(page), true);
        await touches(id, 'Escape');
        await page.evaluer(`(M.evenements = JSON.parse(${JSON.stringify(evenements)}), true)`);
      }
      if (e.genre === 'jmm') {
        const zones = await page.evaluer('JSON.stringify(M.zones)');
        await page.evaluer('(M.zones = [], true)');
        await ouvrirDialogue(page);
        await page.evaluer(`(document.getElementById('p-ok').click(), true)`);
        await repondre(v, 'Return');
        assert.deepEqual(await page.evaluer('window.__infos'), ["Aucune zone n'a été tracée."]);
        assert.equal(await ouvert(page), false);
        await page.evaluer(`(M.zones = JSON.parse(${JSON.stringify(zones)}), true)`);
      }

      // The sheet, saved where the teacher types it.
      const dossier = path.join(fiches, e.genre);
      await mkdir(dossier);
      await ouvrirDialogue(page);
      await choisir(page, e.choix);
      await page.evaluer(`(document.getElementById('p-ok').click(), true)`);
      await page.evaluer('(window.__infos = [], true)');
      await dialogueFichier(v, path.join(dossier, `fiche.${EXTENSIONS[e.choix['p-format']]}`));
      await attendreQue(async () => (await readdir(dossier)).length > 0 && !(await ouvert(page)), { message: `fiche de ${e.genre}` });
      if (['jquiz', 'jmm', 'jtl'].includes(e.genre)) {
        await attendreQue(() => page.evaluer(`document.getElementById('etat').textContent === 'Fiche créée'`), { message: 'état' });
      }
      assert.deepEqual(await page.evaluer('window.__infos'), []);
      ecrits[e.genre] = (await readdir(dossier)).sort().map((f) => path.join(dossier, f));
    }

    // The large quiz: past a second its sheet's share shows in the status line, rising, while
    // the page keeps answering; then the sheet is written and said to be.
    // The first quiz's window goes first, so that the page found is the large quiz's.
    const premier = v.pages.find((p) => p.url.includes('editeur-jquiz.html'));
    await v.fermerFenetreX(await fenetreParRole(v, 'vm-0'));
    await attendreQue(async () => !(await v.cibles()).some((c) => c.chemin === premier.chemin), { message: 'premier quiz fermé' });
    assert.equal(await accueil.evaluer(`__vmCadre.invoquer('recents_ouvrir', { chemin: ${JSON.stringify(path.join(classe, GRAND.fichier))} })`), true);
    await attendreQue(() => fenetreParRole(v, `vm-${EDITEURS.length}`), { message: 'fenêtre du grand quiz' });
    const grand = await v.page('editeur-jquiz.html');
    await attendreQue(() => grand.evaluer(`!!window.M && M.questions.length === ${GRAND.questions} && !!window.chemin`), { delai: 120000, message: 'grand quiz ouvert' });
    await grand.evaluer(`(() => { window.__etats = []; const e = document.getElementById('etat');
      new MutationObserver(() => __etats.push(e.textContent)).observe(e, { childList: true, characterData: true, subtree: true });
      return true; })()`);
    await ouvrirDialogue(grand);
    await choisir(grand, { 'p-format': 'odt', 'p-corrige': 'lastPage', 'p-versions': '1' });
    await grand.evaluer(`(document.getElementById('p-ok').click(), true)`);
    const progres = /^Fiche papier : (\d+) %$/;
    await attendreQue(() => grand.evaluer(`__etats.some((t) => ${progres}.test(t))`), { delai: 180000, message: 'progression affichée' });
    // Its 1,500 pictures are read before the save dialog opens.
    await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { delai: 300000, message: 'boîte de la grande fiche' });
    // While the teacher chooses a name, no share stands still in the line.
    assert.equal(await grand.evaluer(`document.getElementById('etat').textContent`), '');
    const grandeFiche = path.join(fiches, 'grand.odt');
    await dialogueFichier(v, grandeFiche);
    await attendreQue(() => grand.evaluer(`document.getElementById('etat').textContent === 'Fiche créée'`), { delai: 180000, message: 'grande fiche créée' });
    const parts = (await grand.evaluer('__etats')).map((t) => progres.exec(t)).filter(Boolean).map((m) => Number(m[1]));
    assert.ok(parts.length > 0 && parts.every((p, i) => p <= 100 && (i === 0 || p >= parts[i - 1])), parts.join());
    await executer('unzip', ['-tq', grandeFiche]);

    // Each written sheet went to the default application.
    const ouvertes = await recues();
    for (const liste of Object.values(ecrits)) assert.ok(ouvertes.some((u) => liste.some((f) => u.endsWith(encodeURI(path.basename(f))))));
  } finally {
    await v.arreter();
  }

  // The files, as their readers read them.
  const noms = Object.fromEntries(Object.entries(ecrits).map(([g, l]) => [g, l.map((f) => path.basename(f))]));
  assert.ok(noms.jquiz.some((n) => n.endsWith('-corrige.odt')), noms.jquiz.join());
  assert.ok(noms.jcloze.some((n) => n.endsWith('-corrige.txt')), noms.jcloze.join());
  assert.ok(noms.jtl.some((n) => n.endsWith('-corrige.html')), noms.jtl.join());
  for (const g of ['jmix', 'jmatch', 'jcross', 'jmm']) assert.ok(!noms[g].some((n) => n.includes('-corrige')), g);
  const odf = Object.values(ecrits).flat().filter((f) => /\.od[tp]$/.test(f));
  for (const f of odf) await executer('unzip', ['-tq', f]);

  // The gap-fill sheet prints numbered lines, never the gaps' answers; its key holds them.
  const cloze = path.join(fiches, 'jcloze', 'fiche.txt');
  const clozeCle = path.join(fiches, 'jcloze', 'fiche-corrige.txt');
  assert.deepEqual(noms.jcloze, ['fiche-B-corrige.txt', 'fiche-B.txt', 'fiche-corrige.txt', 'fiche.txt']);
  const texteCloze = await readFile(cloze, 'utf8');
  assert.match(texteCloze, /\(1\) _{10}/);
  assert.ok(!texteCloze.includes('[['));
  assert.ok(!texteCloze.includes('dependencia'));
  assert.ok((await readFile(clozeCle, 'utf8')).includes('dependencia'));
  // The jumbled sentence: its parts separated by " / ", the sentence in the key at the end.
  assert.deepEqual(noms.jmix, ['fiche.md']);
  const md = await readFile(ecrits.jmix[0], 'utf8');
  assert.ok(md.includes(' / '), md.slice(0, 400));
  // The matching and timeline pages hold their columns.
  const match = await readFile(ecrits.jmatch[0], 'utf8');
  assert.match(match, /<html/i);
  // The timeline's picture is printed itself, read from its sub-folder; its date only in the key.
  const frise = await readFile(ecrits.jtl.find((f) => f.endsWith('fiche.html')), 'utf8');
  assert.match(frise, /<img class="img" src="data:image\/png;base64,/);
  assert.ok(!frise.includes('tour à Paris') && !frise.includes('[image'), frise.slice(-1500));

  // The ODF sheets converted by LibreOffice (one run, the files renamed after their editor):
  // the map's version B, the crossword's slides.
  const pdf = path.join(dossiers.racine, 'pdf');
  await mkdir(pdf);
  const copies = [];
  for (const [g, liste] of Object.entries(ecrits)) {
    for (const f of liste.filter((x) => /\.od[tp]$/.test(x))) {
      copies.push(path.join(pdf, `${g}-${path.basename(f)}`));
      await copyFile(f, copies.at(-1));
    }
  }
  await executer('soffice', ['--headless', '--norestore', `-env:UserInstallation=file://${path.join(dossiers.racine, 'profil-lo')}`,
    '--convert-to', 'pdf', '--outdir', pdf, ...copies], attente(300000));
  const enPdf = (nom) => path.join(pdf, nom.replace(/\.od[tp]$/, '.pdf'));
  for (const c of copies) assert.ok((await readdir(pdf)).includes(path.basename(enPdf(c))), c);
  const carteB = await lignesPdf(enPdf('jmm-fiche-B.odt'));
  assert.ok(carteB.includes('Le quartier — B'), carteB.slice(0, 600));
  const quizB = await lignesPdf(enPdf('jquiz-fiche-B-corrige.odt'));
  assert.ok(quizB.includes('— B'), quizB.slice(0, 600));
  const croises = await lignesPdf(enPdf('jcross-fiche.odp'));
  assert.ok(croises.trim().length > 0);
  // One printed page of each kind, to look at.
  const pages = copies.map((c) => enPdf(path.basename(c)));
  // The printable web pages, printed by Chromium as a teacher prints them.
  const navigateur = await lancerChromium();
  try {
    for (const g of ['jmatch', 'jtl']) {
      const p = await navigateur.newPage();
      await p.goto(pathToFileURL(ecrits[g].find((f) => f.endsWith('fiche.html'))).href);
      assert.ok((await p.textContent('body')).length > 0);
      pages.push(path.join(pdf, `${g}-fiche.pdf`));
      await p.pdf({ path: pages.at(-1), format: 'A4' });
    }
  } finally {
    await navigateur.close();
  }
  for (const f of pages) await executer('pdftoppm', ['-png', '-r', '50', '-f', '1', '-l', '1', f, path.join(captures, `papier-${path.basename(f, '.pdf')}`)]);
});
