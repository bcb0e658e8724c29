// The oral page's score line, light and dark (the other kinds' score lines are checked in
// every format and look with the rest of each page's visit).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servir } from './outils-navigateur.mjs';
import { rm } from 'node:fs/promises';
import { preparerVSpeak, exercice as exerciceOral, fabriquerWav, dossierTemporaire, lancerAvecMicro, documentsRecogniseur } from './vspeak-outils.mjs';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);

// The oral page: no look, no message box; its score line once the last item is done, light
// and dark, with a microphone that hears silence and a recogniser that answers as scripted.
test('the oral page keeps its score in the score line at the end, light and dark', async () => {
  const oral = await preparerVSpeak();
  const dossier = await dossierTemporaire();
  const micro = await lancerAvecMicro(fabriquerWav(dossier, 'silence.wav', { silence: 12 }));
  const s = await servir({ ...(await documentsRecogniseur('/oral/')), '/oral.html': oral.genererHtm(exerciceOral({ items: ['Hello', 'Good morning', 'Thank you'], jsk: { essais: '1' } })) });
  try {
    for (const colorScheme of ['light', 'dark']) {
      const ctx = await micro.newContext({ viewport: { width: 1280, height: 800 }, colorScheme });
      const page = await ctx.newPage();
      const erreurs = [];
      page.on('pageerror', (e) => erreurs.push(e.message));
      await page.addInitScript(() => { window.__reponses = ['hello', 'good evening', 'thank you']; });
      await page.goto(s.adresse + '/oral.html');
      for (let i = 0; i < 3; i++) {
        await page.waitForFunction(() => !document.getElementById('o-parler').disabled, null, ATTENTE);
        await page.click('#o-parler');
        await page.waitForFunction(() => document.getElementById('o-parler').textContent.startsWith('⏹'), null, ATTENTE);
        await page.click('#o-parler');
        await page.waitForFunction(() => !document.getElementById('o-suivant').disabled, null, ATTENTE);
        await page.click('#o-suivant');
      }
      await page.waitForFunction(() => document.getElementById('VmScore'), null, ATTENTE);
      const ligne = await page.evaluate(() => {
        const el = document.getElementById('VmScore');
        const r = el.getBoundingClientRect();
        return { texte: el.textContent, affiche: getComputedStyle(el).display !== 'none' && r.height > 0, dedans: r.top >= 0 && r.bottom <= window.innerHeight };
      });
      assert.deepEqual(ligne, { texte: 'Your score is 67 %', affiche: true, dedans: true }, colorScheme);
      assert.deepEqual(erreurs, [], colorScheme);
      await ctx.close();
    }
  } finally {
    await micro.close();
    await s.fermer();
    await rm(dossier, { recursive: true, force: true });
  }
});
