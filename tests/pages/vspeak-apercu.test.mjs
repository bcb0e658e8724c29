// The oral editor's preview page in headless Chromium, in a frame sandboxed and allowed as the
// editor's preview frames are: it reads the exercise from its address, records with the fake
// microphone, scores with the stand-in recogniser beside it, cannot open the report window,
// and sends Escape to the editor.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, rm } from 'node:fs/promises';
import path from 'node:path';
import { servir } from './outils-navigateur.mjs';
import { attendreQue } from '../e2e/lib/pilote.mjs';
import { modeleApercuOral, urlApercuOral } from '../../web/src/editeur/apercu-oral.js';
import {
  RACINE, preparerVSpeak, exercice, fabriquerWav, dossierTemporaire, lancerAvecMicro, documentsRecogniseur,
} from './vspeak-outils.mjs';

const vspeak = await preparerVSpeak();
// The editor's preview frames for the oral kind.
const SANDBOX = 'allow-scripts allow-modals allow-same-origin';
let dossier;
let navigateur;
let serveur;

before(async () => {
  dossier = await dossierTemporaire();
  navigateur = await lancerAvecMicro(fabriquerWav(dossier, 'parole.wav', { texte: 'Good morning', silence: 14 }));
  const documents = await documentsRecogniseur('/app/oral/');
  for (const [nom, type] of [['apercu.html', 'text/html; charset=utf-8'], ['apercu-conf.js', 'text/javascript'],
    ['oral.js', 'text/javascript'], ['exercice.js', 'text/javascript']]) {
    documents[`/app/oral/${nom}`] = { type, corps: await readFile(path.join(RACINE, 'web/oral', nom)) };
  }
  serveur = await servir(documents);
});

after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
  await rm(dossier, { recursive: true, force: true });
});

test('a previewed exercise with a score report: the frame records and scores, the report window stays closed, Escape reaches the editor', async () => {
  const modele = exercice({
    titre: 'Salutations — Ça va ? 日本',
    items: ['Good morning'],
    jsk: { envoi: '1', moteur: 'adresse', moteurUrl: 'https://ailleurs.example/oral/' },
    g: { 'formmail-url': serveur.adresse + '/formmail-apercu' },
  });
  const adresse = urlApercuOral(vspeak.genererHtm(modeleApercuOral(modele)));
  serveur.documents['/app/editeur.html'] = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Éditeur</title></head><body>
<iframe id="apercu" sandbox="${SANDBOX}" allow="microphone" src="${adresse}" style="width:800px;height:600px"></iframe>
<script>window.__messages = []; addEventListener('message', (e) => __messages.push(e.data));</script></body></html>`;

  const contexte = await navigateur.newContext();
  const page = await contexte.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.addInitScript(() => { window.__reponses = ['good morning']; });
  await page.goto(serveur.adresse + '/app/editeur.html');
  const cadre = page.frameLocator('#apercu');
  const texte = (sel) => cadre.locator(sel).innerText();

  assert.equal(await texte('#oral-app h1'), 'Salutations — Ça va ? 日本');
  await attendreQue(async () => (await texte('#o-etat')).startsWith('Ready. ('), { message: 'recogniser ready' });
  // The preview uses the program's recogniser beside it, never the teacher's hosted one.
  const reglages = await page.frames().find((f) => f.url().includes('/oral/apercu.html')).evaluate(() => window.__reglages);
  assert.equal(reglages.localModelPath, serveur.adresse + '/app/oral/modeles/');

  await cadre.locator('#o-parler').click();
  await attendreQue(async () => (await texte('#o-parler')).startsWith('⏹'), { message: 'recording' });
  await cadre.locator('#o-parler').click();
  await attendreQue(async () => (await texte('#o-verdict')) === '✅ Well done!', { message: 'verdict' });
  await cadre.locator('#o-suivant').click();

  assert.equal(await texte('.o-score'), 'Your score is 100 %');
  assert.match(await texte('#o-envoi'), /^Your score could not be sent because pop-up windows are blocked\./);
  assert.equal(await texte('#o-renvoyer'), 'Send my score');
  await cadre.locator('#o-renvoyer').click();
  assert.match(await texte('#o-envoi'), /pop-up windows are blocked/);
  assert.deepEqual(serveur.recus.filter((r) => r.chemin === '/formmail-apercu'), []);

  await cadre.locator('#o-renvoyer').press('Escape');
  await attendreQue(() => page.evaluate(() => window.__messages.includes('vm-apercu-echap')), { message: 'Escape posted' });
  assert.deepEqual(erreurs, []);
  await contexte.close();
});
