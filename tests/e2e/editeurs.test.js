// Editor windows on the real program. The editor pages are not part of this build yet, so the
// window shows the application's own "asset not found" answer for them: that answer is still
// a page of the application's origin, which is what the host's scripts and commands look at.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { fenetreParRole, titre } from './outils-fenetres.mjs';

test('ouvrir_editeur ouvre vm-0 puis vm-1, « Velmora », 1200×760, sans fichier', async () => {
  const dossiers = await dossiersEssai();
  await mkdir(path.join(dossiers.config, 'Velmora'), { recursive: true });
  // ISO-8859-1 bytes, handed over as they are.
  await writeFile(path.join(dossiers.config, 'Velmora', 'english8.cfg'), Buffer.from([0x3c, 0xe9, 0x3e]));
  const v = await Velmora.lancer({ dossiers });
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`localStorage.setItem('vm-essai-partage', 'vu ailleurs')`);
    assert.equal(await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz', x: 1 })`), null);
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'fenêtre vm-0' });
    assert.equal(await titre(id), 'Velmora');
    assert.deepEqual(await v.geometrie(id), { largeur: 1200, hauteur: 760 });

    const editeur = await v.page('editeur-jquiz.html');
    assert.equal(editeur.url, 'velmora://localhost/editeur-jquiz.html');
    assert.deepEqual(await editeur.evaluer(`[window.__VM_CFG_B64, 'window.__VM_FICHIER' in window, typeof __vmCadre]`),
      [Buffer.from([0x3c, 0xe9, 0x3e]).toString('base64'), false, 'object']);
    // Every window shares the application's local storage.
    assert.equal(await editeur.evaluer(`localStorage.getItem('vm-essai-partage')`), 'vu ailleurs');
    // The page sets its own title.
    await editeur.evaluer(`__vmCadre.invoquer('titre', { titre: 'Quiz — sans titre' })`);
    assert.equal(await titre(id), 'Quiz — sans titre');
    await editeur.evaluer(`__vmCadre.invoquer('titre', { titre: '' })`);
    assert.equal(await titre(id), '');

    // A second call opens a second window.
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'quellan' })`);
    await attendreQue(() => fenetreParRole(v, 'vm-1'), { message: 'fenêtre vm-1' });
    assert.ok(await fenetreParRole(v, 'vm-0'));

    const refus = (args, commande = 'ouvrir_editeur') =>
      accueil.evaluer(`__vmCadre.invoquer(${JSON.stringify(commande)}, ${JSON.stringify(args)}).then(() => 'ouvert', (e) => e)`);
    assert.equal(await refus({ typeExo: 'JQuiz ' }), 'type inconnu : JQuiz ');
    assert.equal(await refus({ typeExo: 'inconnu', chemin: '/nulle/part.jqz' }, 'ouvrir_editeur_fichier'), 'type inconnu : inconnu');
    assert.equal(await refus({ typeExo: 'jquiz', chemin: '/nulle/part.jqz' }, 'ouvrir_editeur_fichier'),
      'fichier non choisi dans Velmora');
    await attendre(300);
    assert.equal(await fenetreParRole(v, 'vm-2'), null);
  } finally {
    await v.arreter();
  }
});

test('le fichier de la ligne de commande s’ouvre dans son éditeur après 500 ms', async () => {
  const dossiers = await dossiersEssai();
  const fichier = path.join(dossiers.racine, 'Cours "A"\\\tété', 'Quiz.JQZ');
  await mkdir(path.dirname(fichier), { recursive: true });
  await writeFile(fichier, '<?xml version="1.0"?><hotpot-jquiz-file/>');
  const debut = Date.now();
  const v = await Velmora.lancer({ dossiers, args: ['--help', fichier, 'autre.jcl'] });
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { pas: 20, message: 'éditeur du fichier' });
    assert.ok(Date.now() - debut >= 500, 'pas avant 500 ms');
    assert.equal(await titre(id), 'Velmora');
    const editeur = await v.page('editeur-jquiz.html');
    assert.equal(await editeur.evaluer('window.__VM_FICHIER'), fichier);
    // The window opens on the address that names the file, so the editor loads once: the
    // page reads back the very path, quote, backslash, tab and accents included.
    assert.ok(editeur.url.startsWith('velmora://localhost/editeur-jquiz.html?f='), editeur.url);
    assert.equal(await editeur.evaluer(`new URLSearchParams(location.search).get('f')`), fichier);
    // The editor starts (it reads its configuration's defaults) without a synchronous read of
    // the engine's files: the table is fetched once, ahead of need, after the page has loaded.
    // The inspector names each request the page makes, and of which kind, over a reload.
    const requetes = [];
    editeur.ws.on('message', (brut) => {
      const m = JSON.parse(brut.toString());
      if (m.method !== 'Target.dispatchMessageFromTarget') return;
      const r = JSON.parse(m.params.message);
      if (r.method === 'Network.requestWillBeSent') requetes.push([r.params.request.url, r.params.type]);
    });
    await editeur.envoyer('Network.enable', {});
    await editeur.envoyer('Page.reload', {});
    const table = () => requetes.filter(([url]) => url.endsWith('/moteur-fichiers.json'));
    await attendreQue(() => table().length > 0, { message: 'table des fichiers lue' });
    await attendreQue(() => editeur.evaluer(`document.readyState === 'complete' && !!window.__vmCadre`), { message: 'éditeur rechargé' });
    assert.deepEqual(table(), [['velmora://localhost/moteur-fichiers.json', 'Fetch']]);
    // No english8.cfg in the settings folder: no configuration script at all.
    assert.equal(await editeur.evaluer(`'__VM_CFG_B64' in window`), false);
    // Only one editor: later arguments are never looked at.
    await attendre(800);
    assert.equal(await fenetreParRole(v, 'vm-1'), null);
    // The file went first in the recent list.
    const accueil = await v.page('accueil.html');
    const recents = await accueil.evaluer(`__vmCadre.invoquer('recents_lire', {})`);
    assert.equal(recents[0].chemin, fichier);
    // It is now a permitted file: it opens in any editor the page names.
    assert.equal(await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur_fichier', { typeExo: 'jcloze', chemin: ${JSON.stringify(fichier)} })`), null);
    await attendreQue(() => fenetreParRole(v, 'vm-1'), { message: 'vm-1' });
    const second = await v.page('editeur-jcloze.html');
    assert.equal(await second.evaluer('window.__VM_FICHIER'), fichier);
    // The start-up file's editor got a web process started with the home window's; an editor
    // opened later has one of its own too, so that a page looping in one holds no other window.
    const web = (await v.processus()).filter((p) => p.nom.startsWith('WebKitWebProces'));
    assert.equal(web.length, 3, JSON.stringify(await v.processus()));
    // Each window still has its own token: the second editor's commands are its own.
    const premier = await titre(id);
    await second.evaluer(`__vmCadre.invoquer('titre', { titre: 'Second' })`);
    assert.equal(await titre(await fenetreParRole(v, 'vm-1')), 'Second');
    assert.equal(await titre(id), premier);
  } finally {
    await v.arreter();
  }
});

test('la page qui met le fichier dans son adresse ne lance rien d’elle-même avant de se recharger', async () => {
  const dossiers = await dossiersEssai();
  const fichier = path.join(dossiers.racine, 'q.jqz');
  await writeFile(fichier, '<x/>');
  const v = await Velmora.lancer({ dossiers, args: [fichier] });
  try {
    // The editor window holds the file's path; a page that loads the shared page script is
    // shown in it (the home page stands in for the editor page, already loaded). The
    // inspector reports every script the web view compiles: the page's own inline script must
    // be compiled only on the load whose address carries f, and stopping the first load must
    // not keep the second one from coming.
    const page = await v.page('editeur-jquiz.html');
    const compiles = [];
    page.ws.on('message', (brut) => {
      const m = JSON.parse(brut.toString());
      if (m.method !== 'Target.dispatchMessageFromTarget') return;
      const r = JSON.parse(m.params.message);
      if (r.method === 'Debugger.scriptParsed' && r.params.url.startsWith('velmora:')) compiles.push(r.params.url);
    });
    await page.envoyer('Debugger.enable', {});
    // The home page has the home page's shared script.
    const hoteApi = () => compiles.filter((u) => u === 'velmora://localhost/hote-accueil.js').length;
    // Scripts the editor page already compiled are reported at once.
    await attendre(300);
    const avant = hoteApi();
    await page.declencher(`setTimeout(() => { location.href = 'accueil.html'; }, 200)`);
    const avecF = `velmora://localhost/accueil.html?f=${encodeURIComponent(fichier).replace(/%20/g, '+')}`;
    await attendreQue(() => compiles.includes(avecF), { message: 'second chargement' });
    await attendre(300);
    // The shared script runs on both loads; the page's own inline script only on the second.
    assert.equal(hoteApi() - avant, 2);
    assert.deepEqual(compiles.filter((u) => u.includes('accueil.html')), [avecF]);
  } finally {
    await v.arreter();
  }
});

test('une page d’une autre origine dans la fenêtre ne reçoit aucun des deux scripts', async () => {
  const serveur = createServer((req, res) => {
    res.writeHead(200, { 'content-type': 'text/html' });
    res.end('<!DOCTYPE html><title>ailleurs</title><p>ailleurs</p>');
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const dossiers = await dossiersEssai();
  await mkdir(path.join(dossiers.config, 'Velmora'), { recursive: true });
  await writeFile(path.join(dossiers.config, 'Velmora', 'english8.cfg'), 'cfg');
  const fichier = path.join(dossiers.racine, 'q.jqz');
  await writeFile(fichier, '<x/>');
  const v = await Velmora.lancer({ dossiers, args: [fichier] });
  try {
    const page = await v.page('editeur-jquiz.html');
    assert.deepEqual(await page.evaluer('[window.__VM_FICHIER, window.__VM_CFG_B64]'), [fichier, 'Y2Zn']);
    const adresse = `http://127.0.0.1:${serveur.address().port}/`;
    await page.declencher(`setTimeout(() => { location.href = ${JSON.stringify(adresse)}; }, 300)`);
    const autre = await v.page('127.0.0.1');
    assert.deepEqual(await autre.evaluer(`['__VM_FICHIER' in window, '__VM_CFG_B64' in window, typeof __vmCadre]`),
      [false, false, 'undefined']);
  } finally {
    await v.arreter();
    serveur.close();
  }
});
