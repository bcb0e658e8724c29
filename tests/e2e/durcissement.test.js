// The real program with damaged or hostile files in place: a named pipe, a link to /dev/zero,
// JSON nested 50,000 levels deep, a 2 GB sparse file, a Latin-1 file name, a list of 20,000
// entries. The home window must appear and answer, no teacher's file may be lost or changed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { lstat, mkdir, open, readFile, readdir, symlink, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { EXE, Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { titreEst } from './lib/boites.mjs';

const executer = promisify(execFile);
const tube = (chemin) => executer('mkfifo', [chemin]);

async function creux(chemin, taille, debut) {
  const f = await open(chemin, 'w');
  await f.write(debut);
  await f.truncate(taille);
  await f.close();
}

// Fresh folders for one launch and their settings folder, created.
async function dossiersAvecReglages() {
  const d = await dossiersEssai();
  const reglages = path.join(d.config, 'Velmora');
  await mkdir(reglages, { recursive: true });
  return { d, reglages };
}

// The home page answers a command, promptly, and the process is still there.
async function repond(v, page) {
  const debut = Date.now();
  const liste = await page.evaluer(`hp.fichiersRecentsObtenirListe()`);
  assert.equal(v.proc.exitCode, null, `process ended: ${v.stderr}`);
  assert.ok(Date.now() - debut < 5000, `answered after ${Date.now() - debut} ms`);
  return liste;
}

// The home window answers with an empty list, the teacher gets a message box, no editor opens.
async function messageSansEditeur(v) {
  const accueil = await v.page('accueil.html');
  assert.deepEqual(await repond(v, accueil), []);
  await attendreQue(() => boiteFermeture(v), { message: 'message au professeur' });
  assert.equal(await fenetreParRole(v, 'vm-0'), null);
  // The web process started ahead for the editor is gone; the home window's stays.
  await attendreQue(async () => (await v.processus()).filter((p) => p.nom.startsWith('WebKitWebProces')).length === 1,
    { message: 'un seul processus web' });
}

test('réglages endommagés : la fenêtre répond, rien ne meurt, l’éditeur s’ouvre, la liste est gardée de côté', async () => {
  const { d, reglages } = await dossiersAvecReglages();
  const profond = `[{"chemin":"/a.jqz","x":${'['.repeat(50000)}${']'.repeat(50000)}}]`;
  await writeFile(path.join(reglages, 'fichiers-recents.json'), profond);
  await tube(path.join(reglages, 'english8.cfg'));
  await symlink('/dev/zero', path.join(reglages, 'langue.txt'));
  const exo = path.join(d.racine, 'animaux.jqz');
  await writeFile(exo, '<?xml version="1.0"?><hotpot-jquiz-file><data><title>Latin</title></data></hotpot-jquiz-file>');

  const v = await Velmora.lancer({ dossiers: d, args: [exo] });
  try {
    const accueil = await v.page('accueil.html');
    // The start-up file opens, even with english8.cfg a pipe, and becomes the one recent file.
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'éditeur du fichier de démarrage' });
    const editeur = await v.page('editeur-jquiz.html');
    assert.deepEqual(await editeur.evaluer(`['__VM_CFG_B64' in window, window.__VM_FICHIER]`), [false, exo]);
    // Past the moment the damaged list used to kill the host, it still answers.
    await attendre(3000);
    const liste = await repond(v, accueil);
    assert.deepEqual(liste.map((e) => e.chemin), [exo]);
    // The damaged list was kept aside, byte for byte, before the first rewrite.
    assert.equal(await readFile(path.join(reglages, 'fichiers-recents.json.illisible'), 'utf8'), profond);
    // A new empty editor opens too, and the pipe is left where it was.
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jcloze' })`);
    await attendreQue(() => fenetreParRole(v, 'vm-1'), { message: 'éditeur vide' });
    assert.ok((await lstat(path.join(reglages, 'english8.cfg'))).isFIFO());
    // The home page wrote the language it shows: the damaged langue.txt went aside first.
    assert.equal(await readFile(path.join(reglages, 'langue.txt'), 'utf8'), 'fr');
    assert.ok((await lstat(path.join(reglages, 'langue.txt.illisible'))).isSymbolicLink());
  } finally {
    await v.arreter();
  }
});

test('un .jmt en tube nommé, une ancienne configuration en tube : la fenêtre vient, un message, pas d’éditeur', async () => {
  const { d, reglages } = await dossiersAvecReglages();
  await tube(path.join(reglages, 'fichiers-recents.json'));
  await mkdir(path.join(d.config, 'Parvelin-8'), { recursive: true });
  await tube(path.join(d.config, 'Parvelin-8', 'english8.cfg'));
  const carte = path.join(d.racine, 'carte.jmt');
  await tube(carte);

  const v = await Velmora.lancer({ dossiers: d, args: [carte] });
  try {
    // The teacher is told; no editor, no recent entry, no configuration copied from a pipe.
    await messageSansEditeur(v);
    assert.ok((await lstat(path.join(reglages, 'fichiers-recents.json'))).isFIFO());
    await assert.rejects(lstat(path.join(reglages, 'english8.cfg')));
  } finally {
    await v.arreter();
  }
});

test('un .jmt creux de 2 Go et une liste liée à /dev/zero : la fenêtre vient aussitôt, un message', async () => {
  const { d, reglages } = await dossiersAvecReglages();
  await symlink('/dev/zero', path.join(reglages, 'fichiers-recents.json'));
  const carte = path.join(d.racine, 'grande.jmt');
  await creux(carte, 2 * 1024 ** 3, '<!--variante-affichage:jmm-->');

  const v = await Velmora.lancer({ dossiers: d, args: [carte] });
  try {
    await messageSansEditeur(v);
    assert.equal((await lstat(carte)).size, 2 * 1024 ** 3);
  } finally {
    await v.arreter();
  }
});

test('un nom Latin-1 s’ouvre, s’enregistre sur place et se rouvre depuis la liste ; une liste de 20 000 entrées en montre dix', async () => {
  const { d, reglages } = await dossiersAvecReglages();
  const longue = Array.from({ length: 20000 }, (_, i) => ({ chemin: `/cours/${i}.jqz`, date: i, nom: `${i}.jqz`, type: 'jquiz' }));
  await writeFile(path.join(reglages, 'fichiers-recents.json'), JSON.stringify(longue, null, 2));
  // "lat\xe9.jqz": the name's bytes, not UTF-8.
  const nom = Buffer.concat([Buffer.from('lat'), Buffer.from([0xe9]), Buffer.from('.jqz')]);
  const exo = Buffer.concat([Buffer.from(d.racine + '/'), nom]);
  await writeFile(exo, '<?xml version="1.0"?><hotpot-jquiz-file><data><title>Latin</title></data></hotpot-jquiz-file>');

  // Node passes arguments as UTF-8: the shell puts the raw byte in, then becomes the program.
  const v = await Velmora.lancer({
    dossiers: d,
    exe: '/bin/sh',
    args: ['-c', 'exec "$VM_EXE" "$(printf \'%s/lat\\351.jqz\' "$VM_RACINE")"'],
    env: { VM_EXE: EXE, VM_RACINE: d.racine },
  });
  try {
    const accueil = await v.page('accueil.html');
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'éditeur du fichier Latin-1' });
    const editeur = await v.page('editeur-jquiz.html');
    const fichier = await editeur.evaluer(`window.__VM_FICHIER`);
    assert.equal(fichier, `${d.racine}/lat\u{10FFE9}.jqz`);
    // The file itself is open, its name shown with a replacement mark; Ctrl+S writes it in place.
    await attendreQue(() => editeur.evaluer(`!!window.M && M.titre === 'Latin' && window.chemin === ${JSON.stringify(fichier)}`),
      { message: 'fichier Latin-1 chargé' });
    const id = await fenetreParRole(v, 'vm-0');
    await titreEst(id, 'VQuiz — lat\uFFFD.jqz — Velmora');
    await editeur.evaluer(`(M.titre = 'Latin enregistré', marquer(), true)`);
    await touches(id, 'ctrl+s');
    await attendreQue(async () => (await readFile(exo, 'latin1')).includes('Latin enregistré'), { message: 'enregistré sur place' });
    await attendreQue(() => editeur.evaluer('window.modifie === false'), { message: 'plus modifié' });
    assert.equal(await editeur.evaluer('window.chemin'), fichier);
    assert.deepEqual((await readdir(d.racine, { encoding: 'buffer' })).filter((n) => n.toString('latin1').endsWith('.jqz')), [nom]);

    // The home page shows ten boxes, the new file first, under a readable name.
    const boites = await attendreQue(async () => {
      const b = await accueil.evaluer(`[...document.querySelectorAll('.fichier-recent')].map((e) => [e.title, e.querySelector('.nom').textContent])`);
      return b.length && b[0][0] === fichier ? b : null;
    }, { message: 'liste des fichiers récents' });
    assert.equal(boites.length, 10);
    assert.equal(boites[0][1], 'lat\uFFFD.jqz');
    await repond(v, accueil);

    // The text the page holds opens the very file again.
    assert.equal(await accueil.evaluer(`__vmCadre.invoquer('recents_ouvrir', { chemin: ${JSON.stringify(fichier)} })`), true);
    await attendreQue(() => fenetreParRole(v, 'vm-1'), { message: 'éditeur rouvert' });
    const liste = JSON.parse(await readFile(path.join(reglages, 'fichiers-recents.json'), 'utf8'));
    assert.equal(liste.length, 10);
    assert.equal(liste[0].chemin, fichier);
  } finally {
    await v.arreter();
  }
});
