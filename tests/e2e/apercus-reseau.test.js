// What a previewed pupil page may not do: reach a server (a loopback one here), even though
// its pictures still load, nor read a file the host hands the editor; and its alert boxes are
// the program's, titled with its name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { createServer as serveurTcp } from 'node:net';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, titre, touches } from './outils-fenetres.mjs';
import { editeurEssai } from './lib/editeur-essai.mjs';
import { cadreApercu, dansCadre } from './lib/cadres.mjs';
import { preparerVCloze, cloze } from '../pages/vcloze-outils.mjs';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
// A one-pixel picture.
const PIXEL = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=';

test('les aperçus : aucune connexion, même en boucle locale ; les images restent ; prompt() porte le titre du programme', async () => {
  const recues = [];
  const serveur = createServer((req, res) => {
    recues.push(req.url);
    res.writeHead(200, { 'content-type': 'text/plain', 'access-control-allow-origin': '*' });
    res.end('atteint');
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const adresse = `http://127.0.0.1:${serveur.address().port}/`;
  // A remote picture or sound (https:) would tell its server the preview is open, and a
  // remote script would run someone else's code in it: any connection at all is counted,
  // before any TLS.
  const DISTANTS = ['img', 'audio', 'video', 'script', 'style', 'font', 'frame', 'preconnect'];
  const parQuoi = {};
  const serveurs = {};
  for (const quoi of ['page', 'live'].flatMap((cadre) => DISTANTS.map((d) => `${cadre}-${d}`))) {
    parQuoi[quoi] = 0;
    serveurs[quoi] = serveurTcp((s) => { parQuoi[quoi]++; s.destroy(); });
    await new Promise((r) => serveurs[quoi].listen(0, '127.0.0.1', r));
  }
  const distant = { close: () => Object.values(serveurs).forEach((x) => x.close()) };
  const ports = Object.fromEntries(Object.entries(serveurs).map(([k, x]) => [k, x.address().port]));
  // A file named at start-up is one the editors may read: its own editor is vm-0.
  const d = await dossiersEssai();
  const fichier = path.join(d.racine, 'remis.jcl');
  const contenu = Buffer.from((await preparerVCloze()).ecrire(cloze({ titre: 'Remis é', texte: `Un [[mot]] ${'caché '.repeat(3000)}` })));
  await writeFile(fichier, contenu);
  const v = await Velmora.lancer({ dossiers: d, env: ENV, args: [fichier] });
  try {
    await attendreQue(() => v.page('editeur-jcloze.html').then((p) => p.evaluer('!!window.HIST && HIST.pile.length > 0')),
      { delai: 120000, message: 'éditeur du fichier' });
    const { id, page } = await editeurEssai(v, 'vm-1');
    // The editor page itself may still talk to loopback services (the AI assistant's).
    assert.equal(await page.evaluer(`fetch(${JSON.stringify(`${adresse}editeur`)}).then((r) => r.text())`), 'atteint');
    await page.evaluer(`(M.titre = 'Réseau', M.questions = [{ texte: 'Une question ?', reponse: 'oui' }], charger(M, null), marquer(), true)`);

    await page.evaluer(`(document.getElementById('t-apercu-live').click(), true)`);
    await touches(id, 'ctrl+p');
    const cadres = { page: await cadreApercu(page, 'apercu-cadre'), live: await cadreApercu(page, 'apercu-live-cadre') };
    for (const [nom, cadre] of Object.entries(cadres)) {
      const r = await dansCadre(page, cadre, `(async () => {
        const essai = (p) => p.then(() => 'atteint', (e) => 'refus');
        const image = await new Promise((ok) => { const i = new Image(); i.onload = () => ok(i.naturalWidth); i.onerror = () => ok(0);
          i.src = ${JSON.stringify(PIXEL)}; });
        const url = (quoi) => 'https://127.0.0.1:' + ${JSON.stringify(ports)}[${JSON.stringify(nom)} + '-' + quoi] + '/';
        // A preconnect in the content, as a question's markup would hold it: it fires nothing the
        // page sees, and the checks below give it seconds to reach its server.
        document.head.insertAdjacentHTML('beforeend', '<link rel="preconnect" href="' + url('preconnect') + '">'
          + '<link rel="dns-prefetch" href="' + url('preconnect') + '">');
        const media = (element, quoi, attribut = 'src') => new Promise((ok) => { element.onerror = () => ok('refus');
          element.onload = element.onloadeddata = () => ok('atteint'); setTimeout(() => ok('refus'), 3000);
          element[attribut] = url(quoi); if (element.tagName === 'SCRIPT' || element.tagName === 'LINK') document.head.append(element); });
        const feuille = Object.assign(document.createElement('link'), { rel: 'stylesheet' });
        // A frame tells nothing of its load: only the server can tell (below).
        document.body.append(Object.assign(document.createElement('iframe'), { src: url('frame') }));
        const distantes = await Promise.all([media(new Image(), 'img'), media(new Audio(), 'audio'),
          media(document.createElement('video'), 'video'), media(document.createElement('script'), 'script'),
          media(feuille, 'style', 'href'),
          new FontFace('distante', 'url(' + url('font') + ')').load().then(() => 'atteint', () => 'refus')]);
        return {
          distantes,
          fetch: await essai(fetch(${JSON.stringify(`${adresse}${nom}-fetch`)})),
          xhr: await new Promise((ok) => { const x = new XMLHttpRequest();
            try { x.open('GET', ${JSON.stringify(`${adresse}${nom}-xhr`)}); x.onload = () => ok('atteint'); x.onerror = () => ok('refus'); x.send(); }
            catch { ok('refus'); } }),
          // Queued without a word either way: only the server can tell (below).
          beacon: (() => { try { navigator.sendBeacon(${JSON.stringify(`${adresse}${nom}-beacon`)}, 'x'); } catch {} return 'tenté'; })(),
          image,
        };
      })()`);
      assert.deepEqual(r, { distantes: ['refus', 'refus', 'refus', 'refus', 'refus', 'refus'], fetch: 'refus', xhr: 'refus', beacon: 'tenté', image: 1 }, nom);
    }
    // Nothing reached the server from either frame (a beacon would arrive late: checked last).
    assert.deepEqual(recues, ['/editeur']);
    // Neither the page preview's frame nor the live preview's own view reaches a remote
    // address for a picture, a sound, a script, a style sheet, a font, a frame or a preconnect.
    assert.deepEqual(parQuoi, Object.fromEntries(Object.keys(parQuoi).map((k) => [k, 0])));

    // A file handed to the editor waits at a one-time address: a preview that learns it
    // cannot fetch it; the editor fetches the file's bytes, once.
    const remise = await page.evaluer(`__vmCadre.invoquer('remettre_fichier', { chemin: ${JSON.stringify(fichier)} })`);
    assert.match(remise, /^velmora:\/\/localhost\/remise\/vm-1\/[0-9a-f]{32}$/);
    for (const [nom, cadre] of Object.entries(cadres)) {
      assert.equal(await dansCadre(page, cadre, `fetch(${JSON.stringify(remise)}).then(() => 'atteint', () => 'refus')`), 'refus', nom);
    }
    const lire = `fetch(${JSON.stringify(remise)}).then(async (r) => r.ok
      ? [r.status, r.headers.get('cache-control'), btoa(String.fromCharCode(...new Uint8Array(
        await new Response(r.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer())))]
      : [r.status])`;
    assert.deepEqual(await page.evaluer(lire), [200, 'no-store', contenu.toString('base64')]);
    assert.deepEqual(await page.evaluer(lire), [404]);

    // Bytes to be written are taken only as a POST from the editor's own page with its
    // window's secret: a preview that guesses the header is refused, and so is the editor
    // without the secret.
    const envoyer = (entetes, methode = 'POST') => `fetch('/envoi', { method: '${methode}', headers: ${JSON.stringify(entetes)}${methode === 'POST' ? ", body: 'é'" : ''} })
      .then(async (r) => [r.status, await r.text()], () => ['refus'])`;
    for (const [nom, cadre] of Object.entries(cadres)) {
      const r = await dansCadre(page, cadre, envoyer({ 'X-Velmora-Depot': 'f'.repeat(64) }).replace("'/envoi'", "'velmora://localhost/envoi'"));
      assert.notEqual(r[0], 200, nom);
    }
    const jeton = await page.evaluer(`__vmCadre.invoquer('apercu_jeton')`);
    assert.deepEqual(await page.evaluer(envoyer({})), [403, 'envoi : expéditeur refusé']);
    assert.deepEqual(await page.evaluer(envoyer({ 'X-Velmora-Depot': 'f'.repeat(64) })), [403, 'envoi : expéditeur refusé']);
    assert.deepEqual(await page.evaluer(envoyer({ 'X-Velmora-Depot': jeton }, 'GET')), [403, 'envoi : méthode refusée']);
    const [statut, ticket] = await page.evaluer(envoyer({ 'X-Velmora-Depot': jeton }));
    assert.equal(statut, 200);
    assert.match(ticket, /^[0-9a-f]{32}$/);

    // prompt() in the live preview: a box titled with the program's name, not the page's address.
    const reponse = dansCadre(page, cadres.live, `prompt('Votre prénom ?', 'Léa')`);
    const boite = await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'boîte du prompt' });
    assert.equal(await titre(boite), 'Velmora');
    assert.equal((await v.fenetresX('JavaScript.*')).length, 0);
    await touches(boite, 'Return');
    assert.equal(await reponse, 'Léa');
    // confirm(), cancelled with Escape, answers false.
    const confirmation = dansCadre(page, cadres.page, `confirm('Continuer ?')`);
    await touches(await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'boîte du confirm' }), 'Escape');
    assert.equal(await confirmation, false);
    assert.deepEqual(recues, ['/editeur']);
  } finally {
    await v.arreter();
    serveur.close();
    distant.close();
  }
});
