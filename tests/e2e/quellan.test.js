// The unit editor in the real window, its dialogs answered with the keyboard: the Masher unit
// niveau3 opened from the command line (its header code asked about, its seven exercises found
// beside it), an exercise added, options set, saved as a .vmu and opened again, a pupil
// language refused once the question counts the exercises' own texts, the pages
// created then created again into a new folder (each time its contents page handed to the
// desktop's browser), the new one run in Chromium; a quiz the pages cannot be made of as it is
// added, whose package and pages "Non" to the editor's question refuses; then the Masher unit progreso with eight of
// its exercises missing, still editable, given a pupil language; last an empty unit whose "Enregistrer" on closing
// cannot save it, so the window stays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { Velmora, attendreQue, attendre } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier } from './lib/boites.mjs';
import { capture, captureClairSombre } from './lib/capture.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { attente } from '../lenteur.mjs';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot');
const MASHER = path.join(FIXTURES, 'masher');
// The exercises niveau3 lists, as fixture gap-fills laid beside it.
const NIVEAU3 = ['Cyclevie.jcl', 'Etalonnage.jcl', 'Limitesdetecquanti.jcl', 'Linéarité.jcl', 'Sensibilite.jcl', 'Spécificité.jcl', 'Robustesse.jcl'];
// The one progreso exercise laid beside it, in the sub-folder its path names.
const PROGRESO_QUIZ = 'Quiz/Quiz.jqz';
const JCL = ['identifier-fr-html-named-entities.jcl', 'linearite-fr-img-accented-src.jcl', 'conceptos-es-clues-alternatives-latin1-crlf.jcl'];

const cliquer = (page, selecteur) => page.evaluer(`(document.querySelector(${JSON.stringify(selecteur)}).click(), true)`);
// A button of the window, once the page has finished its previous action (it takes one at a time).
async function agir(page, selecteur) {
  await attendreQue(() => page.evaluer('!occupe'), { message: 'page libre' });
  await cliquer(page, selecteur);
}
// The address handed to the desktop names this file.
const designe = (adresse, fichier) => (adresse.startsWith('file:') ? fileURLToPath(adresse) : adresse) === fichier;
const boite = (page) => page.evaluer(`(() => { const b = document.querySelector('#messages .alerte');
  return b ? { classe: b.className, texte: b.querySelector('p').textContent, lignes: [...b.querySelectorAll('li')].map((l) => l.textContent) } : null; })()`);

test('unité : niveau3, code d’en-tête, enregistrée, rouverte, créée dans un nouveau dossier', async () => {
  const { dossiers, recues } = await avecNavigateurFactice();
  // ASCII paths for whatever is typed into a dialog.
  const n3 = path.join(dossiers.racine, 'Metrologie', 'Niveau3');
  const sortie = path.join(dossiers.racine, 'Publie');
  for (const d of [n3, sortie]) await mkdir(d, { recursive: true });
  const jms = path.join(n3, 'niveau3.jms');
  await copyFile(path.join(MASHER, 'niveau3-fr-windows-paths-latin1.jms'), jms);
  for (const [i, nom] of NIVEAU3.entries()) await copyFile(path.join(FIXTURES, 'jcloze', JCL[i % JCL.length]), path.join(n3, nom));
  await copyFile(path.join(FIXTURES, 'jcloze', JCL[0]), path.join(n3, 'bonus.jcl'));
  const es = path.join(dossiers.racine, 'Progreso');
  await mkdir(path.join(es, path.dirname(PROGRESO_QUIZ)), { recursive: true });
  const progreso = path.join(es, 'progreso.jms');
  await copyFile(path.join(MASHER, 'progreso-es-sibling-folders.jms'), progreso);
  await copyFile(path.join(FIXTURES, 'jquiz', 'crossfit-es-types-1-2-4-crlf.jqz'), path.join(es, PROGRESO_QUIZ));
  const captures = process.env.VM_CAPTURES || dossiers.racine;

  const v = await Velmora.lancer({ dossiers, args: [jms], env: ENV });
  let navigateur;
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-quellan.html', { delai: 60000 });

    // The header code is shown as text and waits for the teacher; kept, it goes back into the unit.
    await attendreQue(() => page.evaluer(`!!document.querySelector('#q-entete')`), { delai: 60000, message: 'question du code' });
    assert.match(await page.evaluer(`document.querySelector('#q-entete pre').textContent`), /ext2\.css/);
    assert.equal(await page.evaluer(`document.activeElement.dataset.role`), 'retirer');
    await capture(page, path.join(captures, 'quellan-code-entete.png'));
    await cliquer(page, '#q-entete [data-role="garder"]');
    assert.match(await page.evaluer(`M.g['header-code']`), /ext2\.css/);

    // Its seven exercises found beside it; a .jms is modified until saved as a .vmu.
    assert.deepEqual(await boite(page), { classe: 'alerte bien', texte: '7 exercice(s) retrouvé(s) à côté du fichier ouvert.', lignes: [] });
    await attendreQue(() => page.evaluer(`infos.length === 7 && infos.every((i) => i.type === 'jcloze')`), { message: 'types lus' });
    assert.equal(await page.evaluer(`document.querySelectorAll('#exercices tr').length`), 7);
    assert.equal(await page.evaluer(`document.querySelectorAll('#exercices tr.q-manque').length`), 0);
    assert.equal(await page.evaluer('modifie'), true);
    assert.equal(await page.evaluer('document.title'), 'The Quellan *');
    await captureClairSombre(page, captures, 'quellan-editeur');

    // One more exercise through the real several-file dialog; the tracking set to "done only".
    await touches(id);
    await agir(page, '#b-ajout');
    await dialogueFichier(v, path.join(n3, 'bonus.jcl'), { ouvrir: true });
    await attendreQue(() => page.evaluer(`M.exercices.length === 8 && infos.length === 8`), { delai: 30000, message: 'exercice ajouté' });
    await page.evaluer(`(() => { const s = document.querySelector('#o-suivi'); s.value = 'fait'; s.dispatchEvent(new Event('change')); return true; })()`);
    assert.deepEqual(await page.evaluer(`[M.options.suivi, M.options.essais, document.querySelector('#o-essais').disabled]`), ['fait', 'illimites', true]);

    // Saved: a .jms asks for a .vmu name.
    const vmu = path.join(n3, 'niveau3.vmu');
    await agir(page, '#t-enreg');
    await dialogueFichier(v, vmu);
    await attendreQue(() => page.evaluer(`modifie === false`), { delai: 30000, message: 'enregistrée' });
    assert.equal((await boite(page)).texte, 'Unité enregistrée : niveau3.vmu');
    const texte = await readFile(vmu, 'utf8');
    assert.match(texte, /"fichier": "Linéarité\.jcl"/);
    assert.match(texte, /"suivi": "fait"/);

    // Opened again through the dialog: the kept header code is asked about again, removed this time.
    await agir(page, '#t-ouvrir');
    await dialogueFichier(v, vmu, { ouvrir: true });
    await attendreQue(() => page.evaluer(`!!document.querySelector('#q-entete')`), { delai: 30000, message: 'question du code' });
    await touches(id, 'Return');  // "Retirer ce code" has the focus
    await attendreQue(() => page.evaluer(`!document.querySelector('#q-entete') && M.exercices.length === 8`), { message: 'rouverte' });
    assert.equal(await page.evaluer(`M.options.suivi`), 'fait');
    assert.doesNotMatch(await page.evaluer(`M.g['header-code']`), /ext2\.css/);
    await agir(page, '#t-enreg');  // in place, no dialog
    await attendreQue(() => page.evaluer(`modifie === false`), { delai: 30000, message: 'enregistrée en place' });
    // The same unit with Italian pupil texts, opened: the list shows its language; then the
    // unit itself again.
    const enregistree = await readFile(vmu, 'utf8');
    const debut = enregistree.indexOf('{');  // after the format's marker line
    const unite = JSON.parse(enregistree.slice(debut));
    unite.options.langue = 'it';
    const vmuIt = path.join(n3, 'niveau3-it.vmu');
    await writeFile(vmuIt, enregistree.slice(0, debut) + JSON.stringify(unite, null, 2));
    for (const [fichier, langue] of [[vmuIt, 'it'], [vmu, '']]) {
      await agir(page, '#t-ouvrir');
      await dialogueFichier(v, fichier, { ouvrir: true });
      await attendreQue(() => page.evaluer(`chemin === ${JSON.stringify(fichier)} && !occupe`), { delai: 30000, message: `${fichier} ouverte` });
      assert.deepEqual(await page.evaluer(`[M.options.langue ?? '', document.querySelector('#o-langue').value]`), [langue, langue]);
    }

    // A pupil language would replace the gap-fills' own French texts in the pages: the teacher
    // is asked first with their number, and "Non" leaves the unit as it was. The page's
    // question is answered here, the real box being the one every confirmation shares.
    const repondreQuestions = (oui) => page.evaluer(`(() => {
      window.__vraiConfirmer = window.__vraiConfirmer || hp.confirmer;
      window.__boites = [];
      hp.confirmer = async (texte) => (__boites.push(['confirmer', String(texte)]), ${oui});
      return true;
    })()`);
    const rendreQuestions = () => page.evaluer('(hp.confirmer = window.__vraiConfirmer, true)');
    await repondreQuestions(false);
    const choisirLangue = (code) => page.evaluer(`(() => { const s = document.querySelector('#o-langue'); s.value = '${code}'; s.dispatchEvent(new Event('change')); return true; })()`);
    const reglagesLangue = `[M.options.langue, M.options.textes.retour ?? '', document.querySelector('#m-retour').value, modifie]`;
    const avant = await page.evaluer(reglagesLangue);
    await choisirLangue('de');
    await attendreQue(() => page.evaluer(`__boites.length === 1 && document.querySelector('#o-langue').value === ''`), { message: 'langue refusée' });
    assert.deepEqual(await page.evaluer(`__boites`), [['confirmer',
      'Dans les pages de l’unité, la langue « Deutsch » remplacera 48 texte(s) que vous avez écrit(s) dans les exercices (retours, consignes, boutons). Les fichiers des exercices ne changent pas. Continuer ?']]);
    assert.deepEqual(await page.evaluer(reglagesLangue), avant);
    await rendreQuestions();

    // Created beside the exercises, then again: the pages exist, so into a new folder.
    await agir(page, '#t-creer');
    await attendreQue(async () => (await boite(page))?.texte.startsWith('Unité créée : 9 fichier(s) écrit(s).'), { delai: 60000, message: 'unité créée' })
      .catch(async (e) => {
        throw new Error(`${e.message} : ${JSON.stringify(await boite(page))} ${await boiteFermeture(v)} ${v.stderr.slice(-1500)}`);
      });
    // The report is in the status line too, where the teacher looks, with the warnings counted.
    const rapport = await boite(page);
    assert.equal(await page.evaluer(`document.querySelector('#etat').textContent`),
      rapport.texte + (rapport.lignes.length ? ` ${rapport.lignes.length} avertissement(s) : voir la liste au-dessus.` : ''));
    assert.ok(existsSync(path.join(n3, 'Niveau3.htm')));
    await attendreQue(async () => (await recues()).some((u) => designe(u, path.join(n3, 'Niveau3.htm'))),
      { message: 'sommaire ouvert dans le navigateur' });
    await agir(page, '#t-creer');
    await attendreQue(() => page.evaluer(`!!document.querySelector('#q-existantes')`), { delai: 30000, message: 'pages existantes' });
    assert.equal(await page.evaluer(`document.activeElement.dataset.role`), 'nouveau');
    assert.match(await page.evaluer(`document.querySelector('#q-nouveau-dossier').value`), /\(pages\)$/);
    await touches(id, 'Return');
    await dialogueFichier(v, sortie, { ouvrir: true });
    await attendreQue(() => page.evaluer('!occupe'), { delai: 60000, message: 'unité créée ailleurs' });
    assert.match((await boite(page)).texte, /^Unité créée : 9 fichier\(s\) écrit\(s\)\./);
    const [cree] = await readdir(sortie);
    assert.match(cree, /\(pages\)$/);
    const sommaire = path.join(sortie, cree, 'Niveau3.htm');
    await attendreQue(async () => (await recues()).some((u) => designe(u, sommaire)), { message: 'nouveau sommaire ouvert' });
    // The contents page works in a pupil's browser: eight exercises, the first one opens.
    navigateur = await lancerChromium();
    const eleve = await navigateur.newPage();
    await eleve.goto(pathToFileURL(sommaire).href);
    const liens = await eleve.$$eval('a[href$=".htm"]', (a) => a.map((x) => decodeURIComponent(x.getAttribute('href'))));
    for (const nom of ['Cyclevie.htm', 'Linéarité.htm', 'bonus.htm']) assert.ok(liens.includes(nom), nom);
    await eleve.click('a[href="Cyclevie.htm"]');
    await eleve.waitForURL(/Cyclevie\.htm$/, attente(30000));

    // A quiz whose only correct answer is empty, added to the unit: its SCORM package and its
    // pages ask the question "Créer la page" asks, naming the exercise; "Non" makes nothing.
    const htmlIt = path.join(n3, 'html-it.jqz');
    await copyFile(path.join(FIXTURES, 'jquiz', 'html-it-partial-credit-empty-short-answer.jqz'), htmlIt);
    await touches(id);
    await agir(page, '#b-ajout');
    await dialogueFichier(v, htmlIt, { ouvrir: true });
    await attendreQue(() => page.evaluer(`M.exercices.length === 9 && infos.length === 9`), { delai: 30000, message: 'quiz ajouté' });
    const avantRefus = await readdir(n3);
    const questionHtmlIt = 'Exercice « html-it.jqz » : 1 question(s) sans réponse correcte. Créer la page quand même ?';
    for (const bouton of ['#t-scorm', '#t-creer']) {
      await repondreQuestions(false);
      await agir(page, bouton);
      await attendreQue(() => page.evaluer(`__boites.length === 1 && !occupe`), { delai: 60000, message: `question avant ${bouton}` });
      assert.deepEqual(await page.evaluer(`__boites`), [['confirmer', questionHtmlIt]], bouton);
      await rendreQuestions();
    }
    assert.deepEqual(await readdir(n3), avantRefus);
    // Removed again, and the unit saved in place as it was.
    await page.evaluer(`([...document.querySelectorAll('#exercices tr')].at(-1).querySelector('button[aria-label^="Retirer"]').click(), true)`);
    await attendreQue(() => page.evaluer(`M.exercices.length === 8`), { message: 'quiz retiré' });
    await agir(page, '#t-enreg');
    await attendreQue(() => page.evaluer(`modifie === false`), { delai: 30000, message: 'enregistrée sans le quiz' });

    // progreso: one exercise found beside it, the eight others missing and listed; the unit
    // stays editable (a missing one removed, the title typed).
    await agir(page, '#t-ouvrir');
    await dialogueFichier(v, progreso, { ouvrir: true });
    await attendreQue(() => page.evaluer(`M.exercices.length === 9 && infos.length === 9`), { delai: 30000, message: 'progreso ouverte' });
    const manquants = await boite(page);
    assert.equal(manquants.classe, 'alerte avert');
    assert.equal(manquants.texte, '8 exercice(s) introuvable(s) : retirez-les ou remettez les fichiers à leur place.');
    assert.deepEqual(manquants.lignes, ['crucigrama.jcw', 'esp_vacios.jcl', 'ejercicio1.jmx', 'ejercicio2.jmx', 'ejercicio3.jmx',
      'ejercicio4.jmx', 'ejercicio5.jmx', 'emparejar_relacionconceptos.jmt']);
    const lignes = `[...document.querySelectorAll('#exercices tr')]`;
    assert.deepEqual(await page.evaluer(`${lignes}.map((l) => l.classList.contains('q-manque'))`),
      [true, false, true, true, true, true, true, true, true]);
    assert.equal(await page.evaluer(`M.exercices[1].fichier`), path.join(es, PROGRESO_QUIZ));
    assert.equal(await page.evaluer(`document.querySelector('#etat').textContent`), '9 exercice(s) — 8 introuvable(s)');
    await page.evaluer(`(${lignes}[0].querySelector('button[aria-label^="Retirer"]').click(), true)`);
    await page.evaluer(`(() => { const t = document.querySelector('#titre'); t.value = 'Progreso'; t.dispatchEvent(new Event('input')); return true; })()`);
    assert.deepEqual(await page.evaluer(`[M.exercices.length, document.querySelectorAll('#exercices tr.q-manque').length, M.titre, modifie]`),
      [8, 7, 'Progreso', true]);
    await capture(page, path.join(captures, 'quellan-progreso.png'));

    // Its exercises cannot be counted before the unit is saved: the question says so without a
    // number, and "Oui" sets the language and its messages.
    await repondreQuestions(true);
    await choisirLangue('fr');
    await attendreQue(() => page.evaluer(`M.options.langue === 'fr'`), { message: 'langue choisie' });
    assert.deepEqual(await page.evaluer(`__boites`), [['confirmer',
      'Dans les pages de l’unité, la langue « Français » remplacera aussi les textes que vous avez écrits dans les exercices (retours, consignes, boutons). Les fichiers des exercices ne changent pas. Continuer ?']]);
    assert.equal(await page.evaluer(`document.querySelector('#m-retour').value`), await page.evaluer(`TEXTES_ELEVES.fr.textes.retour`));
    assert.equal(await page.evaluer(`document.querySelector('#o-langue').value`), 'fr');
    await rendreQuestions();

    // A new, empty unit given a title: modified, yet "Enregistrer" on closing cannot save it.
    await agir(page, '#t-nouveau');
    const perte = await attendreQue(() => boiteFermeture(v), { message: 'modifications perdues ?' });
    await touches(perte, 'Tab', 'Return');  // "Oui", after "Non"
    await attendreQue(() => page.evaluer(`M.exercices.length === 0 && !modifie && !occupe`), { message: 'unité vide' });
    await page.evaluer(`(() => { const t = document.querySelector('#titre'); t.value = 'Vide'; t.dispatchEvent(new Event('input')); return true; })()`);
    assert.equal(await page.evaluer('modifie'), true);
    await v.fermerFenetreX(id);
    const question = await attendreQue(() => boiteFermeture(v), { message: 'question de fermeture' });
    await touches(question, 'Return');  // "Enregistrer"
    // The page says why it cannot save; once that is read, the window is still there, still modified.
    const vide = await attendreQue(async () => {
      const b = await boiteFermeture(v);
      return b && b !== question ? b : null;
    }, { message: 'unité vide signalée' });
    await touches(vide, 'Return');
    await attendreQue(async () => (await boiteFermeture(v)) === null, { message: 'message fermé' });
    assert.equal(await fenetreParRole(v, 'vm-0'), id);
    assert.deepEqual(await page.evaluer(`[modifie, document.title]`), [true, 'The Quellan *']);
  } finally {
    await navigateur?.close();
    await v.arreter();
  }
});
