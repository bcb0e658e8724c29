// Odd files chosen in the home window's real open dialog: a named pipe, a link to /dev/zero, a
// 2 GB sparse file, a folder named like an exercise. The program keeps answering, says why it
// did not open the file, and opens no editor. A good file beside them still opens, and the
// temporary file a killed save left beside it goes. An older ia.json is kept aside, whole,
// when the assistant first reads it, and the teacher is told once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { lstat, mkdir, open, readFile, readdir, symlink, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { dialogueFichier, noterBoites, repondre } from './lib/boites.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';

const executer = promisify(execFile);

async function creux(chemin, taille, debut) {
  const f = await open(chemin, 'w');
  await f.write(debut);
  await f.truncate(taille);
  await f.close();
}

// The home page answers a command within 2 s.
async function repond(accueil) {
  const debut = Date.now();
  await accueil.evaluer('hp.fichiersRecentsObtenirListe()');
  const duree = Date.now() - debut;
  assert.ok(duree < 2000, `answered after ${duree} ms`);
}

const boites = (page) => page.evaluer('window.__boites.slice()');

test('tube, lien vers /dev/zero, fichier creux de 2 Go, dossier .jqz : la fenêtre répond et dit pourquoi', async () => {
  const d = await dossiersEssai();
  const cours = path.join(d.racine, 'cours');
  await mkdir(cours);
  await executer('mkfifo', [path.join(cours, 'tube.jqz')]);
  await symlink('/dev/zero', path.join(cours, 'zero.jqz'));
  await creux(path.join(cours, 'grand.jqz'), 2 * 1024 ** 3, '<?xml version="1.0"?><hotpot-jquiz-file>');
  await mkdir(path.join(cours, 'dossier.jqz'));
  const bon = path.join(cours, 'bon.jqz');
  await writeFile(bon, '<?xml version="1.0"?><hotpot-jquiz-file><data><title>Bon</title></data></hotpot-jquiz-file>');
  // What a save killed mid-write left: no running instance holds it.
  await writeFile(path.join(cours, 'bon.jqz.vm-tmp-7c8b-a2d580ff'), 'x'.repeat(1 << 20));

  // An older settings file: a history count written as text. Key and history must survive.
  const reglages = path.join(d.config, 'Velmora');
  await mkdir(reglages, { recursive: true });
  const ia = JSON.stringify({ mode: 'openai', endpoint: '', modele: 'm', cle: 'sk-garde-moi',
    historique: [{ module: 'jquiz', niveau: '4e', theme: 'past', nombre: '10', date: 'd' }] });
  await writeFile(path.join(reglages, 'ia.json'), ia);

  const v = await Velmora.lancer({ dossiers: d });
  try {
    const accueil = await v.page('accueil.html');
    await noterBoites(accueil);
    const cas = [
      ['tube.jqz', "ce n'est pas un fichier ordinaire."],
      ['zero.jqz', "ce n'est pas un fichier ordinaire."],
      ['grand.jqz', 'le fichier dépasse 64 Mo.'],
    ];
    for (const [nom, raison] of cas) {
      const avant = (await boites(accueil)).length;
      await accueil.evaluer(`(document.getElementById('b-ouvrir').click(), true)`);
      await dialogueFichier(v, path.join(cours, nom), { ouvrir: true });
      await attendreQue(async () => (await boites(accueil)).length > avant, { message: `message pour ${nom}` });
      await repond(accueil);
      assert.deepEqual((await boites(accueil)).at(-1), ['info', `Impossible d'ouvrir « ${nom} » : ${raison}`]);
      await repondre(v, 'Return');
      assert.equal(await fenetreParRole(v, 'vm-0'), null, `no editor for ${nom}`);
    }
    assert.equal((await lstat(path.join(cours, 'grand.jqz'))).size, 2 * 1024 ** 3);

    // A folder named like an exercise: rather than go into it, the dialog says why it does not
    // open it and stays, back in its parent; nothing opens once the teacher leaves it.
    const avant = (await boites(accueil)).length;
    await accueil.evaluer(`(document.getElementById('b-ouvrir').click(), true)`);
    const choix = await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { delai: 30000, message: 'boîte de fichier' });
    await attendreQue(async () => {
      if (await boiteFermeture(v)) return true;
      await touches(choix, 'ctrl+l');
      await attendre(300);
      await touches(choix, 'ctrl+a');
      await executer('xdotool', ['type', '--delay', '20', path.join(cours, 'dossier.jqz')]);
      await attendre(300);
      await touches(choix, 'Return');
      // The entry's completion may take the first Return: the box is waited for, then typed again.
      return attendreQue(() => boiteFermeture(v), { delai: 5000, message: 'refus du dossier' }).catch(() => null);
    }, { delai: 60000, message: 'refus du dossier' });
    assert.ok(await fenetreParRole(v, 'GtkFileChooserDialog'), 'the open dialog stays');
    await repondre(v, 'Return');
    await touches(choix, 'Escape');
    await attendreQue(async () => !(await fenetreParRole(v, 'GtkFileChooserDialog')), { delai: 30000, message: 'boîte fermée' });
    await repond(accueil);
    assert.equal((await boites(accueil)).length, avant, 'nothing reached the page');
    assert.equal(await fenetreParRole(v, 'vm-0'), null);

    // The good file opens in its editor; opening it cleared its folder of the stale temporary.
    await accueil.evaluer(`(document.getElementById('b-ouvrir').click(), true)`);
    await dialogueFichier(v, bon, { ouvrir: true });
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'éditeur du bon fichier' });
    const editeur = await v.page('editeur-jquiz.html');
    await attendreQue(async () => (await editeur.evaluer('window.M && window.M.titre')) === 'Bon', { message: 'exercice chargé' });
    assert.deepEqual((await readdir(cours)).sort(), ['bon.jqz', 'dossier.jqz', 'grand.jqz', 'tube.jqz', 'zero.jqz']);

    // The assistant's dialog reads ia.json: kept aside whole, and said once.
    await noterBoites(editeur);
    await attendreQue(() => editeur.evaluer(`!!document.getElementById('t-ia')`), { message: 'bouton de l’IA' });
    await editeur.evaluer(`(document.getElementById('t-ia').click(), true)`);
    await attendreQue(async () => (await boites(editeur)).length > 0, { message: 'message sur ia.json' });
    const [[genre, texte]] = await boites(editeur);
    assert.equal(genre, 'info');
    assert.match(texte, /^Les réglages de l'assistant \(ia\.json\) étaient illisibles : ils sont gardés tels quels dans « ia\.json\.illisible »/);
    await repondre(v, 'Return');
    assert.equal(await readFile(path.join(reglages, 'ia.json.illisible'), 'utf8'), ia);
    await assert.rejects(lstat(path.join(reglages, 'ia.json')));
  } finally {
    await v.arreter();
  }
});
