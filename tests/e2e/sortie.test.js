// "Créer la page" on the real program: the page goes through the real save dialog, driven
// with the keyboard, is written with the file beside it, and its file address reaches the
// desktop's default application for web pages, replaced here by a handler registered in the
// test's own data folder that records every address it is given.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir } from 'node:fs/promises';
import path from 'node:path';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';

const executer = promisify(execFile);

// Every generated page carries the media player, embedded from the engine's templates.

test('Créer la page : la vraie boîte d’enregistrement, la page écrite, puis ouverte', async () => {
  const { dossiers, recues } = await avecNavigateurFactice();
  const sortie = path.join(dossiers.racine, 'Mes pages');
  await mkdir(sortie);
  const v = await Velmora.lancer({ dossiers, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  try {
    // An editor page: the one that carries the engine (the home page has none).
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
    const page = await v.page('editeur-jquiz.html');
    // A kind of this test only, put straight into the page's registry.
    await page.evaluer(`(vmMoteur.TYPES.jquiz = {
      ext: 'jqz', filtre: 'Essai (*.jqz)',
      modeleVide: () => ({ titre: '' }),
      lire: () => ({}), ecrire: () => new Uint8Array(),
      genererHtm: (m) => '<!DOCTYPE html><html><head><meta charset="utf-8"><title>' + m.titre +
        '</title></head><body><h1>' + m.titre + '</h1><script src="player4.js"></script></body></html>',
    }, true)`);
    const creer = async () => {
      await page.evaluer(`(window.__page = null, hp.creerPage('jquiz', { titre: 'Été 2' }, null)
        .then((r) => { window.__page = ['ok', r]; }, (e) => { window.__page = ['refus', String(e)]; }), true)`);
      return attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'),
        { delai: 30000, message: 'boîte d’enregistrement' });
    };
    const reponse = () => attendreQue(() => page.evaluer('window.__page'), { delai: 30000, message: 'réponse de creerPage' });

    // Escape: nothing is written and nothing opens.
    await touches(await creer(), 'Escape');
    assert.deepEqual(await reponse(), ['ok', null]);
    await attendreQue(async () => !(await fenetreParRole(v, 'GtkFileChooserDialog')), { message: 'boîte fermée' });

    const dialogue = await creer();
    const cible = path.join(sortie, 'page.htm');
    // The name field has the focus: replace the proposed name by the full path.
    await touches(dialogue, 'ctrl+a');
    await executer('xdotool', ['type', '--delay', '20', cible]);
    await touches(dialogue, 'Return');

    const [etat, chemin] = await reponse();
    assert.equal(etat, 'ok', chemin);
    assert.equal(chemin, cible);
    const html = await readFile(cible, 'utf8');
    assert.match(html, /^<!DOCTYPE html>.*<h1>Été 2<\/h1><script>\n/s);
    assert.ok(!html.includes('src="player4.js"'), 'le lecteur est dans la page');
    assert.deepEqual(await readdir(sortie), ['page.htm']);

    await attendreQue(async () => (await recues()).length > 0, { delai: 30000, message: 'page ouverte' });
    // GIO decodes the file address and hands a local file to the handler as its path: the
    // written page, the space of "Mes pages" included.
    assert.deepEqual(await recues(), [cible]);

    // An unsaved exercise's page is proposed under its title as the teacher wrote it: only
    // what no file name may hold is replaced. The folder is typed before the proposed name.
    await page.evaluer(`(window.__page = null, hp.creerPage('jquiz', { titre: 'Les fêtes en France : «Noël», l’œuvre d’un élève…' }, null)
      .then((r) => { window.__page = ['ok', r]; }, (e) => { window.__page = ['refus', String(e)]; }), true)`);
    const titre = await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { delai: 30000, message: 'boîte d’enregistrement' });
    await touches(titre, 'Home');
    await executer('xdotool', ['type', '--delay', '20', sortie + '/']);
    await touches(titre, 'Return');
    const propose = path.join(sortie, 'Les fêtes en France _ «Noël», l’œuvre d’un élève….htm');
    assert.deepEqual(await reponse(), ['ok', propose]);
    assert.deepEqual((await readdir(sortie)).sort(), ['Les fêtes en France _ «Noël», l’œuvre d’un élève….htm', 'page.htm']);
  } finally {
    await v.arreter();
  }
});
