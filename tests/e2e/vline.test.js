// VLine on the real program: a timeline opened from the command line, a picture and a sound
// picked through the real open dialogs, an event moved up, saved in place with its media
// beside it, the shuffled page created through the real save dialog, then the file opened
// again with its page mode remembered.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, titreEst } from './lib/boites.mjs';
import { captureClairSombre } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { preparerVLine, frise, evenement } from '../pages/vline-outils.mjs';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

test('une frise : image et son choisis, ▲, enregistrée à côté de ses fichiers, page mélangée, mode retenu', async () => {
  const genre = await preparerVLine();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Histoire 4e');
  const medias = path.join(dossiers.racine, 'Documents');
  const sortie = path.join(dossiers.racine, 'Pages élèves');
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
    // The mode is part of the document: saving keeps it.
    await titreEst(id, 'VLine — revolution.jtl * — Velmora');
    await touches(id, 'ctrl+s');
    await titreEst(id, 'VLine — revolution.jtl — Velmora');
    assert.equal((await lire(fichier)).format, 'exercice');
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
