// What a previewed pupil page may not do: reach a server (a loopback one here), even though
// its pictures still load; and its alert boxes are the program's, titled with its name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { boiteFermeture, titre, touches } from './outils-fenetres.mjs';
import { editeurEssai } from './lib/editeur-essai.mjs';
import { cadreApercu, dansCadre } from './lib/cadres.mjs';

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
  const v = await Velmora.lancer({ env: ENV });
  try {
    const { id, page } = await editeurEssai(v, 'vm-0');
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
        return {
          fetch: await essai(fetch(${JSON.stringify(`${adresse}${nom}-fetch`)})),
          xhr: await new Promise((ok) => { const x = new XMLHttpRequest();
            try { x.open('GET', ${JSON.stringify(`${adresse}${nom}-xhr`)}); x.onload = () => ok('atteint'); x.onerror = () => ok('refus'); x.send(); }
            catch { ok('refus'); } }),
          // Queued without a word either way: only the server can tell (below).
          beacon: (() => { try { navigator.sendBeacon(${JSON.stringify(`${adresse}${nom}-beacon`)}, 'x'); } catch {} return 'tenté'; })(),
          image,
        };
      })()`);
      assert.deepEqual(r, { fetch: 'refus', xhr: 'refus', beacon: 'tenté', image: 1 }, nom);
    }
    // Nothing reached the server from either frame (a beacon would arrive late: checked last).
    assert.deepEqual(recues, ['/editeur']);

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
  }
});
