// Updates on the real program, against the version file of the build's test site served here
// on the loopback: the banner at start and what it opens, the start-up check that changes
// nothing, the link's three messages, the editors' Aide menu, and the installer command.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import path from 'node:path';
import { readFile } from 'node:fs/promises';
import { EXE, Velmora, arbreProcessus, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { captureClairSombre } from './lib/capture.mjs';
import { SITE } from './lib/site.mjs';
import { noterBoites, repondre } from './lib/boites.mjs';
import { boiteFermeture, fenetreParRole } from './outils-fenetres.mjs';

// Test builds check for updates at http://localhost:<port>.
const PORT = Number(/^http:\/\/localhost:(\d+)$/.exec(SITE)?.[1]);
const PAGE = `${SITE}/velmora/`;
const INSTALLEUR = { url: `${PAGE}telecharger/Velmora-0.25.0.exe`, taille: 52428800 };

// The version file as the test wants it now: a JSON body, a status, or no answer at all.
let reponse = { corps: { version: '0.25.0-beta-2' } };
const demandes = [];
async function repondreA(req, res) {
  const d = { url: req.url, entetes: req.headers, arrivee: Date.now(), fermee: null, repondue: false };
  demandes.push(d);
  res.on('close', () => (d.fermee = Date.now()));
  const r = reponse;
  if (r.muet) return;
  if (r.redirection) {
    res.writeHead(302, { 'Access-Control-Allow-Origin': '*', Location: r.redirection }).end();
    d.repondue = true;
    return;
  }
  if (r.sansFin || r.lent) {
    // An endless body as fast as the peer takes it, or one byte every half second; both stop
    // when the peer closes the connection, and after two minutes whatever happens.
    res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' });
    d.envoyes = 0;
    const morceau = Buffer.alloc(r.sansFin ? 64 * 1024 : 1, 0x20);
    const fin = Date.now() + 120000;
    const ecrire = () => {
      if (res.destroyed || d.fermee || Date.now() > fin) return;
      d.envoyes += morceau.length;
      if (r.lent) {
        res.write(morceau);
        setTimeout(ecrire, 500);
      } else if (res.write(morceau)) setImmediate(ecrire);
      else res.once('drain', ecrire);
    };
    ecrire();
    return;
  }
  // The pages come from the application's own origin: the site lets them read its answers.
  const cors = { 'Access-Control-Allow-Origin': '*' };
  if (req.url.split('?')[0] !== '/velmora/version.json' || r.statut) {
    res.writeHead(r.statut ?? 404, { ...cors, 'Content-Type': 'text/plain' }).end('absent');
  } else {
    res.writeHead(200, { ...cors, 'Content-Type': 'application/json' }).end(JSON.stringify(r.corps));
  }
  d.repondue = true;
}
// localhost may be reached over either loopback address.
const serveurs = [];
async function servir() {
  for (const hote of ['127.0.0.1', '::1']) {
    const s = createServer(repondreA);
    await new Promise((ok, ko) => {
      s.once('error', (e) => (hote === '::1' && e.code === 'EADDRNOTAVAIL' ? ok() : ko(e)));
      s.listen(PORT, hote, ok);
    });
    if (s.listening) serveurs.push(s);
  }
}
async function arreterServeurs() {
  for (const s of serveurs.splice(0)) {
    s.closeAllConnections();
    await new Promise((ok) => s.close(ok));
  }
}
after(arreterServeurs);

// A second site on another port, holding a newer version: a redirect there must not be followed.
let ailleurs = null;
async function servirAilleurs() {
  ailleurs = createServer((req, res) => {
    ailleurs.demandes++;
    res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' })
      .end(JSON.stringify({ version: '9.0.0' }));
  });
  ailleurs.demandes = 0;
  await new Promise((ok) => ailleurs.listen(0, '127.0.0.1', ok));
  return `http://127.0.0.1:${ailleurs.address().port}/velmora/version.json`;
}
after(() => ailleurs && (ailleurs.closeAllConnections(), ailleurs.close()));

// The resident memory of the program and all its helpers, in MiB.
async function memoire(pid) {
  let ko = 0;
  for (const p of await arbreProcessus(pid)) {
    const statut = await readFile(`/proc/${p}/status`, 'utf8').catch(() => '');
    ko += Number(/VmRSS:\s+(\d+) kB/.exec(statut)?.[1] ?? 0);
  }
  return ko / 1024;
}

const js = (v) => JSON.stringify(v);
const vue = (page) => page.evaluer(`({
  banniere: !document.getElementById('maj').hidden,
  version: !document.getElementById('version').hidden,
  ligne: getComputedStyle(document.querySelector('.ligne-version')).display !== 'none',
  lien: !document.getElementById('b-maj').hidden,
  publiee: document.getElementById('maj-v').textContent,
  bouton: document.getElementById('maj-b').textContent,
})`);

const boites = (page) => page.evaluer('__boites');

// A box the page asked for, read then closed with the keyboard.
async function boiteLue(v, page, n) {
  await attendreQue(async () => (await boites(page)).length === n, { message: `boîte ${n}` });
  await repondre(v, 'Return');
  return (await boites(page))[n - 1];
}

// The home page loaded again, with its check at start; answers once the page is back.
async function recharger(v, page) {
  const avant = demandes.length;
  // The page's context may go before the answer.
  await page.evaluer(`(setTimeout(() => location.reload(), 20), true)`).catch(() => {});
  await attendreQue(() => demandes.length > avant, { message: 'vérification au démarrage' });
  const p = await v.page('accueil.html');
  await attendreQue(() => p.evaluer(`!document.getElementById('b-maj').hidden`), { message: 'page rechargée' });
  return p;
}

// The check at start has answered before a check on demand, asked after it, gets its own
// answer back: the page is then as the start-up check left it.
async function apresLaVerification(v, page, n) {
  await attendreQue(() => demandes.at(-1).repondue || demandes.at(-1).fermee, { message: 'réponse envoyée' });
  await noterBoites(page);
  await page.evaluer(`(document.getElementById('b-maj').click(), true)`);
  return boiteLue(v, page, n);
}

test('updates: banner, download page, silent start-up checks, the link, the Aide menu, the installer command', async () => {
  assert.ok(PORT > 0, `this build checks for updates at ${SITE}: test builds need -DVM_SITE_ESSAI=ON`);
  await servir();
  const { dossiers, recues } = await avecNavigateurFactice(['x-scheme-handler/http', 'x-scheme-handler/https']);
  // As if this copy were installed in a per-user folder: the desktop build still only opens the page.
  const v = await Velmora.lancer({ dossiers, env: { LOCALAPPDATA: path.dirname(EXE), GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  try {
    // A newer version at start: the banner under the title, the version line gone.
    let page = await v.page('accueil.html');
    await attendreQue(() => page.evaluer(`!document.getElementById('maj').hidden`), { message: 'bannière' });
    assert.deepEqual(await vue(page), { banniere: true, version: false, ligne: false, lien: true, publiee: '0.25.0', bouton: 'Télécharger' });
    assert.match(demandes[0].url, /^\/velmora\/version\.json\?t=\d{13}$/);
    assert.match(demandes[0].entetes['cache-control'] ?? '', /no-cache/);
    const place = await page.evaluer(`(() => {
      const b = document.getElementById('maj').getBoundingClientRect();
      return { b: b.top, titre: document.querySelector('.entete').getBoundingClientRect().bottom,
        accroche: document.querySelector('.accroche').getBoundingClientRect().top, hauteur: innerHeight };
    })()`);
    assert.ok(place.titre <= place.b && place.b < place.accroche && place.b < place.hauteur, JSON.stringify(place));
    const captures = process.env.VM_CAPTURES || (await dossiersEssai()).racine;
    await captureClairSombre(page, captures, 'accueil-mise-a-jour');

    // "Télécharger" opens the download page in the default browser.
    await noterBoites(page);
    await page.evaluer(`(document.getElementById('maj-b').click(), true)`);
    await attendreQue(async () => (await recues()).length === 1, { message: 'page ouverte' });
    assert.deepEqual(await recues(), [PAGE]);

    // An installer offered: on this desktop the button still reads "Télécharger" and asks nothing.
    reponse = { corps: { version: '0.25.0', page: `${PAGE}notes/`, installeur: INSTALLEUR } };
    page = await recharger(v, page);
    await attendreQue(() => page.evaluer(`!document.getElementById('maj').hidden`), { message: 'bannière' });
    assert.equal((await vue(page)).bouton, 'Télécharger');
    await noterBoites(page);
    await page.evaluer(`(document.getElementById('maj-b').click(), true)`);
    await attendreQue(async () => (await recues()).length === 2, { message: 'page ouverte' });
    assert.deepEqual(await recues(), [PAGE, `${PAGE}notes/`]);
    assert.deepEqual(await boites(page), []);
    assert.equal(await boiteFermeture(v), null);

    // The installer command itself: the address rule, then "portable" whatever LOCALAPPDATA says.
    const installer = (url) => page.evaluer(`hp.installerMaj({ installeur: { url: ${js(url)}, taille: 52428800 } })
      .then(() => 'fini', (e) => e)`);
    assert.equal(await installer(INSTALLEUR.url), 'portable');
    assert.equal(await installer(`${PAGE}telecharger/Velmora?v=2.exe`), 'adresse refusée');
    assert.equal(v.proc.exitCode, null);

    // Up to date at start: nothing changes; then the link's message.
    reponse = { corps: { version: '0.24.0-beta-1' } };
    page = await recharger(v, page);
    assert.deepEqual(await apresLaVerification(v, page, 1), ['info', 'Velmora est à jour (version 0.24.0).']);
    assert.deepEqual(await vue(page), { banniere: false, version: true, ligne: true, lien: true, publiee: '', bouton: 'Télécharger' });
    await captureClairSombre(page, captures, 'accueil-a-jour');

    // The site answers 404 at start: nothing changes; the link says why.
    reponse = { statut: 404 };
    page = await recharger(v, page);
    const IMPOSSIBLE = 'Impossible de vérifier pour le moment (pas de connexion ?).';
    assert.deepEqual(await apresLaVerification(v, page, 1), ['info', IMPOSSIBLE]);
    assert.deepEqual(await vue(page), { banniere: false, version: true, ligne: true, lien: true, publiee: '', bouton: 'Télécharger' });

    // No server at all: the same, with the browser's own reason.
    await arreterServeurs();
    await page.evaluer(`(window.__ancienne = true, setTimeout(() => location.reload(), 20), true)`).catch(() => {});
    page = await v.page('accueil.html');
    await attendreQue(() => page.evaluer(`!window.__ancienne && !document.getElementById('b-maj').hidden`), { message: 'page rechargée' });
    await noterBoites(page);
    await page.evaluer(`(document.getElementById('b-maj').click(), true)`);
    // The browser's own reason ("Load failed") goes to the journal, not under the sentence.
    assert.deepEqual(await boiteLue(v, page, 1), ['info', IMPOSSIBLE]);
    assert.deepEqual(await vue(page), { banniere: false, version: true, ligne: true, lien: true, publiee: '', bouton: 'Télécharger' });
    await servir();

    // A site that never stops sending, one that sends a byte every half second, and one that
    // redirects to another port: each ends in the same sentence within the 8 s limit, the
    // transfer stopped, nothing followed, and the memory back where it was.
    const aLaMaison = await servirAilleurs();
    const avant = await memoire(v.proc.pid);
    // The boxes are still being noted since the one above: these come second, third and fourth.
    const limites = [['sans fin', { sansFin: true }], ['lent', { lent: true }], ['redirection', { redirection: aLaMaison }]];
    for (const [i, [cas, r]] of limites.entries()) {
      reponse = r;
      const n = demandes.length;
      const debut = Date.now();
      await page.evaluer(`(document.getElementById('b-maj').click(), true)`);
      assert.deepEqual(await boiteLue(v, page, i + 2), ['info', IMPOSSIBLE], cas);
      // 8 s of limit, and room for a busy machine to show the box.
      assert.ok(Date.now() - debut < 20000, `${cas}: ${Date.now() - debut} ms`);
      const d = demandes[n];
      assert.ok(d, cas);
      if (r.sansFin || r.lent) {
        await attendreQue(() => d.fermee, { message: `${cas}: transfert arrêté` });
        assert.ok(d.fermee - d.arrivee < 15000, `${cas}: fermé après ${d.fermee - d.arrivee} ms`);
      }
      if (r.sansFin) assert.ok(d.envoyes < 32 * 1024 * 1024, `${cas}: ${d.envoyes} octets envoyés`);
    }
    assert.equal(ailleurs.demandes, 0, 'the redirect is not followed');
    assert.deepEqual(await vue(page), { banniere: false, version: true, ligne: true, lien: true, publiee: '', bouton: 'Télécharger' });
    await attendreQue(async () => (await memoire(v.proc.pid)) < avant + 50, { message: 'mémoire revenue' });
    // The technical reasons are in the journal.
    const journal = await readFile(path.join(v.dossiers.tmp, 'Velmora-logs', 'velmora-errors.log'), 'utf8');
    assert.match(journal, /\[page:mises-a-jour\] vérification impossible: .*65536 octets/);
    assert.match(journal, /\[page:mises-a-jour\] vérification impossible: le site n'a pas répondu en 8 secondes/);

    // A site that says nothing: the check gives up after 8 s and the page stays as it was.
    reponse = { muet: true };
    page = await recharger(v, page);
    const muette = demandes.at(-1);
    await attendreQue(() => muette.fermee, { delai: 60000, message: 'requête abandonnée' });
    assert.ok(muette.fermee - muette.arrivee >= 7900, `abandonnée après ${muette.fermee - muette.arrivee} ms`);
    assert.deepEqual(await vue(page), { banniere: false, version: true, ligne: true, lien: true, publiee: '', bouton: 'Télécharger' });
    assert.equal(await boiteFermeture(v), null, 'no box at start');

    // The link finds a newer version: its message, and the banner appears.
    reponse = { corps: { version: '0.25.0-beta-2' } };
    await noterBoites(page);
    await page.evaluer(`(document.getElementById('b-maj').click(), true)`);
    assert.deepEqual(await boiteLue(v, page, 1), ['info',
      "Une nouvelle version est disponible : 0.25.0 (vous avez la 0.24.0).\nCliquez sur « Télécharger » en haut de la fenêtre d'accueil."]);
    assert.deepEqual(await vue(page), { banniere: true, version: false, ligne: false, lien: true, publiee: '0.25.0', bouton: 'Télécharger' });

    // The Aide menu of an editor window: the check in one box, then the About box.
    await page.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jcloze' })`);
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'éditeur' });
    const editeur = await v.page('editeur-jcloze.html');
    await attendreQue(() => editeur.evaluer(`document.querySelectorAll('#vm-menu .vm-mb').length > 0`), { message: 'barre de menus' });
    await noterBoites(editeur);
    const menuAide = (libelle) => editeur.evaluer(`(() => {
      [...document.querySelectorAll('#vm-menu .vm-mb')].find((b) => b.textContent === 'Aide').click();
      [...document.querySelectorAll('#vm-menu .vm-i')].find((i) => i.textContent.startsWith(${js(libelle)})).click();
      return true;
    })()`);
    await menuAide('Rechercher une mise à jour');
    assert.deepEqual(await boiteLue(v, editeur, 1), ['info',
      `Une nouvelle version est disponible : 0.25.0 (vous avez la 0.24.0).\nPage de téléchargement : ${PAGE}`]);
    await menuAide('À propos de Velmora');
    const [, apropos] = await boiteLue(v, editeur, 2);
    assert.match(apropos, /^Velmora 0\.24\.0\n\nÉditeur d'exercices dans l'esprit de Hot Potatoes 7\.0\.3\./);
    assert.ok(apropos.endsWith(`\n\nNuméro complet : 0.24.0-beta-1\nPage de téléchargement : ${PAGE}`), apropos);
    assert.deepEqual(await recues(), [PAGE, `${PAGE}notes/`], 'the menu opens nothing');
  } finally {
    await v.arreter();
  }
});
