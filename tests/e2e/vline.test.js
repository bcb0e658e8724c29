// VLine on the real program: a timeline opened from the command line, a picture and a sound
// picked through the real open dialogs, an event moved up, saved in place with its media
// beside it, the shuffled page created through the real save dialog, then the file opened
// again with its page mode remembered. Then a new timeline from the home window: its warnings
// answered in the real boxes, a page from each button and from the File menu, the listening
// document and the reading text weighed against each other, saved and opened again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, repondreBoite, taper, titreEst } from './lib/boites.mjs';
import { capture, captureClairSombre } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { preparerVLine, frise, evenement } from '../pages/vline-outils.mjs';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

test('une frise : image et son choisis, ▲, enregistrée à côté de ses fichiers, page mélangée, mode retenu', async () => {
  const genre = await preparerVLine();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Histoire 4e');
  const medias = path.join(dossiers.racine, 'Documents');
  // The paths typed into the dialogs stay ASCII: synthetic accented keys are what fails on a
  // busy machine, not the program.
  const sortie = path.join(dossiers.racine, 'Pages-eleves');
  for (const d of [classe, medias, sortie]) await mkdir(d);
  const fichier = path.join(classe, 'revolution.jtl');
  await writeFile(fichier, genre.ecrire(frise({ titre: 'Révolution', evenements: [
    evenement('1789', 'Prise de la Bastille'), evenement('1792', 'Première République'), evenement('1791', 'Fuite à Varennes')] })));
  const image = Buffer.from('\x89PNG image de remplacement', 'latin1');
  const son = Buffer.from('ID3 son de remplacement');
  await writeFile(path.join(medias, 'bastille.png'), image);
  await writeFile(path.join(medias, 'varennes.mp3'), son);

  let v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  let cible;
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jtl.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && document.querySelectorAll('#evenements tr').length === 3`),
      { delai: 60000, message: 'frise ouverte' });
    await titreEst(id, 'VLine — revolution.jtl — Velmora');

    const captures = process.env.VM_CAPTURES || dossiers.racine;
    await captureClairSombre(page, captures, 'vline-editeur');

    // The picture of the first event and the sound of the third, through the open dialogs.
    await touches(id);
    await page.evaluer(`(document.querySelector('[aria-label="Choisir une image 1"]').click(), true)`);
    await dialogueFichier(v, path.join(medias, 'bastille.png'), { ouvrir: true });
    await attendreQue(() => page.evaluer(`M.evenements[0].image === 'bastille.png'`), { delai: 30000, message: 'image choisie' });
    await page.evaluer(`(document.querySelector('[aria-label="Choisir un son 3"]').click(), true)`);
    await dialogueFichier(v, path.join(medias, 'varennes.mp3'), { ouvrir: true });
    await attendreQue(() => page.evaluer(`M.evenements[2].son === 'varennes.mp3'`), { delai: 30000, message: 'son choisi' });
    // ▲ puts 1791 before 1792.
    await page.evaluer(`(document.querySelector('[aria-label="Monter 3"]').click(), true)`);
    assert.deepEqual(await page.evaluer(`M.evenements.map((e) => e.date)`), ['1789', '1791', '1792']);
    await titreEst(id, 'VLine — revolution.jtl * — Velmora');

    // Saved in place: the picture and the sound land beside the file, in their folders.
    await touches(id, 'ctrl+s');
    await titreEst(id, 'VLine — revolution.jtl — Velmora');
    await attendreQue(async () => {
      const [i, s] = await Promise.all([readdir(path.join(classe, 'images')).catch(() => []), readdir(path.join(classe, 'sounds')).catch(() => [])]);
      return i.includes('bastille.png') && s.includes('varennes.mp3');
    }, { delai: 30000, message: 'médias copiés' });
    assert.deepEqual(await readFile(path.join(classe, 'images', 'bastille.png')), image);
    assert.deepEqual(await readFile(path.join(classe, 'sounds', 'varennes.mp3')), son);
    const relu = await lire(fichier);
    assert.deepEqual(relu.evenements.map((e) => [e.date, e.image, e.son]),
      [['1789', 'bastille.png', null], ['1791', null, 'varennes.mp3'], ['1792', null, null]]);

    // The shuffled page, through the real save dialog, with the media beside it.
    await page.evaluer(`(document.querySelector('[data-creer="exercice"]').click(), true)`);
    cible = path.join(sortie, 'revolution.htm');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await readdir(sortie)).includes('revolution.htm'), { delai: 30000, message: 'page écrite' });
    await attendreQue(async () => (await recues()).length > 0, { delai: 30000, message: 'page ouverte' });
    assert.deepEqual(await recues(), [cible]);
    assert.deepEqual(await readFile(path.join(sortie, 'images', 'bastille.png')), image);
    assert.deepEqual(await readFile(path.join(sortie, 'sounds', 'varennes.mp3')), son);
    const html = await readFile(cible, 'utf8');
    assert.match(html, /var MelangerAuDepart = true;/);
    assert.match(html, /<img src=\\"images\/bastille\.png\\" alt=\\"Prise de la Bastille\\">/);
    // The mode is part of the document, yet making a page does not mark it modified; saving
    // keeps it.
    await titreEst(id, 'VLine — revolution.jtl — Velmora');
    assert.equal(await page.evaluer('modifie'), false);
    await touches(id, 'ctrl+s');
    await attendreQue(async () => (await lire(fichier)).format === 'exercice', { delai: 30000, message: 'mode enregistré' });

    // A 5,000-event timeline: only the rows near the view are drawn; a typed text, a move and an
    // added event are each taken back and put back exactly.
    const modele = () => page.evaluer('JSON.parse(JSON.stringify(M))');
    await page.evaluer(`(charger({ ...M, evenements: Array.from({ length: 5000 }, (_, i) =>
      ({ date: String(1000 + i), label: 'Événement ' + (i + 1), image: null, son: null, ordre: 0 })) }, chemin), true)`);
    const lignes = await page.evaluer(`[...document.querySelectorAll('#evenements tr[data-i]')].map((tr) => Number(tr.dataset.i))`);
    assert.ok(lignes.length > 0 && lignes.length < 200 && lignes[0] === 0, `rangées dessinées : ${lignes.length}`);
    const etats = [await modele()];
    await page.evaluer(`(() => { const t = document.querySelector('#evenements tr[data-i="0"] .texte-ev');
      t.value += ' (modifié)'; t.dispatchEvent(new Event('input', { bubbles: true })); histFixer(); return true; })()`);
    etats.push(await modele());
    await page.evaluer(`(document.querySelector('[aria-label="Descendre 2"]').click(), histFixer(), true)`);
    etats.push(await modele());
    await page.evaluer(`(document.getElementById('b-ajout').click(), histFixer(), true)`);
    etats.push(await modele());
    assert.deepEqual(etats.map((m) => [m.evenements.length, m.evenements[0].label, m.evenements[1].date, m.evenements[2].date]), [
      [5000, 'Événement 1', '1001', '1002'], [5000, 'Événement 1 (modifié)', '1001', '1002'],
      [5000, 'Événement 1 (modifié)', '1002', '1001'], [5001, 'Événement 1 (modifié)', '1002', '1001']]);
    // The added event is drawn at the end of the table and takes the focus.
    assert.equal(await page.evaluer(`document.activeElement.closest('tr').dataset.i`), '5000');
    for (const attendu of [etats[2], etats[1], etats[0]]) {
      await page.evaluer('(annuler(), true)');
      assert.deepEqual(await modele(), attendu);
    }
    for (const attendu of [etats[1], etats[2], etats[3]]) {
      await page.evaluer('(retablir(), true)');
      assert.deepEqual(await modele(), attendu);
    }
    // Scrolled back to the top, the first rows are drawn again, with the undone and redone text.
    await page.evaluer(`(document.getElementById('travail').scrollTop = 0, true)`);
    await attendreQue(() => page.evaluer(`document.querySelector('#evenements tr[data-i="0"] .texte-ev')?.value === 'Événement 1 (modifié)'`),
      { delai: 30000, message: 'haut de la frise redessiné' });
  } finally {
    await v.arreter();
  }

  // Opened again: the mode remembered shows in the status line.
  v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const page = await v.page('editeur-jtl.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.evenements.length === 3`), { delai: 60000, message: 'frise rouverte' });
    assert.equal(await page.evaluer(`M.format`), 'exercice');
    assert.match(await page.evaluer(`document.getElementById('etat').textContent`), /^3 événement\(s\) — exercice/);
  } finally {
    await v.arreter();
  }
});

// The questions the page asks go to the real boxes; the page's own record of them tells which
// text each box showed, in order.
const ESPION = `(() => {
  const reel = hp.confirmer.bind(hp);
  window.__questions = [];
  hp.confirmer = (texte, options) => {
    __questions.push([texte, options ?? null]);
    return reel(texte, options);
  };
  return true;
})()`;

const DEUX_EVENEMENTS = 'Il faut au moins deux événements pour un exercice. Créer la page quand même ?';
const SANS_DATE = '1 événement(s) sans date ni texte seront ignorés. Créer la page quand même ?';
const AUDIO = 'Un texte de lecture est actif. Travailler avec l’audio ? (le texte de lecture sera désactivé)';
const LECTURE = 'Un document audio est actif. Travailler avec le texte de lecture ? (l’audio sera désactivé)';
const EN_VLINE = { titre: 'VLine', sansIcone: true };

// Real keys typed into an empty field; the next step waits until they have all arrived, since
// a busy display may still be delivering them when xdotool returns.
async function saisir(id, page, selecteur, texte) {
  await taper(id, page, selecteur, texte);
  await attendreQue(() => page.evaluer(`document.querySelector(${JSON.stringify(selecteur)}).value === ${JSON.stringify(texte)}`),
    { delai: 30000, message: `« ${texte} » tapé` });
}

test('une nouvelle frise : une ligne vide, ▼, les avertissements, trois pages, l’écoute, enregistrée puis rouverte', async () => {
  const genre = await preparerVLine();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Histoire');
  const medias = path.join(dossiers.racine, 'Documents');
  const sortie = path.join(dossiers.racine, 'Pages-eleves');
  for (const d of [classe, medias, sortie]) await mkdir(d);
  const son = Buffer.from('ID3 document de remplacement');
  await writeFile(path.join(medias, 'apollo.mp3'), son);
  const fichier = path.join(classe, 'apollo.jtl');

  let v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const accueil = await v.page('accueil.html', { delai: 60000 });
    await attendreQue(() => accueil.evaluer(`!!document.getElementById('b-jtl') && !!window.hp`), { delai: 60000, message: 'accueil' });
    await accueil.evaluer(`(document.getElementById('b-jtl').click(), true)`);
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jtl.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && document.querySelectorAll('#evenements tr').length === 1`),
      { delai: 60000, message: 'frise nouvelle' });

    // A new timeline: one empty row, nothing to move.
    assert.deepEqual(await page.evaluer(`[...document.querySelectorAll('#evenements input, #evenements textarea')].map((c) => c.value)`), ['', '']);
    assert.deepEqual(await page.evaluer(`[...document.querySelectorAll('#evenements button.monter, #evenements button.descendre')].map((b) => b.disabled)`),
      [true, true]);
    assert.equal(await page.evaluer(`document.getElementById('etat').textContent`), '1 événement(s)');
    await page.evaluer(ESPION);
    const questions = () => page.evaluer(`JSON.stringify(__questions)`).then(JSON.parse);
    const question = async (n, attendu, titreBoite, ...cles) => {
      await attendreQue(async () => (await questions()).length === n, { delai: 30000, message: `question ${n}` });
      assert.deepEqual((await questions())[n - 1], attendu);
      await repondreBoite(v, titreBoite, ...cles);
    };
    const pageEcrite = async (nom, nombre) => {
      const cible = path.join(sortie, nom);
      await dialogueFichier(v, cible);
      await attendreQue(async () => (await recues()).length === nombre, { delai: 30000, message: `${nom} ouverte` });
      assert.equal((await recues()).at(-1), cible);
      return readFile(cible, 'utf8');
    };

    // The later event typed first, then moved down below a second one.
    await saisir(id, page, '[aria-label="Date 1"]', '1972');
    await saisir(id, page, '[aria-label="Texte de la carte 1"]', 'Apollo 17');
    assert.deepEqual(await page.evaluer(`[M.evenements[0].date, M.evenements[0].label]`), ['1972', 'Apollo 17']);
    await page.evaluer(`(document.getElementById('b-ajout').click(), true)`);
    await attendreQue(() => page.evaluer(`document.querySelectorAll('#evenements tr').length === 2`), { delai: 30000, message: 'ligne ajoutée' });
    await page.evaluer(`(document.querySelector('[aria-label="Descendre 1"]').click(), true)`);
    assert.deepEqual(await page.evaluer(`M.evenements.map((e) => e.date)`), ['', '1972']);
    assert.deepEqual(await page.evaluer(`[...document.querySelectorAll('#evenements .date-ev')].map((c) => c.value)`), ['', '1972']);

    // One filled event and one empty: the exercise is asked about first; "Non" (the focused
    // first button) creates nothing and keeps the mode.
    await page.evaluer(`(document.querySelector('[data-creer="exercice"]').click(), true)`);
    await question(1, [DEUX_EVENEMENTS, null], 'Velmora', 'Return');
    await attendreQue(() => page.evaluer(`M.format === 'decouverte'`), { delai: 30000, message: 'mode remis' });
    // "Oui" (second button) makes the exercise all the same.
    await page.evaluer(`(document.querySelector('[data-creer="exercice"]').click(), true)`);
    await question(2, [DEUX_EVENEMENTS, null], 'Velmora', 'Tab', 'Return');
    let html = await pageEcrite('apollo-un.htm', 1);
    assert.match(html, /var MelangerAuDepart = true;/);
    // The ordered page: only the empty event is left to warn about.
    await page.evaluer(`(document.querySelector('[data-creer="decouverte"]').click(), true)`);
    await question(3, [SANS_DATE, null], 'Velmora', 'Tab', 'Return');
    html = await pageEcrite('apollo-ordre.htm', 2);
    assert.match(html, /var MelangerAuDepart = false;/);
    assert.match(html, /Apollo 17/);
    assert.equal(await page.evaluer(`M.format`), 'decouverte');

    // Both events filled: the File menu's exercise item asks nothing and gives the shuffled page.
    await saisir(id, page, '[aria-label="Date 1"]', '1969');
    await saisir(id, page, '[aria-label="Texte de la carte 1"]', 'Apollo 11');
    assert.deepEqual(await page.evaluer(`[M.evenements[0].date, M.evenements[0].label]`), ['1969', 'Apollo 11']);
    await page.evaluer(`(() => {
      document.querySelector('#vm-menu .vm-mb').click();
      const item = [...document.querySelectorAll('#vm-menu .vm-i')]
        .find((i) => i.textContent.startsWith("Créer la page Web (exercice : cartes à remettre dans l'ordre)"));
      item.click();
      return true;
    })()`);
    html = await pageEcrite('apollo-exo.htm', 3);
    assert.match(html, /var MelangerAuDepart = true;/);
    assert.match(html, /Apollo 11[^]*Apollo 17/);
    assert.equal((await questions()).length, 3);
    assert.equal(await page.evaluer(`M.format`), 'exercice');
    assert.deepEqual((await readdir(sortie)).sort(), ['apollo-exo.htm', 'apollo-ordre.htm', 'apollo-un.htm']);

    // A reading text, switched on and typed in the configuration dialog.
    await page.evaluer(`(document.getElementById('t-config').click(), true)`);
    await attendreQue(() => page.evaluer(`!document.getElementById('voile-config').hidden`), { delai: 30000, message: 'configuration' });
    // Its tab shown, so that the typed keys reach the field.
    await page.evaluer(`(() => {
      const onglet = document.getElementById('f-m-lecture_texte').closest('[role=tabpanel]').getAttribute('aria-labelledby');
      document.getElementById(onglet).click();
      document.getElementById('f-m-lecture_actif').click();
      return true;
    })()`);
    await saisir(id, page, '#f-m-lecture_texte', 'Read the text first.');
    await page.evaluer(`(document.getElementById('c-ok').click(), true)`);
    await attendreQue(() => page.evaluer(`document.getElementById('voile-config').hidden && M.lecture.actif === true &&
      M.lecture.texte === 'Read the text first.'`), { delai: 30000, message: 'texte de lecture' });

    // The listening document picked through the open dialog: the box ticks, then "Non" to the
    // audio keeps the reading text and leaves the listening off.
    await page.evaluer(`(document.getElementById('b-ecoute').click(), true)`);
    await attendreQue(() => page.evaluer(`!!document.getElementById('co-boite')`), { delai: 30000, message: 'dialogue d’écoute' });
    assert.match(await page.evaluer(`document.getElementById('co-boite').textContent`), /Activer \(document audio écouté avant les cartes\)/);
    await capture(page, path.join(process.env.VM_CAPTURES || dossiers.racine, 'vline-ecoute.png'));
    await page.evaluer(`(document.getElementById('co-choisir').click(), true)`);
    await dialogueFichier(v, path.join(medias, 'apollo.mp3'), { ouvrir: true });
    await question(4, [AUDIO, { ...EN_VLINE, defautOui: true }], 'VLine', 'Tab', 'Return');
    await attendreQue(() => page.evaluer(`document.getElementById('co-fichier').value === 'sounds/apollo.mp3' &&
      !document.getElementById('co-actif').checked`), { delai: 30000, message: 'écoute décochée' });
    await page.evaluer(`(document.getElementById('co-ok').click(), true)`);
    await attendreQue(() => page.evaluer(`!document.getElementById('co-boite')`), { delai: 30000, message: 'dialogue fermé' });
    assert.deepEqual(await page.evaluer(`[M.son, M.lecture.actif]`), [{ actif: false, fichier: 'sounds/apollo.mp3', ecoutes: '0' }, true]);
    assert.equal((await questions()).length, 4);

    // Ticked again with two plays: "Oui" (the default) on OK switches the reading text off.
    await page.evaluer(`(document.getElementById('b-ecoute').click(), true)`);
    await attendreQue(() => page.evaluer(`!!document.getElementById('co-boite')`), { delai: 30000, message: 'dialogue d’écoute' });
    await page.evaluer(`(() => {
      document.getElementById('co-actif').click();
      const s = document.getElementById('co-ecoutes');
      s.value = '2';
      s.dispatchEvent(new Event('change', { bubbles: true }));
      document.getElementById('co-ok').click();
      return true;
    })()`);
    await question(5, [AUDIO, { ...EN_VLINE, defautOui: true }], 'VLine', 'Return');
    await attendreQue(() => page.evaluer(`!document.getElementById('co-boite')`), { delai: 30000, message: 'dialogue fermé' });
    assert.deepEqual(await page.evaluer(`[M.son, M.lecture.actif]`), [{ actif: true, fichier: 'sounds/apollo.mp3', ecoutes: '2' }, false]);
    assert.equal(await page.evaluer(`document.getElementById('etat').textContent`), '2 événement(s) — exercice · 🎧');

    // The reading text ticked in the configuration while listening is on: "Non" (first) unticks it.
    await page.evaluer(`(document.getElementById('t-config').click(), true)`);
    await attendreQue(() => page.evaluer(`!document.getElementById('voile-config').hidden`), { delai: 30000, message: 'configuration' });
    await page.evaluer(`(document.getElementById('f-m-lecture_actif').click(), true)`);
    await question(6, [LECTURE, EN_VLINE], 'VLine', 'Return');
    await attendreQue(() => page.evaluer(`!document.getElementById('f-m-lecture_actif').checked`), { delai: 30000, message: 'lecture décochée' });
    await page.evaluer(`(document.getElementById('c-ok').click(), true)`);
    await attendreQue(() => page.evaluer(`document.getElementById('voile-config').hidden`), { delai: 30000, message: 'configuration fermée' });
    assert.deepEqual(await page.evaluer(`[M.son.actif, M.lecture.actif]`), [true, false]);

    // Both on, set behind the dialogs' back: saved with the reading text off, the sound beside it.
    await page.evaluer(`(M.lecture.actif = true, marquer(), true)`);
    await touches(id, 'ctrl+s');
    await dialogueFichier(v, fichier);
    await titreEst(id, 'VLine — apollo.jtl — Velmora');
    await attendreQue(async () => (await readdir(path.join(classe, 'sounds')).catch(() => [])).includes('apollo.mp3'),
      { delai: 30000, message: 'son copié' });
    assert.deepEqual(await readFile(path.join(classe, 'sounds', 'apollo.mp3')), son);
    const relu = await lire(fichier);
    assert.deepEqual([relu.format, relu.son, relu.lecture],
      ['exercice', { actif: true, fichier: 'sounds/apollo.mp3', ecoutes: '2' }, { actif: false, titre: '', texte: 'Read the text first.' }]);
    assert.deepEqual(relu.evenements.map((e) => [e.date, e.label]), [['1969', 'Apollo 11'], ['1972', 'Apollo 17']]);
    assert.equal((await questions()).length, 6);
  } finally {
    await v.arreter();
  }

  // Opened again: the menu's mode is remembered, with the listening document.
  v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const page = await v.page('editeur-jtl.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && document.querySelectorAll('#evenements tr').length === 2`),
      { delai: 60000, message: 'frise rouverte' });
    assert.equal(await page.evaluer(`M.format`), 'exercice');
    assert.match(await page.evaluer(`document.getElementById('etat').textContent`), /^2 événement\(s\) — exercice · 🎧 — .*apollo\.jtl$/);
  } finally {
    await v.arreter();
  }
});
